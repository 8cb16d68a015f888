#pragma once
// Globals of the PDF and RTF output of reports.
#include "platform/afx/CString.h"

// The printer that converts what it prints to a PDF file.
extern const CString global_PdfPrinterName;  // "Veltrix 250 Converter"
// Starts empty; the output fills it in.
extern CString global_PdfOutputText;
