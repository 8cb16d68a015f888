#pragma once
// The notifications a control's widget sends the window that holds it (WM_COMMAND,
// WM_NOTIFY, WM_HSCROLL / WM_VSCROLL), as the real controls send them.
#include <functional>

#include "platform/afx/WinTypes.h"

class QObject;
class QWidget;

// Connects the widget's signals (for as long as `context` lives) so that they are sent
// to hParent as the notifications of control nID; controlHandle answers the control's
// window handle at the time of the notification.
void AfxConnectNotifications(QObject* context, QWidget* widget, HWND hParent, int nID,
                             std::function<HWND()> controlHandle);

// True while a signal of widget or of one of its children is being handled.
bool AfxIsEmittingInside(QWidget* widget);
