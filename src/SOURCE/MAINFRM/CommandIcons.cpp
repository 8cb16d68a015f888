#include "SOURCE/MAINFRM/CommandIcons.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "SOURCE/MAINFRM/FrameCommands.h"

namespace {

struct ThemeIcon {
  UINT command;
  const char* name;
};

// Commands with a standard meaning, by their name in the icon theme.
const ThemeIcon kThemeIcons[] = {
    {ID_FILE_NEW, "document-new"},          {ID_FILE_OPEN, "document-open"},
    {ID_FILE_SAVE, "document-save"},        {ID_FILE_SAVE_AS, "document-save-as"},
    {ID_FILE_PRINT, "document-print"},      {ID_FILE_PRINT_PREVIEW, "document-print-preview"},
    {ID_FILE_PRINT_SETUP, "document-page-setup"}, {ID_EDIT_CUT, "edit-cut"},
    {ID_EDIT_COPY, "edit-copy"},            {ID_EDIT_PASTE, "edit-paste"},
    {ID_EDIT_CLEAR, "edit-delete"},         {ID_EDIT_UNDO, "edit-undo"},
    {ID_EDIT_REDO, "edit-redo"},            {ID_EDIT_FIND, "edit-find"},
    {ID_EDIT_REPLACE, "edit-find-replace"}, {ID_EDIT_SELECT_ALL, "edit-select-all"},
    {ID_APP_ABOUT, "help-about"},           {ID_HELP_FINDER, "help-contents"},
    {ID_APP_EXIT, "application-exit"},      {ID_WINDOW_NEW, "window-new"},
    {ID_FILE_CLOSE_PROGRAM, "window-close"},
};

// The folders where the theme's pictures lie, the preferred size first.
QString ThemeFile(const char* name) {
  static const char* const kFolders[] = {"/usr/share/icons/Adwaita/24x24/legacy/",
                                         "/usr/share/icons/Adwaita/22x22/legacy/",
                                         "/usr/share/icons/Adwaita/16x16/legacy/"};
  for (const char* folder : kFolders) {
    const QString path = QString::fromLatin1(folder) + QString::fromLatin1(name) + QStringLiteral(".png");
    if (QFile::exists(path)) return path;
  }
  return QString();
}

// A 24-pixel glyph of a feature shape, in the colours of the measuring toolbars.
QIcon Glyph(UINT command) {
  QPixmap pixmap(24, 24);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink(0x1f, 0x4e, 0x8c);
  const QColor fill(0xa8, 0xc8, 0xee);
  p.setPen(QPen(ink, 1.6));
  p.setBrush(fill);
  switch (command) {
    case ID_MEASURE_POINT:
      p.drawEllipse(QPointF(12, 12), 3.5, 3.5);
      p.drawLine(QPointF(12, 3), QPointF(12, 7));
      p.drawLine(QPointF(12, 17), QPointF(12, 21));
      p.drawLine(QPointF(3, 12), QPointF(7, 12));
      p.drawLine(QPointF(17, 12), QPointF(21, 12));
      break;
    case ID_MEASURE_LINE:
      p.drawLine(QPointF(3, 19), QPointF(21, 5));
      p.drawEllipse(QPointF(3.5, 18.6), 1.8, 1.8);
      p.drawEllipse(QPointF(20.5, 5.4), 1.8, 1.8);
      break;
    case ID_MEASURE_PLANE: {
      const QPointF quad[] = {{2, 16}, {9, 7}, {22, 7}, {15, 16}};
      p.drawPolygon(quad, 4);
      break;
    }
    case ID_MEASURE_CIRCLE:
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(ink, 2.2));
      p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
      break;
    case ID_MEASURE_CONE: {
      QPainterPath path;
      path.moveTo(12, 3);
      path.lineTo(4, 18);
      path.arcTo(QRectF(4, 15, 16, 6), 180, 180);
      path.closeSubpath();
      p.drawPath(path);
      break;
    }
    case ID_MEASURE_CYLINDER:
      p.drawRect(QRectF(5, 6, 14, 13));
      p.drawEllipse(QRectF(5, 3, 14, 6));
      p.setBrush(Qt::NoBrush);
      p.drawArc(QRectF(5, 16, 14, 6), 180 * 16, 180 * 16);
      break;
    case ID_MEASURE_SPHERE: {
      QRadialGradient shade(QPointF(9, 9), 11);
      shade.setColorAt(0, Qt::white);
      shade.setColorAt(1, fill.darker(115));
      p.setBrush(shade);
      p.drawEllipse(QPointF(12, 12), 9, 9);
      break;
    }
    case ID_MEASURE_ROUND_SLOT:
      p.drawRoundedRect(QRectF(2, 8, 20, 8), 4, 4);
      break;
    case ID_MEASURE_SQUARE_SLOT:
      p.drawRect(QRectF(2, 8, 20, 8));
      break;
    case ID_MEASURE_SET:
      p.drawEllipse(QPointF(7, 8), 3, 3);
      p.drawEllipse(QPointF(17, 8), 3, 3);
      p.drawEllipse(QPointF(12, 17), 3, 3);
      break;
    case ID_MODE_DCC:
    case ID_MODE_MANUAL: {
      p.setBrush(command == ID_MODE_DCC ? QColor(0x3d, 0x9a, 0x50) : QColor(0xe0, 0x9b, 0x2d));
      p.drawRoundedRect(QRectF(2, 5, 20, 14), 3, 3);
      QFont font = p.font();
      font.setPixelSize(9);
      font.setBold(true);
      p.setFont(font);
      p.setPen(Qt::white);
      p.drawText(QRectF(2, 5, 20, 14), Qt::AlignCenter, command == ID_MODE_DCC ? QStringLiteral("DCC") : QStringLiteral("MAN"));
      break;
    }
    default:
      return QIcon();
  }
  return QIcon(pixmap);
}

}  // namespace

QIcon CommandIcon(UINT command) {
  static QHash<UINT, QIcon> cache;
  if (const auto it = cache.constFind(command); it != cache.constEnd()) return *it;
  QIcon icon;
  for (const ThemeIcon& t : kThemeIcons) {
    if (t.command != command) continue;
    const QString file = ThemeFile(t.name);
    if (!file.isEmpty()) icon = QIcon(file);
    break;
  }
  if (icon.isNull()) icon = Glyph(command);
  cache.insert(command, icon);
  return icon;
}
