#pragma once
// The program header command: the first command of a program read from a file. It
// carries the part name, revision and serial number texts, the statistics count, the
// units of the program and the flag word that records a unit change.
#include "core/command/command.h"

class CVTXFile_Header : public CVTXcommand {
 public:
  explicit CVTXFile_Header(CVTXpart_program* program, const CString& partName = CString(),
                           const CString& revision = CString(), const CString& serial = CString());
  int type() override { return 12345; }
  CString TypeDescription() override { return L"File Header"; }
  void Serialize(CArchive& ar) override;

  int GetUnits() const { return m_units; }
  void SetUnits(int units) { m_units = units; }
  // Bit 4: distances are to be divided by 25.4; bit 2: multiplied by 25.4.
  DWORD GetHeaderFlags() const { return m_headerFlags; }
  void SetHeaderFlags(DWORD flags) { m_headerFlags = flags; }
  CString PartName, Revision, SerialNumber;
  LONG StatisticsCount = 0;

  // While set the header stores a short form (its texts only); the program file turns
  // it off while it stores the header.
  static int ShortForm;

 private:
  int m_units = 0;  // 0 inch, 1 millimetre
  DWORD m_headerFlags = 0;
};
