#include "dimensions/BasicDimension.h"

CVTXbasic_dimension::CVTXbasic_dimension(CVTXpart_program* program, int type, CVTXcommand* f1, CVTXcommand* f2,
                                         CVTXcommand* f3, CVTXcommand* f4)
    : CVTXcommand(program), m_type(type), m_features{f1, f2, f3, f4} {}

CVTXbasic_dimension::~CVTXbasic_dimension() {
  for (CVTXcommand*& f : m_features) f = nullptr;
}

// The program keeps no dimension-units option yet: lengths report as stored.
double CVTXbasic_dimension::size_value(int i, int which) const {
  return i >= 1 && i <= 4 ? m_size[i - 1][which] : 0.0;
}

void CVTXbasic_dimension::set_size_value(int i, int which, double v) {
  if (i >= 1 && i <= 4) m_size[i - 1][which] = v;
}

double CVTXbasic_dimension::get_size_plus_tol(int i) const { return size_value(i, PLUS); }
// The program keeps no reversed-minus option yet, so the sign argument changes nothing.
double CVTXbasic_dimension::get_size_minus_tol(int i, int) const { return size_value(i, MINUS); }
double CVTXbasic_dimension::get_size_bonus(int i) const { return size_value(i, BONUS); }
double CVTXbasic_dimension::get_size_nominal(int i) const { return size_value(i, NOMINAL); }
double CVTXbasic_dimension::get_size_measured(int i) const { return size_value(i, MEASURED); }
void CVTXbasic_dimension::set_size_plus_tol(int i, double v) { set_size_value(i, PLUS, v); }
void CVTXbasic_dimension::set_size_minus_tol(int i, double v) { set_size_value(i, MINUS, v); }
void CVTXbasic_dimension::set_size_bonus(int i, double v) { set_size_value(i, BONUS, v); }
void CVTXbasic_dimension::set_size_nominal(int i, double v) { set_size_value(i, NOMINAL, v); }
void CVTXbasic_dimension::set_size_measured(int i, double v) { set_size_value(i, MEASURED, v); }
