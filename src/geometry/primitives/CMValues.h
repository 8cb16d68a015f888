#pragma once

// An owned array of doubles: a parameter vector, or one row of an equation system.
// Copies are deep; the storage is null when the count is 0 or less.

class CMValues {
 public:
  CMValues() = default;
  // n <= 0 gives an empty array.
  CMValues(int n, const double* values);
  CMValues(const CMValues& other);
  CMValues& operator=(const CMValues& other);
  virtual ~CMValues();

  // Copies `count` values from the array; returns the number copied.
  int setValues(const double* values);
  int size() const { return m_count; }
  double& operator[](int i) { return m_data[i]; }
  double operator[](int i) const { return m_data[i]; }
  const double* values() const { return m_data; }

 private:
  int m_count = 0;
  double* m_data = nullptr;  // owned, m_count doubles
};
