#pragma once
// Field data types: what `get_data` is asked for, and the value objects it answers.
#include "platform/afx/CString.h"

namespace D_TYPES {

// Field data type numbers. The full list belongs to the field-description tables;
// the command model names the ones it uses itself.
enum D_TYPE : int {
  NINGUNO_TIPO = 0,   // plain field
  STATIC_TOGGLE = 1,  // feature-type toggle
  DTYPE_AXIS = 132,           // axis name of a default dimension
  DTYPE_NOMINAL = 166,        // nominal value
  DTYPE_DIM_MEASURED = 328,   // measured dimension value
  DTYPE_EMPTY = 689,          // an empty text
  DTYPE_UID = 797,            // the command's UID as text
};

// A field value created by get_data and deleted by the caller. The kind word tells
// the kinds apart: -1 the base, 0 text, 1 whole number, 2 double.
class D_TYPE2 {
 public:
  D_TYPE2() = default;
  virtual ~D_TYPE2() = default;
  // The value as text; the base has none.
  virtual void GetText(CString& out) const { out.Empty(); }
  int GetType() const { return m_kind; }

 protected:
  explicit D_TYPE2(int kind) : m_kind(kind) {}
  int m_kind = -1;
};

class D_TYPEText : public D_TYPE2 {
 public:
  explicit D_TYPEText(const CString& text) : D_TYPE2(0), m_text(text) {}
  void GetText(CString& out) const override { out = m_text; }

 private:
  CString m_text;
};

// A whole number; with a width it prints right-aligned in that many places, padded
// with blanks (width 0: as long as it needs).
class D_TYPELong : public D_TYPE2 {
 public:
  D_TYPELong(int value, int width) : D_TYPE2(1), m_value(value), m_width(width) {}
  void GetText(CString& out) const override;
  int GetValue() const { return m_value; }
  void SetValue(int value) { m_value = value; }

 private:
  int m_value;
  int m_width;
};

// A double. With a width it prints with six decimals right-aligned in that many
// places; otherwise with the active program's display precision (program decimals
// set) or at full precision ("%.7lf"), trailing zeros trimmed either way.
class D_TYPEDouble : public D_TYPE2 {
 public:
  // The printing width of the second form.
  struct Width {
    int places;
  };
  // Non-zero `programDecimals`: the active program's precision; 0: full precision.
  D_TYPEDouble(double value, int programDecimals)
      : D_TYPE2(2), m_value(value), m_programDecimals(programDecimals != 0) {}
  D_TYPEDouble(double value, Width width) : D_TYPE2(2), m_value(value), m_width(width.places) {}
  void GetText(CString& out) const override;
  double GetValue() const { return m_value; }
  void SetValue(double value) { m_value = value; }

 private:
  double m_value;
  bool m_programDecimals = false;
  int m_width = 0;
};

}  // namespace D_TYPES
