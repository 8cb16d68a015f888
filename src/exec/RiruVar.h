#pragma once
// The one value type of the expression language: an integer, a real, a point or
// vector, a string, a reference to a feature command or a reference to another value,
// chosen by `type`. The array, user-function and structure kinds (5, 7, 8) own their
// payloads and arrive with the evaluator.
#include "geometry/core/Point3.h"
#include "platform/afx/CString.h"

class CVTXcommand;

class CRiruVar {
 public:
  enum : unsigned { INTEGER = 0, REAL = 1, POINT = 2, STRING = 3, FEATURE = 4, ARRAY = 5, REFERENCE = 6,
                    FUNCTION = 7, STRUCTURE = 8 };

  // An integer 0 with no text.
  CRiruVar() = default;
  // Default construction, then assignment.
  CRiruVar(const CRiruVar& other) { *this = other; }
  // Copies `i`, the payload of the source's kind, `type` and `keepText`; the display
  // text of a kind whose payload is not a text stays as it was.
  CRiruVar& operator=(const CRiruVar& other);
  ~CRiruVar() = default;

  // Forgets a referred value and makes this the integer 0; d, str, pt, cmd and
  // keepText keep their contents.
  void Clear();

  int i = 0;
  double d = 0.0;
  CString str;                  // a string's value, a feature's ID, the display text
  CPoint3 pt;
  CRiruVar* ref = nullptr;      // not owned: the value a reference stands for
  int keepText = 0;             // nonzero: a string is never read back as a number
  CVTXcommand* cmd = nullptr;   // not owned: the part program owns its commands
  unsigned type = INTEGER;
};
