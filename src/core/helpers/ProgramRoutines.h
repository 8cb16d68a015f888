#pragma once
// Small program and command routines: the feature form of an older hit and the full
// path of a stored alignment file name.
#include "platform/afx/CString.h"

class CVTXcommand;
class CVTXpart_program;

// The hit's feature form under the hit's unique id; the hit is deleted when it has
// one. A hit with no other form (or null) comes back as it is.
CVTXcommand* ConvertHitToFeature(CVTXcommand* hit);
// Stored alignment names start with a placeholder for the program's folder or for the
// user's alignment search folder, followed by one separator character; the path
// replaces both with that folder. Any other name is the path itself.
CString& ExpandAlignmentPath(CString& path, CVTXpart_program* program, LPCWSTR storedName);
