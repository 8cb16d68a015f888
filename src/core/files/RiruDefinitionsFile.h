#pragma once
// The shared definitions every exported RIRU program includes: the reference features
// of the machine coordinate system and the macros the exported statements call, in
// "VTX_RIRU_DEFINES.DMI" beside the export file.
#include "platform/afx/CString.h"

// Writes the file into the folder of the export file (the path up to its last
// separator; the current folder without one), replacing one that is there. A folder
// that cannot be written leaves it unwritten without a message.
void WriteRiruDefinitionsFile(const CString& exportPath);
