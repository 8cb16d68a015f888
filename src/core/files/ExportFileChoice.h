#pragma once
// The export command's question for its output file and its kind, and handing a finished
// export to the post-processor output.
#include "platform/afx/CString.h"

class CVTXpart_program;

// Export codes by filter position (RIRU 1, IGES 2, STEP AP203 10, STEP AP214 11, VDAFS
// 12, DXF/DWG 16, STL 21, BASIC 7, GENERIC 8, DES 9, AS3 data 20); 0 past the list.
int ExportCodeOfPosition(int position);
// The extension a name without one gets at a filter position (".DMS" ...).
const wchar_t* ExportExtensionOfPosition(int position);

// Asks for the output file. position: in, the filter position wanted (0-based; one
// outside the list takes the stored one); out, the one chosen, which is stored for the
// next export. 0 with the file (its extension added when it has none) and the export
// code; 1 when cancelled or when the chosen position has no export kind.
int ChooseExportFile(CVTXpart_program* program, CString& fileName, int& position, int& code);

struct CExportOutputServices {
  // Writes the post-processor output of an export.
  // Empty: nothing is written. Provided by: the RIRU export.
  void (*RunPostProcessorOutput)(CVTXpart_program* program, const CString& first, const CString& second) = nullptr;
};
CExportOutputServices& ExportOutputServices();

// Runs the post-processor output and tells the graphics view that the CAD model may
// have changed.
void FinishExportOutput(CVTXpart_program* program, const CString& first, const CString& second);
