#pragma once
// The part program's table of command-field expressions as the program holds it; the
// expression language derives the table itself.
class CFieldExpressionTableBase {
 public:
  virtual ~CFieldExpressionTableBase() = default;
};
