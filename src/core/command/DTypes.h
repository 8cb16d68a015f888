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

// A field value created by get_data and deleted by the caller.
class D_TYPE2 {
 public:
  virtual ~D_TYPE2() = default;
  virtual void GetText(CString& out) const = 0;
};

class D_TYPEText : public D_TYPE2 {
 public:
  explicit D_TYPEText(const CString& text) : m_text(text) {}
  void GetText(CString& out) const override { out = m_text; }

 private:
  CString m_text;
};

// A whole number; with a width it prints right-aligned in that many places, padded
// with blanks (width 0: as long as it needs).
class D_TYPELong : public D_TYPE2 {
 public:
  D_TYPELong(int value, int width) : m_value(value), m_width(width) {}
  void GetText(CString& out) const override;
  int GetValue() const { return m_value; }
  void SetValue(int value) { m_value = value; }

 private:
  int m_value;
  int m_width;
};

class D_TYPEDouble : public D_TYPE2 {
 public:
  D_TYPEDouble(double value, int decimals) : m_value(value), m_decimals(decimals) {}
  void GetText(CString& out) const override;
  double Value() const { return m_value; }

 private:
  double m_value;
  int m_decimals;
};

}  // namespace D_TYPES
