// Drawing the scene model into pictures: the view as the window shows it (for the
// clipboard) and the CAD model as the simulated vision camera sees it.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/Clipboard.h"
#include "suite/PLOTKIT/CGDispView.h"

namespace {

bool Finite(const CPoint3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

QColor ColorOf(COLORREF c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// A projection from model coordinates to picture pixels.
struct Projection {
  CTransform rotation;  // go_trans: model to view (x right, y up)
  CPoint3 centre;       // view coordinates shown at the picture's centre
  double scale;         // pixels per model unit
  double width, height;

  bool Map(const CPoint3& p, QPointF& out) const {
    const CPoint3 v = rotation.go_trans(p) - centre;
    // Pixel centres lie at half pixels: a line on a whole coordinate stays one pixel wide.
    out = QPointF(std::floor(width / 2.0 + v.x * scale) + 0.5, std::floor(height / 2.0 - v.y * scale) + 0.5);
    return std::isfinite(out.x()) && std::isfinite(out.y());
  }
};

void DrawElement(QPainter& painter, const GElement& e, const Projection& proj, const QColor& colour, bool text) {
  QPolygonF line;
  for (const CPoint3& p : e.Points) {
    QPointF q;
    if (proj.Map(p, q)) line << q;
  }
  if (line.isEmpty()) return;
  painter.setPen(QPen(colour, e.Hilit || e.Selected ? 2.0 : 1.0));
  if (!e.Text.IsEmpty() && !e.Callback) {
    // A label: its text at the anchor, its leader through the further points. Fonts
    // need the GUI application; without it a text is only its anchor.
    if (text) painter.drawText(line.front(), QString::fromWCharArray(e.Text.GetString(), e.Text.GetLength()));
    else painter.drawPoint(line.front());
    if (line.size() > 1) painter.drawPolyline(line);
    return;
  }
  if (line.size() == 1 || !e.Colors.empty()) {
    for (size_t i = 0; i < static_cast<size_t>(line.size()); ++i) {
      if (i < e.Colors.size()) painter.setPen(ColorOf(e.Colors[i]));
      painter.drawEllipse(line[static_cast<int>(i)], 1.5, 1.5);
    }
    return;
  }
  painter.drawPolyline(line);
}

void DrawScene(QImage& image, const CGDispData* data, const CGDispView& view, const Projection& proj) {
  if (!data) return;
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  const bool text = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
  const int viewId = data->GetViewID();
  for (const GElement* e : data->Elements(CGDispData::ALL_LISTS)) {
    if (e->Hidden || view.ListIsHidden(viewId, e->Params.List)) continue;
    COLORREF colour = e->Params.Color;
    view.GetListColor(e->Params.List, &colour);
    DrawElement(painter, *e, proj, ColorOf(colour), text);
  }
}

}  // namespace

void CGDispView::SetDefaultColors(COLORREF screen, COLORREF screen2, int gradient, COLORREF mouseOver,
                                  COLORREF highlight, COLORREF text, COLORREF grid, COLORREF fov) {
  m_background = screen;
  m_screen2 = screen2;
  m_gradient = gradient;
  m_mouseOverColor = mouseOver;
  m_highlightColor = highlight;
  m_textColor = text;
  m_gridColor = grid;
  m_fovColor = fov;
}

HBITMAP CGDispView::DrawToBitmap(int width) const {
  if (width <= 0 || m_width <= 0 || m_height <= 0) return nullptr;
  const double factor = static_cast<double>(width) / m_width;
  const int height = std::max(1, static_cast<int>(std::lround(m_height * factor)));
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return nullptr;
  image.fill(ColorOf(m_background));
  if (m_gradient) {
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, ColorOf(m_background));
    gradient.setColorAt(1, ColorOf(m_screen2));
    painter.fillRect(image.rect(), gradient);
  }
  Projection proj{m_viewRotation, m_offset, m_scale * factor, static_cast<double>(width),
                  static_cast<double>(height)};
  DrawScene(image, m_data, *this, proj);
  return BitmapFromImage(image);
}

int CGDispView::OutputToClipBoard(int bitmap, int) {
  if (!bitmap) return 0;
  HBITMAP picture = DrawToBitmap(m_captureWidth > 0 ? m_captureWidth : m_width);
  if (!picture) return 0;
  if (!OpenClipboard(nullptr)) {
    DeleteObject(picture);
    return 0;
  }
  EmptyClipboard();
  const BOOL taken = SetClipboardBitmap(picture);
  if (!taken) DeleteObject(picture);
  CloseClipboard();
  return taken ? 1 : 0;
}

HBITMAP CGDispView::CadCameraGetBitMap(const CPoint3& position, double a1, double a2, double a3, double field1,
                                       double field2, int width, int height, int level, COLORREF colour) const {
  if (width <= 0 || height <= 0 || !(field1 > 0.0) || !(field2 > 0.0)) return nullptr;
  if (!std::isfinite(a1) || !std::isfinite(a2) || !std::isfinite(a3) || !Finite(position)) return nullptr;
  // The camera looks down its own -Z; the angles turn it about X, then Y, then Z.
  CTransform camera;
  const double rad = std::numbers::pi / 180.0;
  camera.RotateAboutAxis(a3 * rad, 0);
  camera.RotateAboutAxis(a2 * rad, 2);
  camera.RotateAboutAxis(a1 * rad, 1);
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return nullptr;
  const int l = std::clamp(level, 0, 255);
  image.fill(QColor(l / 4, l / 4, l / 4));
  const CPoint3 centre = camera.go_trans(position);
  Projection proj{camera, centre, std::min(width / field1, height / field2), static_cast<double>(width),
                  static_cast<double>(height)};
  QColor material = ColorOf(m_colorCamera ? m_materialColor : 0xFFFFFF);
  const QColor lamp = ColorOf(colour);
  material.setRgb(material.red() * lamp.red() / 255, material.green() * lamp.green() / 255,
                  material.blue() * lamp.blue() / 255);
  if (!m_colorCamera) material = QColor(material.lightness(), material.lightness(), material.lightness());
  if (m_data) {
    QPainter painter(&image);
    for (const GElement* e : m_data->Elements(CGDispData::ALL_LISTS))
      if (!e->Hidden) DrawElement(painter, *e, proj, material, false);
  }
  return BitmapFromImage(image);
}
