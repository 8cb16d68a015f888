#pragma once
// The datum-reference math of a dimension's evaluation: it brackets the geometry
// helpers' calls and keeps, per datum (0 primary, 1 secondary, 2 tertiary), the total
// bonus tolerance that datum earned.
class CQentMath {
 public:
  CQentMath() = default;
  virtual ~CQentMath() = default;
  CQentMath(const CQentMath&) = delete;
  CQentMath& operator=(const CQentMath&) = delete;

  double datum_bonus[3] = {};
};
