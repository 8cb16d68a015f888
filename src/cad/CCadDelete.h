#pragma once
// The CAD delete dialog, as far as the math test dialog needs it: it opens that
// dialog from its check box 1072, owns it, hands it every CAD pick while it is open,
// and takes the box back when it closes.
#include <memory>

#include "platform/ui/CModelessDialog.h"
#include "suite/GEOMIXU/GEOMIXU.h"

class CTestMath;

class CCadDelete : public CModelessDialog {
 public:
  enum { IDD = 501 };
  static constexpr int kMathTestBox = 1072;

  // `cadModel` is the program's CAD model (0 when it has none).
  explicit CCadDelete(CADCOLL cadModel);
  ~CCadDelete() override;


  // A CAD pick: the picked object (0 for none), the pick count and the pick ray.
  void OnPickElement(CADOBJ object, int pickCount, const double point[3], const double vector[3]);

  // Called by the math test dialog when it closes: forget it and give the box back.
  void OnTestMathClosed();

  // The open math test dialog, or null.
  CTestMath* GetTestMath() const { return m_testMath.get(); }

 protected:
  // The math test box: opens the test dialog.
  void OpenTestMath();
  DECLARE_MESSAGE_MAP()

 private:

  CADCOLL m_cadModel;
  std::unique_ptr<CTestMath> m_testMath;
  // A closed test dialog, kept until it has left its own OK handler.
  std::unique_ptr<CTestMath> m_closedTestMath;
};
