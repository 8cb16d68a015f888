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

// What the header's statistics state asks of the STATISTICS commands (type 190).
struct CHeaderStatisticsServices {
  // The command's output kind (0, 1, 2; 2 the database) and mode (1 and 5 switch
  // output on). Empty: -1, and no command registers. Provided by: the statistics.
  int (*OutputKind)(CVTXcommand* statistics) = nullptr;
  int (*Mode)(CVTXcommand* statistics) = nullptr;
  // The command's own data-pending mark, and clearing it. Empty: nothing is pending.
  // Provided by: the statistics.
  int (*DataPending)(CVTXcommand* statistics) = nullptr;
  void (*ClearDataPending)(CVTXcommand* statistics) = nullptr;
  // The command's output directory. Empty: "". Provided by: the statistics.
  CString (*Directory)(CVTXcommand* statistics) = nullptr;
  // Writes the statistics of the three taken commands (null where none). Empty:
  // nothing is written. Provided by: the statistics.
  void (*Output)(CVTXpart_program* program, CVTXcommand* taken[3]) = nullptr;
  // Hands the database counter to the database command. Empty: nothing is handed.
  // Provided by: the statistics.
  void (*SetDatabaseCounter)(CVTXcommand* statistics, LONG counter) = nullptr;
  // The database command decides whether pending statistics are flushed now. Empty:
  // nothing is flushed. Provided by: the statistics.
  void (*DecideFlush)(CVTXcommand* statistics, CVTXpart_program* program) = nullptr;
};
CHeaderStatisticsServices& HeaderStatisticsServices();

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
  // Resets the statistics state for a new run and, while the program writes RIRU
  // output, begins that output with the header; 0.
  int executeprivate(int, int) override;
  // Mode 1: the RIRU text that opens every RIRU program; otherwise the edit-window text.
  void create_text(int mode) override;
  // The set-up lines of a RIRU export, written once after the header's lines.
  void WriteRIRUHelperCode(PostOutFile* out) override;
  // The header of a run's RIRU output file (nothing without one open).
  void riru_out(int) override;
  // Language 1 (RIRU): the header of an exported program; other languages nothing.
  void postout(int language, PostOutFile* out) override;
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

  // ---- the statistics state of a run ----
  // Makes a STATISTICS command the one in force for its output kind; the one before.
  CVTXcommand* RegisterStatsCommand(CVTXcommand* statistics);
  bool StatsCommandNeedsRegistering(CVTXcommand* statistics);
  CVTXcommand* GetActiveStatsCommand(int kind);
  bool HasPendingStats() const;
  bool HasActiveStats() const;
  CString GetActiveStatsDirectory();
  // Hands the commands with pending data to the output; 1, or 0 when nothing may be
  // flushed (statistics disabled or reset).
  int FlushPendingStats();
  CVTXcommand* SetDatabaseStatsCommand(CVTXcommand* statistics);
  int SetDatabaseStatsActive(int active);
  LONG SetDatabaseCounter(LONG counter);
  bool IsDatabaseStatsActive() const { return m_stats.database && m_stats.databaseActive == 1; }
  int SyncDatabaseCounter();
  int SyncDatabaseCounterAndFlush();
  void ClearStatsState();
  void MarkLoopPass() { m_stats.loopPass = 1; }
  void MarkStatsReset() { m_stats.reset = 1; }
  void SetStatsEnabled(int on) { m_stats.enabled = on; }
  void SetLoopOverride(CVTXcommand* loop) { m_stats.loopOverride = loop; }
  // After the header ran: forgets the run's commands, keeps the database part.
  void savestats() override;

  // The number of arms whose arm flag is set, counted from arm 1 up to the first
  // that is not (0 to 4).
  static int CountActiveArms(CVTXpart_program* program);

 private:
  void WriteRiruText();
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
  struct StatsState {
    int activity = 0;
    CVTXcommand* loopOverride = nullptr;  // not owned, as every command here
    CVTXcommand* active[3] = {};
    CVTXcommand* loop[3] = {};
    int pending[3] = {};
    CVTXcommand* database = nullptr;
    LONG databaseCounter = 0;
    int databaseActive = 0;
    int loopPass = 0;
    int enabled = 1;
    int reset = 1;
  } m_stats;
  void ResetRun();
};

// The variable declarations of a RIRU export: one "DECL/GLOBAL,type,name" line for each
// name whose type is INTGR, DOUBLE, VECTOR or a character type ("CHAR,n"); the lists
// are walked together, the n-th type belonging to the n-th name.
void WriteGlobalDeclarations(const CStringList& names, const CStringList& types, PostOutFile* out);

struct CRiruHeaderServices {
  // Writes the program's option statements ("DMESW/COMAND,'VTXOPT/...'") to a RIRU
  // writer. Empty: nothing is written. Provided by: the application object.
  void (*WriteOptionLines)(CVTXpart_program* program, PostOutFile* out) = nullptr;
};
CRiruHeaderServices& RiruHeaderServices();

// Reads or writes a text of fixed width: its length (16 bits), its characters one byte
// (narrow) or two (wide) each, a terminating 0 and filler "0" characters up to the
// width. A stored length above the width is a damaged record.
void SerializeFixedText(CArchive& ar, CString& text, int width, bool wide);
