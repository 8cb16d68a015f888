#pragma once
// Remembers a variable's value and writes it back when the scope ends, on every way
// out (message-box button texts changed for one question).
template <class T>
class localize {
 public:
  explicit localize(T& variable) : m_variable(variable), m_saved(variable) {}
  localize(T& variable, const T& value) : localize(variable) { m_variable = value; }
  ~localize() { m_variable = m_saved; }
  localize(const localize&) = delete;
  localize& operator=(const localize&) = delete;

 private:
  T& m_variable;
  T m_saved;
};
