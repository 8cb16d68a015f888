#pragma once
// The common base of the stand-alone dimension commands (form, orientation, distance,
// angle, runout). So far it holds the referenced features with their material
// conditions and size records and the datum evaluation object: what the orientation
// datum bonus reads and writes.
#include "core/command/command.h"

class CQentDatumReferenceFrame;

// Dimension types with datum bonuses.
enum {
  DIMENSION_PERPENDICULARITY = 1103,
  DIMENSION_PARALLELISM = 1104,
  DIMENSION_ANGULARITY = 1112,
};

// Material conditions of a feature of size.
enum { MMC_CONDITION = 0, RFS_CONDITION = 1, LMC_CONDITION = 2 };

class CVTXbasic_dimension : public CVTXcommand {
 public:
  // The four referenced features, taken as they are (not owned).
  CVTXbasic_dimension(CVTXpart_program* program, int type, CVTXcommand* f1, CVTXcommand* f2 = nullptr,
                      CVTXcommand* f3 = nullptr, CVTXcommand* f4 = nullptr);
  ~CVTXbasic_dimension() override;

  int type() override { return m_type; }
  int is_dimension() override { return 1; }
  int is_basic_dimension() override { return 1; }

  CVTXcommand* get_feature(int i) const { return i >= 1 && i <= 4 ? m_features[i - 1] : nullptr; }
  void set_feature(int i, CVTXcommand* f) { if (i >= 1 && i <= 4) m_features[i - 1] = f; }
  int get_material_condition(int i) const { return i >= 1 && i <= 4 ? m_condition[i - 1] : RFS_CONDITION; }
  void set_material_condition(int i, int c) { if (i >= 1 && i <= 4) m_condition[i - 1] = c; }

  // The size record of feature i (1 to 4): plus and minus tolerance (the minus one a
  // magnitude), bonus, nominal size and measured size. Getters answer in the
  // dimension's units; setters store as given. Outside 1 to 4: 0 and nothing stored.
  double get_size_plus_tol(int i) const;
  double get_size_minus_tol(int i, int sign) const;
  double get_size_bonus(int i) const;
  double get_size_nominal(int i) const;
  double get_size_measured(int i) const;
  void set_size_plus_tol(int i, double v);
  void set_size_minus_tol(int i, double v);
  void set_size_bonus(int i, double v);
  void set_size_nominal(int i, double v);
  void set_size_measured(int i, double v);

  // The datum groups of the orientation kinds: datum k (0 primary, 1 secondary, 2
  // tertiary) is feature k + 2.
  double get_datum_plus_tol(int k) const { return get_size_plus_tol(k + 2); }
  double get_datum_minus_tol(int k, int sign) const { return get_size_minus_tol(k + 2, sign); }
  double get_datum_nominal(int k) const { return get_size_nominal(k + 2); }
  void set_datum_bonus(int k, double v) { set_size_bonus(k + 2, v); }
  void set_datum_measured(int k, double v) { set_size_measured(k + 2, v); }

  // Used by the orientation kinds when they compute datum shifts; not owned.
  CQentDatumReferenceFrame* datum_evaluation = nullptr;

 private:
  enum { PLUS, MINUS, BONUS, NOMINAL, MEASURED };
  double size_value(int i, int which) const;
  void set_size_value(int i, int which, double v);

  int m_type;
  CVTXcommand* m_features[4] = {};
  int m_condition[4] = {RFS_CONDITION, RFS_CONDITION, RFS_CONDITION, RFS_CONDITION};
  double m_size[4][5] = {};
};
