#pragma once
// Helpers of the application's commands.
#include <vector>

#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CVTXCommandLineInfo;

// The printer named on the command line as a device-names block: four 16-bit fields
// (offsets in characters of driver, device and port, and the default flag 0), then the
// three names as zero-ended UTF-16 texts. Empty when any of the three names is missing.
std::vector<BYTE> CreatePrinterDevNames(const CVTXCommandLineInfo& info);
// A component's version text "<name> <build> release <text>" split into the name (up to
// the first blank), the build (up to "debug" or "release", keeping its trailing blank)
// and the kind (from that word on). Without either word only the name is set.
void SplitVersionText(const CString& text, CString& name, CString& build, CString& kind);
