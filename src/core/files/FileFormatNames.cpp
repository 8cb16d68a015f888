#include "core/files/FileFormatNames.h"

const CString global_ImportFormatNames[IMPORT_FORMATS] = {
    L"IGES", L"IGES (Alternate)", L"DXF/DWG", L"STEP", L"VDAFS", L"CAD", L"XYZ", L"", L"STL", L"XYZCOP",  // 0-9
    L"", L"", L"", L"", L"",                                                                               // 10-14
    L"DES", L"RIRU", L"Varsen RIRU", L"OSTEN", L"KDRX",                                                    // 15-19
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",                                                      // 20-29
    L"BRAKO", L"Inspection Plan", L"QUORVEL", L"", L"METROLOG", L"ALL",                                    // 30-35
};

const CString global_ExportFormatNames[EXPORT_FORMATS] = {
    L"RIRU", L"IGES", L"STEP AP203", L"STEP AP214", L"VDAFS", L"DXF/DWG", L"STL",
    L"BASIC", L"GENERIC", L"DES", L"DATAVIEW", L"", L"",
};

const CString global_FileNumberFormat(L"%d");
CString global_FileTimeScanFormat(L"%d");
CString global_FileMorningDesignator(L"AM");
