#include "geometry/primitives/CMValues.h"

CMValues::CMValues(int n, const double* values) {
  if (n <= 0) return;
  m_data = new double[n];
  m_count = n;
  for (int i = 0; i < n; ++i) m_data[i] = values ? values[i] : 0.0;
}

CMValues::CMValues(const CMValues& other) : CMValues(other.m_count, other.m_data) {}

CMValues& CMValues::operator=(const CMValues& other) {
  if (this == &other) return *this;
  CMValues copy(other);
  double* data = copy.m_data;
  copy.m_data = m_data;
  copy.m_count = m_count;
  m_data = data;
  m_count = other.m_count;
  return *this;
}

CMValues::~CMValues() { delete[] m_data; }

int CMValues::setValues(const double* values) {
  if (m_count <= 0 || !values) return 0;
  for (int i = 0; i < m_count; ++i) m_data[i] = values[i];
  return m_count;
}
