#include "EDITORS/EWFontSet.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include <cmath>
#include <cstdlib>

#include "core/callbacks/ProfileWrites.h"
#include "core/helpers/MessageBox.h"
#include "platform/crt/WideCrt.h"
#include "core/helpers/ProfileSettings.h"

namespace {
const wchar_t kSection[] = L"EditWindow";
}

CEWFontSet::CEWFontSet(CVTXpart_program* program, const wchar_t* face, int pointSize, int charSet, int dpi)
    : m_program(program) {
  m_face = VTXGetProfileString(kSection, L"EWFontFaceName", L"NULL");
  if (m_face.IsEmpty() || m_face == L"NULL") m_face = face ? face : L"Courier New";
  m_pointSize = VTXGetProfileInt(kSection, L"EWFontPointSize", -1);
  if (m_pointSize < 0) m_pointSize = pointSize;
  const CString set = VTXGetProfileString(kSection, L"EWFontCharSet", L"");
  m_charSet = set.IsEmpty() ? charSet : _wtoi(set.GetString());
  m_pictures.reserve(10);
  CreateFonts(dpi);
}

CEWFontSet::~CEWFontSet() = default;

bool CEWFontSet::CreateFonts(int dpi) {
  m_dpi = dpi > 0 ? dpi : 96;
  const int pixels = static_cast<int>(std::floor(m_dpi * m_pointSize / 72.0 + 0.5));
  for (int n = 0; n < 4; ++n) {
    FontEntry& e = m_fonts[n];
    QFont font(QString::fromWCharArray(m_face.GetString()));
    // The configured face when it is fixed-pitch, else the system's fixed font.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    if (!QFontInfo(font).fixedPitch()) {
      const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
      font.setFamily(fixed.family());
    }
    font.setPixelSize(pixels > 0 ? pixels : 1);
    font.setWeight(QFont::Medium);
    font.setItalic(n & 2);
    e.font = font;
    e.widths.clear();
    const QFontMetrics m(font);
    e.ascent = m.ascent();
    e.leading = m.leading() > 0 ? m.leading() : 0;
    e.height = m.height() + e.leading;
    e.average = m.horizontalAdvance(QLatin1Char('M'));
    if (e.average < 1) e.average = 1;
    e.maximum = m.maxWidth() > 0 ? m.maxWidth() : e.average;
    if (e.ascent == 0) return false;
  }
  return true;
}

void CEWFontSet::SaveFont(const CString& face, int pointSize, int charSet) {
  m_face = face;
  m_pointSize = pointSize;
  m_charSet = charSet;
  VTXWriteProfileString(kSection, L"EWFontFaceName", face.GetString());
  VTXWriteProfileInt(kSection, L"EWFontPointSize", pointSize);
  CString set;
  set.Format(L"%d", charSet);
  VTXWriteProfileString(kSection, L"EWFontCharSet", set.GetString());
  CreateFonts(m_dpi);
}

const QFont* CEWFontSet::Font(int number) const { return number >= 0 ? &m_fonts[number & 3].font : nullptr; }

int CEWFontSet::FontCharWidth(int font, wchar_t ch) const {
  const FontEntry& e = m_fonts[font & 3];
  const char32_t key = static_cast<char32_t>(ch);
  auto it = e.widths.find(key);
  if (it != e.widths.end()) return it->second;
  const int w = QFontMetrics(e.font).horizontalAdvance(QChar(static_cast<char16_t>(ch)));
  e.widths.emplace(key, w);
  return w;
}

int CEWFontSet::CharWidth(int kind, int number, wchar_t ch) const {
  if (kind == 3 && number >= kFirstPicture) {
    const Picture* p = PictureAt(number);
    return p ? p->width : 0;
  }
  return FontCharWidth(number, ch);
}

int CEWFontSet::LineHeight(int kind, int number) const {
  if (kind == 3 && number >= kFirstPicture) {
    const Picture* p = PictureAt(number);
    return p ? p->height : 0;
  }
  return m_fonts[number & 3].height;
}

int CEWFontSet::Ascent(int number) const {
  if (number >= kFirstPicture) {
    const Picture* p = PictureAt(number);
    return p ? p->height : 0;
  }
  return m_fonts[number & 3].ascent;
}

const CEWFontSet::Picture* CEWFontSet::PictureAt(int number) const {
  const int slot = number - kFirstPicture;
  if (slot < 0 || slot >= static_cast<int>(m_pictures.size())) return nullptr;
  return m_pictures[slot].get();
}

int CEWFontSet::NewSlot() {
  for (size_t i = 0; i < m_pictures.size(); ++i)
    if (!m_pictures[i]) {
      m_pictures[i] = std::make_unique<Picture>();
      return static_cast<int>(i);
    }
  if (m_pictures.size() == m_pictures.capacity()) m_pictures.reserve(m_pictures.capacity() + 10);
  m_pictures.push_back(std::make_unique<Picture>());
  return static_cast<int>(m_pictures.size() - 1);
}

int CEWFontSet::AddBitmap(const QImage& image, int maxWidth, int maxHeight) {
  if (image.isNull()) return 0;
  // A picture narrower than it is tall is measured against the page turned.
  int widthLimit = maxWidth, heightLimit = maxHeight;
  if (image.width() < image.height()) std::swap(widthLimit, heightLimit);
  if (image.width() > widthLimit || image.height() > heightLimit) {
    VTXMessageBox(m_program, 547u, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  const int slot = NewSlot();
  Picture& p = *m_pictures[slot];
  p.bitmap = image;
  p.width = p.nominalWidth = image.width();
  p.height = p.nominalHeight = image.height();
  return kFirstPicture + slot;
}

int CEWFontSet::AddPlaceholder(int width, int height) {
  const int slot = NewSlot();
  Picture& p = *m_pictures[slot];
  p.width = p.nominalWidth = std::abs(width);
  p.height = p.nominalHeight = std::abs(height);
  return kFirstPicture + slot;
}

void CEWFontSet::ResizePlaceholder(int number, int width, int height) {
  if (!IsPlaceholder(number)) return;
  Picture& p = *m_pictures[number - kFirstPicture];
  p.width = p.nominalWidth = std::abs(width);
  p.height = p.nominalHeight = std::abs(height);
}

void CEWFontSet::RemovePicture(int number) {
  const int slot = number - kFirstPicture;
  if (slot < 0 || slot >= static_cast<int>(m_pictures.size())) return;
  m_pictures[slot].reset();
}

bool CEWFontSet::IsPicture(int number) const { return PictureAt(number) != nullptr; }
bool CEWFontSet::IsPlaceholder(int number) const {
  const Picture* p = PictureAt(number);
  return p && p->bitmap.isNull();
}
const QImage* CEWFontSet::Bitmap(int number) const {
  const Picture* p = PictureAt(number);
  return p && !p->bitmap.isNull() ? &p->bitmap : nullptr;
}
int CEWFontSet::PictureWidth(int number) const {
  const Picture* p = PictureAt(number);
  return p ? p->width : 0;
}
int CEWFontSet::PictureHeight(int number) const {
  const Picture* p = PictureAt(number);
  return p ? p->height : 0;
}
int CEWFontSet::PictureCount() const {
  int n = 0;
  for (const auto& p : m_pictures) n += p ? 1 : 0;
  return n;
}
