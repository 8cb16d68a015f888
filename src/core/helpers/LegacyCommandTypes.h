#pragma once
// Command types of older programs: the legacy auto commands that now read as contact
// auto features, and commands that are no longer offered.
#include "platform/afx/CString.h"

// The contact auto feature type of a legacy auto command type; every other type
// (653 included) comes back unchanged.
int MapLegacyAutoFeatureType(int type);
bool IsLegacyAutoFeatureType(int type);
// True for a command no longer offered, with its summary name in `name`; `name` is
// left alone otherwise.
bool IsObsoleteCommandType(int type, CString& name);
