#include "platform/ui/PicturePopup.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

#include "platform/ui/CDialog.h"

namespace {
QLabel* g_popup = nullptr;  // owned while shown
}

bool ShowPicturePopup(const CString& file) {
  AfxEnsureWidgetsApplication();
  QPixmap picture;
  if (!picture.load(QString::fromWCharArray(file.GetString()))) return false;
  ClosePicturePopup();
  g_popup = new QLabel;
  g_popup->setWindowFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
  g_popup->setPixmap(picture);
  g_popup->resize(picture.size());
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    g_popup->move(area.center() - QPoint(picture.width() / 2, picture.height() / 2));
  }
  g_popup->show();
  return true;
}

void ClosePicturePopup() {
  delete g_popup;
  g_popup = nullptr;
}

bool IsPicturePopupVisible() { return g_popup && g_popup->isVisible(); }
