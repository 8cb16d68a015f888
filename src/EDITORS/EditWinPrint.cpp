// The program text on paper and in files: the page-header files with their keywords
// and pictures, pages that keep commands whole, RTF and PDF output.
#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTime>

#include <algorithm>
#include <cstdio>

#include "EDITORS/EWFontSet.h"
#include "EDITORS/EditWin.h"
#include "EDITORS/EditWindowColors.h"
#include "core/command/command.h"
#include "core/files/File_Header.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/ProgramPaths.h"
#include "core/program/part_program.h"
#include "platform/crt/WideCrt.h"

namespace {

constexpr int kTrace = 191;
constexpr int kMaxPicturesPerLine = 10;

CVTXFile_Header* HeaderOf(CVTXpart_program* p) {
  return p ? dynamic_cast<CVTXFile_Header*>(p->GetFirstCommand()) : nullptr;
}

bool IsWordChar(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9'); }

// Text written into RTF: braces and backslashes escaped, characters above 255 as
// "\u" with two fallback bytes; "~{", "~}" and "~\" stand for the raw character.
QByteArray RtfText(const CString& text) {
  QByteArray out;
  for (int i = 0; i < text.GetLength(); ++i) {
    const wchar_t c = text[i];
    if (c == L'~' && i + 1 < text.GetLength() && (text[i + 1] == L'{' || text[i + 1] == L'}' || text[i + 1] == L'\\')) {
      out += static_cast<char>(text[++i]);
      continue;
    }
    if (c == L'{' || c == L'}' || c == L'\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c > 255) {
      out += "\\u" + QByteArray::number(static_cast<int>(static_cast<int16_t>(c))) + "\\'3f\\'3f";
    } else if (c > 127 || c < 32) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\'%02x", static_cast<unsigned>(c));
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

// ---- header files ----

int CEditWin::ReadHeaderFile(const CString& name, std::vector<CString>* lines) {
  lines->clear();
  if (name.IsEmpty()) return 1;
  QStringList folders;
  if (m_program) folders << QString::fromWCharArray(m_program->Path.GetString());
  folders << QString::fromWCharArray(GetAppPath().GetString()) + QLatin1Char('/');
  for (const QString& folder : folders) {
    QFile file(folder + QString::fromWCharArray(name.GetString()));
    if (folder.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
    m_headerFolder = CString(folder.toStdWString().c_str());
    // Header lines are short; a line longer than a row is cut to the row.
    while (!file.atEnd() && lines->size() < 1000) {
      QString line = QString::fromUtf8(file.readLine(4096)).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
      if (line.isEmpty()) continue;
      lines->push_back(CString(line.left(kMaxLine).toStdWString().c_str()));
    }
    // "#BMP=path" becomes "#BMP<number>" once the picture is loaded.
    for (CString& l : *lines) {
      for (int at = l.Find(L"#BMP="); at >= 0; at = l.Find(L"#BMP=", at + 1)) {
        int end = at + 5;
        while (end < l.GetLength() && l[end] != L' ' && l[end] != L'\t') ++end;
        int number = 0;
        if (LoadBitmapPicture(l.Mid(at + 5, end - at - 5), &number)) {
          CString ref;
          ref.Format(L"#BMP%d", number);
          l = l.Left(at) + ref + l.Mid(end);
        }
      }
    }
    return 1;
  }
  return 0;
}

int CEditWin::LoadBitmapPicture(const CString& path, int* number) {
  *number = 0;
  QFile file(QString::fromWCharArray(path.GetString()));
  if (!file.open(QIODevice::ReadOnly) && m_program) {
    CString name = path;
    const int slash = std::max(name.ReverseFind(L'\\'), name.ReverseFind(L'/'));
    file.setFileName(QString::fromWCharArray((m_program->Path + name.Mid(slash + 1)).GetString()));
    file.open(QIODevice::ReadOnly);
  }
  if (!file.isOpen()) {
    if (!m_bitmapMissingShown) VTXMessageBox(m_program, 541u, MB_OK | MB_ICONEXCLAMATION);
    m_bitmapMissingShown = true;
    return 0;
  }
  const QByteArray header = file.read(14);
  if (header.size() < 14) {
    VTXMessageBox(m_program, 561u, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  if (header[0] != 'B' || header[1] != 'M') {
    VTXMessageBox(m_program, 543u, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  // The sizes the header claims are checked against the file before anything is
  // allocated for them.
  auto dword = [&](int at) {
    return static_cast<quint32>(static_cast<uchar>(header[at])) | static_cast<quint32>(static_cast<uchar>(header[at + 1])) << 8 |
           static_cast<quint32>(static_cast<uchar>(header[at + 2])) << 16 |
           static_cast<quint32>(static_cast<uchar>(header[at + 3])) << 24;
  };
  const qint64 fileSize = file.size();
  const quint32 bitsOffset = dword(10);
  if (bitsOffset < 14 + 12 || bitsOffset >= fileSize || fileSize > 256 * 1024 * 1024) {
    VTXMessageBox(m_program, 542u, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  // An uncompressed picture needs its rows in the file: refused when they are not there.
  const QByteArray info = file.read(26);
  if (info.size() >= 16) {
    auto at32 = [&](int i) {
      return static_cast<qint64>(static_cast<qint32>(static_cast<quint32>(static_cast<uchar>(info[i])) |
                                                     static_cast<quint32>(static_cast<uchar>(info[i + 1])) << 8 |
                                                     static_cast<quint32>(static_cast<uchar>(info[i + 2])) << 16 |
                                                     static_cast<quint32>(static_cast<uchar>(info[i + 3])) << 24));
    };
    const quint32 infoSize = static_cast<quint32>(at32(0));
    if (infoSize >= 40 && info.size() >= 20) {
      const qint64 width = at32(4), height = at32(8);
      const int bits = static_cast<uchar>(info[14]) | static_cast<uchar>(info[15]) << 8;
      const qint64 compression = at32(16);
      if (width <= 0 || width > 65535 || height == 0 || height > 65535 || height < -65535) {
        VTXMessageBox(m_program, 542u, MB_OK | MB_ICONEXCLAMATION);
        return 0;
      }
      const qint64 rowBytes = (width * bits + 31) / 32 * 4;
      const qint64 rows = height < 0 ? -height : height;
      if (compression == 0 && bitsOffset + rowBytes * rows > fileSize) {
        VTXMessageBox(m_program, 542u, MB_OK | MB_ICONEXCLAMATION);
        return 0;
      }
    }
  }
  file.seek(0);
  const QByteArray bytes = file.readAll();
  if (bytes.size() != fileSize) {
    VTXMessageBox(m_program, 542u, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  QImage image;
  if (!image.loadFromData(bytes, "BMP")) {
    VTXMessageBox(m_program, 542u, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  *number = m_fonts->AddBitmap(image);
  return *number ? 1 : 0;
}

int CEditWin::ExpandKeyword(CString* word, int* picture, int page, int output) {
  *picture = 0;
  const CString w = *word;
  CVTXFile_Header* header = HeaderOf(m_program);
  auto set = [&](const CString& value) { *word = value; };
  if (w == L"#DATE") set(CString(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat).toStdWString().c_str()));
  else if (w == L"#TIME") set(CString(QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat).toStdWString().c_str()));
  else if (w == L"#PAGE") {
    if (output == 2) set(L"~{~\\field ~{~\\*~\\fldinst PAGE~}~}");
    else if (output == 1) { CString v; v.Format(L"%d", page); set(v); }
    else set(L"1");
  } else if (w.GetLength() >= 3 && w.Left(3).CompareNoCase(L"#TR") == 0) {
    int n = _wtoi(w.Mid(3).GetString());
    if (n < 2) n = 1;
    for (CVTXcommand* c = m_program ? m_program->GetFirstCommand() : nullptr; c; c = c->GetNext())
      if (c->type() == kTrace && --n == 0) {
        CString name, value;
        int number = 0;
        delete c->get_data(static_cast<D_TYPES::D_TYPE>(2), 0, name, number);
        value = c->get_id(0, 0);
        set(value + L" : " + name);
        break;
      }
  } else if (w == L"#PARTN" && header) set(header->GetPartName());
  else if (w == L"#DRWN" && header) set(header->GetRevisionNumber());
  else if (w == L"#SERIALN" && header) set(header->GetSerialNumber());
  else if (w == L"#SEQUENCE" && header) { CString v; v.Format(L"%ld", static_cast<long>(header->GetStatsCount())); set(v); }
  else if (w == L"#ELAPSTIM") set(m_elapsed);
  else if (w == L"#FILENAME" && m_program) set(m_program->Path + m_program->Name + L"PRG");
  else if (w.GetLength() > 4 && w.Left(4) == L"#BMP") {
    *picture = _wtoi(w.Mid(4).GetString());
    return 1;
  }
  return 0;
}

CString CEditWin::ExpandLine(const CString& line, std::vector<std::pair<int, int>>* pictures, int page, int output) {
  CString out = line;
  if (pictures) pictures->clear();
  for (int i = 0; i < out.GetLength(); ++i) {
    if (out[i] != L'#') continue;
    int end = i + 1;
    while (end < out.GetLength() && IsWordChar(out[end])) ++end;
    if (end == i + 1) continue;
    CString word = out.Mid(i, end - i);
    int picture = 0;
    if (ExpandKeyword(&word, &picture, page, output)) {
      if (pictures && m_fonts->IsPicture(picture) && pictures->size() < kMaxPicturesPerLine) {
        pictures->emplace_back(i, picture);
        out = out.Left(i) + out.Mid(end);
        --i;
      } else {
        i = end - 1;
      }
      continue;
    }
    if (out.GetLength() - (end - i) + word.GetLength() >= kMaxLine) {
      i = end - 1;
      continue;
    }
    out = out.Left(i) + word + out.Mid(end);
    i += word.GetLength() - 1;
  }
  return out;
}

void CEditWin::ReadHeaderFiles() {
  ReadHeaderFile(L"logo.dat", &m_logoLines);
  ReadHeaderFile(L"elogo.dat", &m_endLogoLines);
  ReadHeaderFile(L"header.dat", &m_headerFileLines);
}

// ---- pages ----

int CEditWin::PageEnd(int start, int pageHeight, int used) const {
  const int last = Count() - 1;
  if (start >= last) return last;
  if (start < 0) return 0;
  int height = used, end = start;
  for (int i = start; i <= last; ++i) {
    const int h = m_rows[i]->height > 0 ? m_rows[i]->height : m_fonts->BaseHeight();
    if (height + h > pageHeight && i > start) break;
    height += h;
    end = i;
  }
  if (end >= last) return last;
  // A command that does not end on this page moves whole to the next one, unless it
  // started the page (then it is taller than a page).
  CVTXcommand* c = m_rows[end]->command;
  if (c && m_rows[end + 1]->command == c) {
    const int first = FirstLineOfCommand(end);
    if (first > start) return first - 1;
  }
  return std::max(end, start);
}

// ---- RTF ----

bool CEditWin::WriteRtf(const CString& path) {
  const QString name = QString::fromWCharArray(path.GetString());
  QFile file(name + QStringLiteral(".tmp"));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  ReadHeaderFiles();
  // The colour table: every colour the rows use, then white.
  std::vector<QColor> colours;
  auto colourIndex = [&](const QColor& c) {
    auto it = std::find(colours.begin(), colours.end(), c);
    if (it != colours.end()) return static_cast<int>(it - colours.begin());
    colours.push_back(c);
    return static_cast<int>(colours.size() - 1);
  };
  for (const auto& r : m_rows)
    for (int f = 0; f < r->FieldCount(); ++f) colourIndex(FieldTextColour(*r, r->fields[f]));
  const int pointHalf = static_cast<int>(m_fonts->PointSize() * 2.0);
  QByteArray out;
  out += "{\\rtf1\\ansi\\deff0\\deflang1033{\\fonttbl";
  for (int n = 0; n < 4; ++n)
    out += "{\\f" + QByteArray::number(n) + "\\fmodern " + QString::fromWCharArray(m_fonts->FaceName().GetString()).toUtf8() + ";}";
  out += "}\r\n{\\colortbl";
  for (const QColor& c : colours)
    out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
           QByteArray::number(c.blue()) + ";";
  out += "\\red255\\green255\\blue255;}\r\n{\\stylesheet";
  for (int s = 0; s < 4; ++s) {
    out += "{\\s" + QByteArray::number(s) + "\\sbasedon222";
    if (s & 1) out += "\\b";
    if (s & 2) out += "\\ul";
    out += ";}";
  }
  out += "}\r\n\\f0\\cb" + QByteArray::number(static_cast<int>(colours.size())) + "\\cf0\\fs" + QByteArray::number(pointHalf) +
         "\\margl360\\margr360\\margt360\\margb720 \\uc2\r\n";
  if (!m_headerFileLines.empty()) {
    out += "\\titlepg \\headery350 {\\header \\f0\\cf0\\fs" + QByteArray::number(pointHalf) + " ";
    for (const CString& l : m_headerFileLines) out += RtfText(ExpandLine(l, nullptr, 0, 2)) + "\\par\r\n";
    out += "}";
  }
  out += "{";
  auto lines = [&](const std::vector<CString>& block) {
    for (const CString& l : block) out += "\\f0\\cf0 " + RtfText(ExpandLine(l, nullptr, 0, 2)) + "\\par\r\n";
  };
  lines(m_logoLines);
  int font = -1, colour = -1;
  for (const auto& r : m_rows) {
    for (int f = 0; f < r->FieldCount(); ++f) {
      const CEditField& field = r->fields[f];
      const int end = std::min(r->fields[f + 1].start, r->Length());
      if (end <= field.start) continue;
      if (field.kind == 3 && field.style >= CEWFontSet::kFirstPicture) {
        if (const QImage* image = m_fonts->Bitmap(field.style)) out += RtfPicture(*image);
        continue;
      }
      // Font and colour switches only where they change: "\f" with the font number.
      const int fn = field.style & 3;
      const int cn = colourIndex(FieldTextColour(*r, field));
      if (fn != font) out += "\\f" + QByteArray::number(font = fn) + " ";
      if (cn != colour) out += "\\cf" + QByteArray::number(colour = cn) + " ";
      out += RtfText(r->text.Mid(field.start, end - field.start));
    }
    out += "\\par\r\n";
  }
  lines(m_endLogoLines);
  out += "}}\r\n";
  if (file.write(out) != out.size() || !file.flush()) {
    file.remove();
    return false;
  }
  file.close();
  QFile::remove(name);
  return file.rename(name);
}

QByteArray CEditWin::RtfPicture(const QImage& image) const {
  QByteArray png;
  {
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
  }
  const int twipsW = image.width() * 1440 / 96, twipsH = image.height() * 1440 / 96;
  QByteArray out = "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich" +
                   QByteArray::number(image.height()) + "\\picwgoal" + QByteArray::number(twipsW) + "\\pichgoal" +
                   QByteArray::number(twipsH) + "\r\n";
  const QByteArray hex = png.toHex();
  for (int i = 0; i < hex.size(); i += 256) out += hex.mid(i, 256) + "\r\n";
  return out + "}";
}

// ---- PDF ----

int CEditWin::WritePdf(const CString& path) {
  const QString name = QString::fromWCharArray(path.GetString());
  const QString temporary = name + QStringLiteral(".tmp");
  ReadHeaderFiles();
  int pages = 0;
  {
    QPdfWriter pdf(temporary);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(96);
    pdf.setPageMargins(QMarginsF(m_marginLeft * 25.4, m_marginTop * 25.4, m_marginRight * 25.4, m_marginBottom * 25.4),
                       QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&pdf)) return 0;
    const QRect page = painter.viewport();
    const int width = pdf.width(), height = pdf.height();
    (void)page;
    // The print geometry: the whole text, no scrolling, no selection, no caret.
    const int savedTop = m_topRow, savedOffset = m_topOffset, savedScroll = m_hScroll, savedSelection = m_selection;
    m_hScroll = 0;
    m_selection = 0;
    m_printing = true;
    const int base = m_fonts->BaseHeight();
    int start = 0;
    while (start < Count() || pages == 0) {
      if (pages > 0) pdf.newPage();
      ++pages;
      painter.fillRect(QRect(0, 0, width, height), Qt::white);
      int y = 0;
      painter.setPen(Qt::black);
      painter.setFont(*m_fonts->Font(0));
      for (const CString& l : m_headerFileLines) {
        y += base;
        painter.drawText(kLeftMargin, y - (base - m_fonts->Ascent(0)), QString::fromWCharArray(ExpandLine(l, nullptr, pages, 1).GetString()));
      }
      if (!m_headerFileLines.empty()) y += base / 2;
      if (Count() == 0) break;
      const int end = PageEnd(start, height, y);
      for (int i = start; i <= end; ++i) {
        CEditRow& row = *m_rows[i];
        if (row.height <= 0) row.height = LineHeight(i);
        SetRowAdvances(i);
        DrawRowFields(painter, row, i, kLeftMargin, y, row.height, width);
        y += row.height;
      }
      start = end + 1;
    }
    painter.end();
    m_printing = false;
    m_topRow = savedTop;
    m_topOffset = savedOffset;
    m_hScroll = savedScroll;
    m_selection = savedSelection;
  }
  QFile::remove(name);
  if (!QFile::rename(temporary, name)) return 0;
  return pages;
}
