#pragma once
// The graphics view of a part program: a window that hosts the graphics library's view
// of the program's display data, carries the graphics commands and runs the view's
// timers. The library view object is made here, once per program, and the program
// reaches it through its graphics-view pointer while this view lives.
#include <memory>

#include "platform/afx/CString.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/CView.h"

class CCmdUI;
class CGDispView;
class CVTXpart_program;
class CVeltrixlDoc;
class QWidget;

class CVeltrixlView : public CView {
  DECLARE_DYNAMIC(CVeltrixlView)

 public:
  // Binds to the program, which becomes the view's own.
  explicit CVeltrixlView(CVTXpart_program* program);
  ~CVeltrixlView() override;

  // The view of a program's graphics window, made inside `page` (a frame's tab page;
  // null: a top-level widget the view owns) and entered in the program's document.
  static CVeltrixlView* Create(CVTXpart_program* program, QWidget* page);
  // The graphics view of a program; null when it has none.
  static CVeltrixlView* ForProgram(const CVTXpart_program* program);

  CVTXpart_program* GetProgram() const { return m_program; }
  CGDispView* Library() const { return m_library.get(); }

  // Makes and sets up the library view (colours, cursor, font) when the program has
  // display data and no library view yet.
  void InitializeDisplay();
  // Rebuilds the graphics: -1 everything, 0 the CAD model, 3 the commands' elements.
  void RedrawAllElements(int what);
  // Keeps the program's pick list on a list that holds something that can be picked.
  void UpdateActiveList();
  void SetMouseMode(int mode);
  // Off only when the view is not in rotation mode.
  void EnableRotation(bool on);
  // The graphics as they are now, at the view's size.
  HBITMAP DrawToBitmap() const;

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  static constexpr UINT_PTR kViewRestoreTimer = 4355;

 protected:
  // The view owns itself: it goes with its window.
  void PostNcDestroy() override;
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  void OnScaleToFit();
  void OnEndTextEdit();
  void OnToggleHits();
  void OnRotationMode();
  void OnInformation();
  void OnUpdateViewExists(CCmdUI* pCmdUI);

 private:
  void SaveDisplaySettings();

  CVTXpart_program* m_program = nullptr;      // not owned
  std::unique_ptr<CGDispView> m_library;      // the library view; the program points to it
  int m_rotationMode = 0;                     // set by the rotation-mode command
  int m_informationShown = 0;

  DECLARE_MESSAGE_MAP()
};

// The next free numbered file name: "run.dmo" with run1.dmo and run7.dmo beside it gives
// run8.dmo; without a dot ".dmo" is appended first.
CString NextNumberedFileName(const CString& fileName);
