#pragma once
// Picture capture: when it runs it keeps a picture of the graphics view (or of the live
// camera image) beside its comment, for the report and the text output. Embedded, the
// same class is a feature's automatic picture: no command type and no text of its own.
#include <vector>

#include "core/command/CapturedPicture.h"
#include "core/command/display.h"

class CVTXdisplay_metafile : public CVTXdisplay {
 public:
  // metafile: enhanced-metafile data taken as the command's own (may be empty).
  // With captureNow the command marks itself and ends its capture at once.
  CVTXdisplay_metafile(CVTXpart_program* program, CBitVector flags = CBitVector(), BYTE displayFlag = 0,
                       const wchar_t* comment = nullptr,
                       std::vector<BYTE> metafile = {}, const CxImage* picture = nullptr, int captureNow = 0,
                       int captureType = 0, int scale = 0, int quality = 2, int embedded = 0);

  int type() override { return Embedded ? 0 : 702; }
  unsigned int GetImageNumber() override { return 123; }
  DWORD get_help_context() override { return 551; }
  CString TypeDescription() override;
  DTypeInfoObjectList* InitializeDTypeInformation() override;
  int GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG index) override;
  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) override;
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE type, LONG index) override;
  int convert_field_line(LONG line, LONG& position, LONG& index, D_TYPES::D_TYPE& type, LONG& count) override;
  int postin(int kind, CStringList* words, CStringList* second) override;
  void postout(int, PostOutFile*) override {}
  void create_text(int mode) override;
  void markprivate(int) override;
  int can_be_unmarked() override { return 1; }
  int executeprivate(int step, int) override;
  int is_ready() override;
  int CommandRequiresSynchronization() override;
  void Serialize(CArchive& ar) override;
  // Replaces Picture with the bitmap at the depth of Quality; whether it succeeded.
  // The device context is a model only and may be null.
  bool SetPictureFromBitmap(HDC dc, HBITMAP bitmap);

  std::vector<BYTE> Metafile;  // enhanced-metafile data; empty for none
  CxImage Picture;
  int KeepPicture = 0;
  int AnalysisSizeChoice = 0;
  int AnalysisSizeCheck = 0;
  int Embedded;
  int CaptureType;  // 0 graphics view, else the live camera image
  int Quality;      // see QualityBitCount
  int Scale;        // 1 to 4: 25 % to 100 %; else automatic

 private:
  void QueueEnd();
  // Copies the view or the camera image through the clipboard into the command;
  // false when the clipboard offered nothing or could not be opened.
  bool Capture();
  double CaptureScale(HBITMAP bitmap);
  void SerializePicture(CArchive& ar);
};
