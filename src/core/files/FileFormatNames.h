#pragma once
// Texts of the file open and import dialogs: the names of the CAD and program formats
// that can be imported and exported, by format number from 0 (an empty name is a
// number no format uses), and the formats of numbers and times in file lists.
#include "platform/afx/CString.h"

constexpr int IMPORT_FORMATS = 36;
constexpr int EXPORT_FORMATS = 13;
extern const CString global_ImportFormatNames[IMPORT_FORMATS];
extern const CString global_ExportFormatNames[EXPORT_FORMATS];

extern const CString global_FileNumberFormat;  // "%d"
// Start values; the dialogs build the locale's forms when they first need them.
extern CString global_FileTimeScanFormat;      // "%d"
extern CString global_FileMorningDesignator;   // "AM"
