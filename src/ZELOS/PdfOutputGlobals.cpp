#include "ZELOS/PdfOutputGlobals.h"

const CString global_PdfPrinterName(L"Veltrix 250 Converter");
CString global_PdfOutputText;
