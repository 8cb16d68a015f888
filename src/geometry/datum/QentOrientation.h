#pragma once
// The datum bonus of an orientation dimension (perpendicularity, parallelism,
// angularity): made on the stack of the dimension's evaluation, given the datum
// features with their material conditions, asked once per datum. It owns nothing.
class CQentMath;
class CVTXcommand;
class CVTXpart_program;

class CQentOrientation {
 public:
  // `value` is kept for the orientation evaluation.
  CQentOrientation(CVTXcommand* dimension, double value);
  virtual ~CQentOrientation() = default;
  CQentOrientation(const CQentOrientation&) = delete;
  CQentOrientation& operator=(const CQentOrientation&) = delete;

  void set_datums(CVTXcommand* primary, int primaryCode, CVTXcommand* secondary, int secondaryCode,
                  CVTXcommand* tertiary, int tertiaryCode);
  // The bonus datum k (0, 1, 2) earns from its departure from its material size,
  // plus the datum-reference frame's extra amount: written into the math object's
  // entry k always, and into the dimension's datum group k for the orientation
  // kinds (result 0). Non-zero, with nothing stored, without a dimension or a
  // feature or at RFS; non-zero for a dimension of another kind.
  int apply_datum_bonus(CQentMath* math, int k, CVTXcommand* feature, int condition);

  CVTXcommand* dimension;     // not owned
  CVTXpart_program* program;  // the dimension's, not owned
  double value;
  CVTXcommand* datum[3] = {};  // primary, secondary, tertiary; not owned
  int datum_code[3] = {};
};
