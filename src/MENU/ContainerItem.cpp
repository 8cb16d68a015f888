#include "MENU/ContainerItem.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "MENU/ole_container.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"

namespace {

// The picture of an object: the file itself when it is a picture (kept small), else a
// card with its name.
std::vector<BYTE> PictureOf(const std::vector<BYTE>& data, const CString& name) {
  QImage image;
  if (!image.loadFromData(data.data(), static_cast<int>(data.size())) || image.isNull()) {
    image = QImage(160, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QColor(64, 64, 64));
    painter.drawRect(0, 0, image.width() - 1, image.height() - 1);
    painter.drawText(image.rect().adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     QString::fromStdWString(std::wstring(name.GetString())));
  } else if (image.width() > 320 || image.height() > 240) {
    image = image.scaled(320, 240, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return std::vector<BYTE>(png.begin(), png.end());
}

// A byte block: its count, then the bytes. Read in pieces, so that a damaged count
// ends at the end of the archive instead of allocating what it claims.
void StoreBlock(CArchive& ar, const std::vector<BYTE>& block) {
  ar << static_cast<DWORD>(block.size());
  if (!block.empty()) ar.Write(block.data(), static_cast<UINT>(block.size()));
}

void LoadBlock(CArchive& ar, std::vector<BYTE>& block) {
  DWORD count = 0;
  ar >> count;
  if (count > CContainerItem::kMaxObjectBytes) AfxThrowArchiveException(CArchiveException::badIndex);
  block.clear();
  constexpr DWORD kPiece = 1u << 16;
  while (block.size() < count) {
    const DWORD want = std::min<DWORD>(kPiece, count - static_cast<DWORD>(block.size()));
    const size_t at = block.size();
    block.resize(at + want);
    if (ar.Read(block.data() + at, want) != want) AfxThrowArchiveException(CArchiveException::endOfFile);
  }
}

}  // namespace

CContainerItem::CContainerItem(CVeltrixlDoc* document) : Document(document) {}

CContainerItem::~CContainerItem() = default;

bool CContainerItem::LoadFromFile(const CString& path) {
  std::ifstream in(path.ToUtf8(), std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0 || static_cast<unsigned long long>(size) > kMaxObjectBytes) return false;
  in.seekg(0);
  std::vector<BYTE> data(static_cast<size_t>(size));
  if (size && !in.read(reinterpret_cast<char*>(data.data()), size)) return false;
  Data = std::move(data);
  FileName = path;
  const int slash = std::max(FileName.ReverseFind(L'/'), FileName.ReverseFind(L'\\'));
  if (slash >= 0) FileName = FileName.Mid(slash + 1);
  Picture = PictureOf(Data, FileName);
  return true;
}

void CContainerItem::Serialize(CArchive& ar, int schema) {
  if (ar.IsStoring()) {
    ar << FileName;
    StoreBlock(ar, Data);
    StoreBlock(ar, Picture);
    ar << static_cast<LONG>(Rect.left) << static_cast<LONG>(Rect.top) << static_cast<LONG>(Rect.right)
       << static_cast<LONG>(Rect.bottom) << static_cast<LONG>(Indent);
    return;
  }
  ar >> FileName;
  LoadBlock(ar, Data);
  LoadBlock(ar, Picture);
  LONG l = 0, t = 0, r = 0, b = 0;
  ar >> l >> t >> r >> b;
  Rect = RECT{l, t, r, b};
  Indent = 0;
  if (schema >= 312) {
    LONG indent = 0;
    ar >> indent;
    Indent = std::max<LONG>(indent, 0);
  }
}

void CContainerItem::UpdateFromServerExtent() {
  QImage image;
  if (Picture.empty() || !image.loadFromData(Picture.data(), static_cast<int>(Picture.size()))) return;
  const LONG width = image.width() + 6, height = image.height() + 6;
  Rect.right = Rect.left + width;
  Rect.bottom = Rect.top + height;
}

RECT CContainerItem::GetObjectRect() const {
  return RECT{Rect.left + 3 + Indent, Rect.top + 3, Rect.right - 3, Rect.bottom - 3};
}
