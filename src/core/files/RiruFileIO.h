#pragma once
// The RIRU-style READ and WRITE command (type 97): reads a list of variables from, or
// writes a list of values to, a file pointer that a FILE command opened. Each item may
// carry a field width and a digit count: a read item with a width takes exactly that
// many characters, a written number with them is formatted to that width and digits.
// Imported RIRU READ/DID and WRITE/DID statements become this command.
#include <vector>

#include "core/files/file_io_object.h"

class CVTXRIRUFileIO : public CVTXfile_io_object {
 public:
  enum : int { DIRECTION_READ = 0, DIRECTION_WRITE = 1 };

  explicit CVTXRIRUFileIO(CVTXpart_program* program);

  int type() override { return 97; }
  // After the FILE command's record: the direction, the items as a string array and a
  // width and a digit count per item.
  void Serialize(CArchive& ar) override;
  int executeprivate(int, int) override;
  // Mode 4: the edit-window text, wrapped onto continuation lines; mode 1: the RIRU form.
  void create_text(int mode) override;
  // Kind 1: an imported RIRU READ or WRITE statement (1 when it is neither, or has no
  // file pointer); other kinds 0.
  int postin(int kind, CStringList* tokens, CStringList* second) override;
  unsigned int GetImageNumber() override { return 323; }
  CString TypeDescription() override;
  DTypeInfoObjectList* InitializeDTypeInformation() override;
  int GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG index) override;
  LONG GetDTypeCount(D_TYPES::D_TYPE type) override;
  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& value) override;
  // An item index past the last appends a new item; an empty text removes the item.
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE type, LONG index) override;
  int convert_field_line(LONG line, LONG& position, LONG& second, D_TYPES::D_TYPE& type, LONG& index) override;
  // A read command assigns each of its items.
  int CreatesOrModifiesVar(const CString& name, int strict, CString& found, int& a, int& b) override;

  int GetItemCount() const { return static_cast<int>(Items.size()); }
  void AddItem(const CString& item, UINT width = 0, UINT digits = 0);

  int Direction = DIRECTION_READ;
  std::vector<CString> Items;        // read: the variables; write: the values
  std::vector<UINT> FieldWidths;     // per item; 0: none
  std::vector<UINT> DigitCounts;     // per item; 0: none
  std::vector<UINT> LineBreaks;      // items per edit-window line before each continuation

 private:
  void WriteEditText(int mode);
  void WriteRiruText();
  void Read(class CVTXFilePointer* file, const CString& noName);
  void Write(class CVTXFilePointer* file);
};
