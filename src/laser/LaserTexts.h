#pragma once
// Fixed texts of the non-contact sensor pages and the point-cloud dialogs.
#include "platform/afx/CString.h"

// Letters from which sensor calibration draws generated names.
extern const CString global_NameLetters;  // "A" to "Z"
// Line of a point-cloud list: the ID padded to 18 characters, a blank and a number.
extern const CString global_CloudOperatorListFormat;  // "%-18s %d"
extern const CString global_CloudSourceListFormat;    // "%-18s %d"

// Setting-name prefixes of the pixel-locator kinds of the laser pages, by kind number;
// the last kind has none.
constexpr int PIXEL_LOCATOR_KINDS = 11;
extern const CString global_PixelLocatorPrefixes[PIXEL_LOCATOR_KINDS];
