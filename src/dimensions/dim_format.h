#pragma once
// DIMENSION FORMAT: from where it stands until the next one, which attribute lines a
// dimension prints and which value columns in which order. It executes nothing; the
// program's text generation makes it the format in force.
#include "core/command/command.h"

class CVTXdim_format : public CVTXcommand {
 public:
  // Heading codes of headingOrder.
  enum Heading { NOMINAL = 1, TOLERANCE, MEASURED, MAXMIN, DEVIATION, OUTTOL, DEVANGLE };

  // The thirteen switches in construction order; the default format has every switch
  // on but STANDARD_DEVIATION and DISPLAY_ID.
  CVTXdim_format(CVTXpart_program* program, CBitVector flags = CBitVector(), int dimText = 1, int dimTextOptions = 1,
                 int showHeadings = 1, int deviationSymbols = 1, int devOn = 1, int maxMinOn = 1, int measOn = 1,
                 int nomOn = 1, int outTolOn = 1, int tolOn = 1, int standardDeviation = 0, int devAngOn = 1,
                 int displayId = 0);
  ~CVTXdim_format() override;

  void Serialize(CArchive& ar) override;
  int type() override { return 180; }
  int executeprivate(int, int) override { return 0; }
  void create_text(int mode) override;
  DWORD get_help_context() override { return 1658; }
  unsigned int GetImageNumber() override { return 112; }
  CString TypeDescription() override;
  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) override;
  // Two groups: the attribute switches and the repeated heading field.
  DTypeInfoObjectList* InitializeDTypeInformation() override;
  // Toggles (kind 5) for the attribute and heading fields.
  int GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG index) override;
  // Heading fields: the number of leading entries of headingOrder.
  LONG GetDTypeCount(D_TYPES::D_TYPE type) override;
  int can_insert_in_fet() override { return 0; }
  int can_insert_in_between() override { return 1; }
  void markprivate(int) override {}
  void left_the_local_group(int) override {}

  // Position 0 to 6 of a heading code in headingOrder; -1 when absent.
  int FindHeading(int code) const;
  // The flag of a heading code 1 to 7 (null for another code).
  int* HeadingFlag(int code);

  int showHeadings, deviationSymbols, standardDeviation;
  int devOn, maxMinOn, measOn, nomOn, outTolOn, devAngOn, tolOn;
  int spare = 0;
  int dimText, dimTextOptions, displayId;
  int headingOrder[7] = {NOMINAL, TOLERANCE, MEASURED, DEVIATION, OUTTOL, 0, 0};  // 0 ends the list
  int riruFieldHeading[4] = {};  // the heading code of each field of the RIRU text mode
  int stored = 0;                // written to an archive at least once
  CString label;                 // the RIRU label, V(label)

 private:
  void MakeFormatInForce();
  void WriteCommandText();
  void WriteRiruText();
  // The toggle item of heading field i (1 to 7): the code's item, or 7 (empty).
  int HeadingItem(int i);
};
