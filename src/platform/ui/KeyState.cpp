#include "platform/ui/KeyState.h"

#include <QGuiApplication>

SHORT GetAsyncKeyState(int virtualKey) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 0;
  const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
  Qt::KeyboardModifier wanted = Qt::NoModifier;
  switch (virtualKey) {
    case VK_SHIFT: wanted = Qt::ShiftModifier; break;
    case VK_CONTROL: wanted = Qt::ControlModifier; break;
    case VK_MENU: wanted = Qt::AltModifier; break;
    default: return 0;
  }
  return held.testFlag(wanted) ? static_cast<SHORT>(0x8000) : 0;
}
