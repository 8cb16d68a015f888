#pragma once
// The program header command (type 12345): the first command of every part program.
// It carries the part name, revision and serial number, the units of the program, its
// statistics count, the program file name it was last saved under, a flag word that
// records a pending unit conversion and the RIRU carriage definition of each arm.
#include "core/command/command.h"

class CArchive;

// Set while a header record is read or written on its own, without the program (the
// file routines that only want a file's part name, revision and serial number).
extern int global_HeaderOnly;

// The four texts of a header: part name, revision, serial number, program file name.
struct CHeaderTexts {
  CString PartName, RevisionNumber, SerialNumber, ProgramFileName;
};

class CVTXFile_Header : public CVTXcommand {
 public:
  // The longest part name, revision or serial number kept.
  static constexpr int MAX_TEXT = 260;
  // Header flag bits.
  enum : DWORD { LOADED_NORMALLY = 1, MULTIPLY_BY_254 = 2, DIVIDE_BY_254 = 4 };

  explicit CVTXFile_Header(CVTXpart_program* program);
  CVTXFile_Header(CVTXpart_program* program, const CString& partName, const CString& revision,
                  const CString& serial);
  CVTXFile_Header(CVTXpart_program* program, const CString texts[3]);

  int type() override { return 12345; }
  // The header's own record (no base-command part), laid out by program schema.
  void Serialize(CArchive& ar) override;
  // Resets the statistics state for a new run; 0.
  int executeprivate(int, int) override;
  void create_text(int mode) override;
  DWORD get_help_context() override { return 673; }
  // The whole typed header: tokens 1, 3 and 5 are part name, revision and serial.
  int postin(int kind, CStringList* tokens, CStringList* second) override;
  unsigned int GetImageNumber() override { return 119; }
  CString TypeDescription() override;
  DTypeInfoObjectList* InitializeDTypeInformation() override;
  int GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG index) override;
  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& value) override;
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE type, LONG index) override;
  CString get_id(int, int) override { return m_id; }
  // Positions 0 to 3 of old program text are part name, revision, serial and count.
  int convert_field_line(LONG line, LONG& position, LONG& index, D_TYPES::D_TYPE& type, LONG& extra) override;

  CString GetPartName() const { return m_partName; }
  CString GetRevisionNumber() const { return m_revision; }
  CString GetSerialNumber() const { return m_serial; }
  CString GetProgramFileName() const { return m_programFileName; }
  // Each keeps the first MAX_TEXT characters; 1.
  int SetPartName(const CString& text);
  int SetRevisionNumber(const CString& text);
  int SetSerialNumber(const CString& text);
  void SetDescription(const CString& partName, const CString& revision, const CString& serial);
  void GetDescription(CHeaderTexts& texts) const;
  int SetProgramFileName(const CString& name);

  int GetUnits() const { return m_units; }
  // Only a header whose units are 0 (inch) or 1 (millimetre) takes new units.
  void SetUnits(int units);
  LONG GetStatsCount() const { return m_statsCount; }
  void SetStatsCount(LONG count) { m_statsCount = count; }

  DWORD GetHeaderFlags() const { return m_headerFlags; }
  void SetHeaderFlags(DWORD mask, int on);
  int TestHeaderFlags(DWORD mask) const { return (m_headerFlags & mask) ? 1 : 0; }

  // The RIRU carriage definition of arm 1 to 4.
  CString GetCarriageDefinition(int arm) const;
  void SetCarriageDefinition(int arm, const CString& text);

  // The number of arms whose arm flag is set, counted from arm 1 up to the first
  // that is not (0 to 4).
  static int CountActiveArms(CVTXpart_program* program);

 private:
  void SerializeTexts(CArchive& ar, int schema);
  CString StoredProgramFileName();

  CString m_partName, m_revision, m_serial;
  CString m_programFileName;
  int m_units = 0;  // 0 inch, 1 millimetre
  LONG m_statsCount = 1;
  LONG m_legacyWord = 0;      // carried through records of schema below 100
  DWORD m_legacyMarkWord = 0;
  CString m_id = L"FILEHEDR";
  DWORD m_headerFlags = 0;
  CString m_carriage[4];
};

// Reads or writes a text of fixed width: its length (16 bits), its characters one byte
// (narrow) or two (wide) each, a terminating 0 and filler "0" characters up to the
// width. A stored length above the width is a damaged record.
void SerializeFixedText(CArchive& ar, CString& text, int width, bool wide);
