#pragma once
// What the machine-parameter commands (prehit, retract, check, speeds, mode, fly
// mode, manual retract) share: the execute list they set, the text filter their
// program text obeys, the program's speed units, and the command bases that hold
// their common behaviour.
#include <span>

#include "core/command/DTypes.h"
#include "core/command/command.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CString.h"

class CModalSettings;
class DTypeInfoFormat;
class DTypeInfoObjectList;
class CVTXpart_program;

namespace parameter_commands {

// The program's execute list in use; null when the program has none.
CModalSettings* Settings(CVTXpart_program* program);
// The list is not executing, so writing a command's text applies its value.
bool Learning(const CModalSettings* list);
// The program's text filter word (the generator's while report text is made).
DWORD TextFilter(CVTXpart_program* program);
// The filter shows machine settings (bit 0x800) and does not make report text (0x40).
bool ShowsSettings(CVTXpart_program* program);
// The filter does not make report text (bit 0x40 clear).
bool ShowsCommands(CVTXpart_program* program);
// Speeds are in mm/s without limit instead of percent of the top speed.
bool AbsoluteSpeeds(CVTXpart_program* program);
// Program units per inch: 1 for an inch program, 25.4 for a millimetre program.
double UnitFactor(CVTXpart_program* program);
// Scans the text as " %e"; false when no number starts it.
bool ScanNumber(const CString& text, double& value);
// A number of 0 or more starts the text.
bool ScanDistance(const CString& text, double& value);
// A number starts the text and lies in (0, limit] (any number in absolute speeds).
bool ScanSpeed(CVTXpart_program* program, const CString& text, double limit, double& value);
// Appends the editable number field of a value (program decimals) of a field type.
void AddValueField(CVTXpart_program* program, double value, int fieldType);
// Appends a plain field.
void AddPlainField(CVTXpart_program* program, const CString& text);
// The head of a probe setting line: "SNSET/<word>," in RIRU text (mode 1), else the
// command keyword and a blank.
void AddSensorSettingHead(CVTXpart_program* program, int mode, UINT wordId, const wchar_t* word,
                          const CString& keyword);
// A string-table text, or the fallback when the table has none.
CString ResourceText(UINT id, const wchar_t* fallback);

// A field a command exposes for reports, expressions and automation.
struct FieldDescription {
  int type;
  const CString* name;  // a vocabulary text
  int format;           // 2 a number, 5 a toggle
};
// The registered description list of a command type with its fields (group 1, count 1).
DTypeInfoObjectList* DescribeFields(int commandType, std::span<const FieldDescription> fields);
// The display format of a described field; 0 for a field that is not described.
int FieldFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, std::span<const FieldDescription> fields);

// What a machine-parameter command is: one constant table per command class.
struct CommandInfo {
  int type;
  DWORD helpContext;
  unsigned int image;
  const CString* description;  // a vocabulary text
  std::span<const FieldDescription> fields;  // the first is the value of a one-value command
};

}  // namespace parameter_commands

// The base of the machine-parameter commands: type number, help, picture, name and
// field descriptions all come from the command's constant table.
class CVTXparameter_command : public CVTXcommand {
 public:
  using CVTXcommand::CVTXcommand;
  int type() override { return Info().type; }
  DWORD get_help_context() override { return Info().helpContext; }
  unsigned int GetImageNumber() override { return Info().image; }
  CString TypeDescription() override { return *Info().description; }
  DTypeInfoObjectList* InitializeDTypeInformation() override;
  int GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG index) override;

 protected:
  virtual const parameter_commands::CommandInfo& Info() const = 0;
};

// A setting that the execute list keeps from this command until the next of its kind
// runs. Executing it sets the list; while the list is learning, writing its text sets
// the list too. Its text is written only while the filter shows machine settings.
class CVTXsetting_command : public CVTXparameter_command {
 public:
  using CVTXparameter_command::CVTXparameter_command;
  int executeprivate(int, int) override;
  void create_text(int mode) override;
  int can_insert_in_fet() override { return 1; }

 protected:
  // Sets the command's values into the current execute list, when there is one.
  virtual void Apply() = 0;
  // Writes the command's text; the program is not null.
  virtual void WriteText(CVTXpart_program* program, int mode) = 0;
};

// A setting of one number: its field is the first of the command's table, the program
// file keeps it (float or double) right after the base record.
template <class T>
class CVTXvalue_command : public CVTXsetting_command {
 public:
  using CVTXsetting_command::CVTXsetting_command;

  void Serialize(CArchive& ar) override {
    CVTXcommand::Serialize(ar);
    if (ar.IsStoring())
      ar << Value();
    else
      ar >> Value();
  }

  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) override {
    if (static_cast<int>(type) != ValueField()) return CVTXcommand::get_data(type, index, text, number);
    return new D_TYPES::D_TYPEDouble(Value(), 1);
  }

  // Text that ReadValue refuses keeps the value.
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE type, LONG) override {
    double v = 0;
    if (static_cast<int>(type) == ValueField() && ReadValue(text, v)) Value() = static_cast<T>(v);
    return nullptr;
  }

 protected:
  virtual T& Value() = 0;
  // The value an edited text gives; false keeps the old one.
  virtual bool ReadValue(const CString& text, double& value) = 0;
  int ValueField() const { return Info().fields.front().type; }
};

// A one-number setting kept as m_value.
class CVTXfloat_setting : public CVTXvalue_command<float> {
 public:
  CVTXfloat_setting(CVTXpart_program* program, CBitVector flags, float value)
      : CVTXvalue_command<float>(program, flags), m_value(value) {}

  float m_value;

 protected:
  float& Value() override { return m_value; }
};

// A feed rate (MOVE SPEED, TOUCH SPEED) in percent of a reference speed, or in mm/s
// while the program's AbsoluteSpeeds option is on. RIRU text writes it as
// FEDRAT/<kind>,MMPS|PCENT,<value>, the percentage as a fraction.
class CVTXfeedrate_command : public CVTXvalue_command<float> {
 public:
  CVTXfeedrate_command(CVTXpart_program* program, CBitVector flags, float speed)
      : CVTXvalue_command<float>(program, flags), m_speed(speed) {}

  float m_speed;
  int m_notation = 4;  // of the last text: 1 RIRU, 4 command notation; not stored

 protected:
  float& Value() override { return m_speed; }
  // A number in (0, PercentLimit()], or any number in absolute speeds; a number typed
  // in the RIRU notation is a fraction, times RiruPercentFactor().
  bool ReadValue(const CString& text, double& value) override;
  void WriteText(CVTXpart_program* program, int mode) override;

  virtual double PercentLimit() const = 0;
  // The percentage of a RIRU fraction of 1.
  virtual double RiruPercentFactor() const = 0;
  // The RIRU fraction written for the speed.
  virtual double RiruFraction() const { return m_speed / RiruPercentFactor(); }
  // The RIRU kind word (POSVEL, MESVEL) and the command keyword.
  virtual CString RiruKind() const = 0;
  virtual const CString& Keyword() const = 0;
};
