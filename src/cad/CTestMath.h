#pragma once
// The CAD math test dialog: a small modeless window, opened from the CAD delete
// dialog, that runs one CAD-kernel query on each CAD pick and shows its status and
// the twelve numbers of the result (query point, query vector, result point, result
// vector).
#include "platform/ui/CModelessDialog.h"
#include "suite/GEOMIXU/GEOMIXU.h"

class CCadDelete;

class CTestMath : public CModelessDialog {
 public:
  enum { IDD = 104 };
  // Test modes, set by the radio buttons.
  enum Mode { kDrop = 0, kPierce = 1, kCut = 2, kDropBoundary = 3, kPierceBoundary = 4, kNone = 5 };
  // The query result when no query ran.
  static constexpr int kNothingRun = -9;

  // `cadDelete` opened the dialog and is told when it closes; `cadModel` is the
  // collection in which the test point is marked.
  CTestMath(CCadDelete* cadDelete, CADCOLL cadModel);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override { OnOK(); }

  // Runs the query of the current mode for a pick on `object` (0: no object) with the
  // pick ray `point`, `vector`, and shows the outcome. Answers 0 when nothing was
  // found, else whether the test point could be marked.
  int RunCadTest(CADOBJ object, int pickCount, const double point[3], const double vector[3]);

  int GetMode() const { return m_mode; }
  int GetResult() const { return m_result; }
  // The twelve shown values: point, vector, result point, result vector.
  const double* GetValues() const { return m_values; }

  // The boundary callback of the boundary drop: every boundary curve is tried.
  static int BoundaryCallback(CADOBJ object);

 protected:
  // A mode button.
  void OnMode(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  int RunQuery(CADOBJ object);
  void ShowOutcome();

  CCadDelete* m_cadDelete;  // not owned; it owns this dialog
  CADCOLL m_cadModel;
  int m_mode = kDrop;
  int m_result = kNothingRun;
  double m_values[12] = {};
};
