#pragma once
// The FILE command (type 96): a part program's work with text files and the file
// system. One command, seventeen operations: open a file under a file-pointer name,
// write and read lines, characters and blocks through that name, move the read
// position, close it; copy, move, delete and test files; ask the operator for a file.
// Reading and testing operations put their result into the destination variable.
#include "core/command/command.h"

class CRiruVar;
class CStringList;

struct CFileIoServices {
  // Runs the command's dialog; IDOK when the command took the operator's changes.
  // Empty: IDCANCEL, and the command stays as it is. Provided by: the program files.
  int (*RunDialog)(class CVTXfile_io_object* command) = nullptr;
};
CFileIoServices& FileIoServices();

class CVTXfile_io_object : public CVTXcommand {
 public:
  enum : int {
    FIO_OPEN = 0,
    FIO_CLOSE = 1,
    FIO_WRITE_LINE = 2,
    FIO_READ_LINE = 3,
    FIO_WRITE_CHARACTER = 4,
    FIO_READ_CHARACTER = 5,
    FIO_WRITE_BLOCK = 6,
    FIO_READ_BLOCK = 7,
    FIO_REWIND = 8,
    FIO_SAVE_POSITION = 9,
    FIO_RECALL_POSITION = 10,
    FIO_COPY = 11,
    FIO_MOVE = 12,
    FIO_DELETE = 13,
    FIO_EXISTS = 14,
    FIO_DIALOG = 15,
    FIO_READ_UP_TO = 16,
  };
  enum : int { MODE_READ = 1, MODE_WRITE = 2, MODE_APPEND = 3 };

  explicit CVTXfile_io_object(CVTXpart_program* program);

  int type() override { return 96; }
  // After the base record: operation, open mode, fail-if-exists, file pointer, source
  // expression, destination variable, block size, both file names and (schemas 1403
  // to 1999 and above 2060) the close option.
  void Serialize(CArchive& ar) override;
  // Runs the operation (file_io_execute.cpp); always 0.
  int executeprivate(int, int) override;
  // Mode 4: the edit-window text; mode 1: the RIRU form.
  void create_text(int mode) override;
  // Runs the dialog modally; the command holds the changes when it returns.
  int create_dialog(CDialog*& dialog) override;
  CVTXcommand* read_dialog(CDialog*, CVTXcommand**) override { return nullptr; }
  void postout(int, PostOutFile*) override {}
  DWORD get_help_context() override;
  // Kind 4: the whole typed command text; kind 1: an imported RIRU statement (1 when
  // it is incomplete).
  int postin(int kind, CStringList* tokens, CStringList* second) override;
  unsigned int GetImageNumber() override;
  CString TypeDescription() override;
  CString GetAdditionalHeaderLineInformation() override;
  DTypeInfoObjectList* InitializeDTypeInformation() override;
  int GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG index) override;
  // A field the operation does not use answers null.
  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& value) override;
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE type, LONG index) override;
  int can_insert_in_fet() override { return 1; }
  void markprivate(int) override;
  // Waits until no other arm still has to run this command.
  int is_ready() override;
  int command_branches() override { return 1; }
  int CommandRequiresSynchronization() override;
  int can_be_unmarked() override { return 1; }
  int convert_field_line(LONG line, LONG& position, LONG& second, D_TYPES::D_TYPE& type, LONG& index) override;
  int CreatesOrModifiesVar(const CString& name, int strict, CString& found, int& a, int& b) override;
  int GetUsedVars(CStringList& names, CStringList& types) override;
  // Enters the name as a text variable of 1024 characters; 1 when it was new.
  virtual int AddRiruVariableDeclaration(const CString& name, CStringList& names, CStringList& types);

  // The reading and testing operations (3, 5, 7, 14, 15, 16): their ID is the variable.
  static bool ReadsIntoVariable(int operation);
  bool ReadsIntoVariable() const { return ReadsIntoVariable(Operation); }
  // Decides once whether the destination variable can be assigned: not the ID of a
  // command, and an identifier (a letter, then letters, digits and "_").
  void CheckVariableName();
  // 1 when the read-line format (or the read-up-to delimiters) can be used.
  int IsReadFormatValid();
  // Assigns the pieces of a line to the braced names of the read-line format; 0 when
  // the line did not fit.
  int MatchLineToFormat(const CString& line);
  // Gives the value to the destination variable when it can take one.
  void AssignResultToVariable(const CRiruVar& value);

  int Operation = FIO_OPEN;
  int OpenMode = MODE_READ;
  CString FilePointerName = L"FPTR";
  CString SourceExpression;   // text written, read-line format, read-up-to delimiters or dialog title
  CString DestinationVariable;
  LONG BlockSize = 1;
  CString FileName;
  CString SecondFileName;
  int VariableState = -1;     // -1 undecided, 0 unusable, 1 usable; never stored
  int FailIfExists = 1;
  int CloseOption = 0;        // 1: closing also deletes the file

  // The comparison of a variable name with a name the command assigns: strict by the
  // expression language, otherwise both cut at "[" and "." and compared without case.
  static bool SameVariableName(const CString& name, const CString& candidate, int strict);

 protected:
  // Shows the message with "%1" replaced by the file name (`noName` without one).
  void Report(UINT messageId, const CString& noName);

 private:
  void WriteEditText();
  void WriteRiruText();
  int ReadRiruStatement(CStringList* tokens);
  void RunOperation(const CString& noName);
};

// A text read from a file as a value: an integer or real literal (a leading minus
// allowed) becomes that number, anything else stays text.
CRiruVar NumberOrTextValue(const CString& text);
CRiruVar TextValue(const CString& text);

// Upper-cases a file name typed or imported and turns every "/" into a backslash.
CString NormaliseFileIoName(const CString& name);
