#pragma once
// Windows shown by widgets. A window (a dialog, a property page, a control) is bound
// to its widget by a peer, and its shown-window calls (EnableWindow, ShowWindow,
// SetWindowText, GetDlgItem ...) act on the widget from then on.
//
// Controls are found by id through their object names: a control's object name is
// its id symbol with the number appended after an underscore ("IDC_NAME_751",
// "IDOK_1", "IDCANCEL_2"). Widgets with other names (labels nobody addresses,
// layouts) have no id.
class QString;

#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CWnd;
class QObject;
class QWidget;

QString AfxQ(const CString& text);
CString AfxC(const QString& text);

// The widget bound to the window, null when none is (or it is gone).
QWidget* AfxGetWidget(const CWnd* pWnd);
// Binds pWnd (which must have a window handle) to widget; with `owned` the widget is
// deleted when the window is destroyed.
void AfxAttachWidget(CWnd* pWnd, QWidget* widget, bool owned);

// The control id an object name gives, 0 for none.
int AfxControlIdOf(const QObject* widget);
// The control with the id under root (not inside another window's widgets), or null.
QWidget* AfxFindControl(QWidget* root, int nID);
// Makes a child window of pParent (of the control's own class) for every control under
// pParent's widget and sends pParent the controls' notifications.
void AfxCreateControls(CWnd* pParent);

// Makes the widgets application when none exists (the program's start-up makes its
// own; tests and tools call this).
void AfxEnsureWidgetsApplication();
