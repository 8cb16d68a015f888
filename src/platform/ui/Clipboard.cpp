#include "platform/ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

namespace {

struct ClipboardState {
  bool open = false;
  HWND owner = nullptr;
  HBITMAP bitmap = nullptr;  // owned: set here or made from the desktop's image
  std::vector<BYTE> metafile;
  bool hasMetafile = false;
};

ClipboardState& State() {
  static ClipboardState state;
  return state;
}

// The desktop's clipboard when a GUI application runs, else none.
QClipboard* Desktop() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

void DropBitmap(ClipboardState& s) {
  if (s.bitmap) DeleteObject(s.bitmap);
  s.bitmap = nullptr;
}

}  // namespace

BOOL OpenClipboard(HWND owner) {
  ClipboardState& s = State();
  if (s.open && s.owner != owner) return FALSE;
  s.open = true;
  s.owner = owner;
  return TRUE;
}

BOOL CloseClipboard() {
  ClipboardState& s = State();
  if (!s.open) return FALSE;
  s.open = false;
  s.owner = nullptr;
  return TRUE;
}

BOOL EmptyClipboard() {
  ClipboardState& s = State();
  if (!s.open) return FALSE;
  DropBitmap(s);
  s.metafile.clear();
  s.hasMetafile = false;
  if (QClipboard* desktop = Desktop()) desktop->clear();
  return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  const ClipboardState& s = State();
  if (format == CF_ENHMETAFILE) return s.hasMetafile;
  if (format != CF_BITMAP) return FALSE;
  if (s.bitmap) return TRUE;
  QClipboard* desktop = Desktop();
  return desktop && !desktop->image().isNull();
}

BOOL SetClipboardBitmap(HBITMAP bitmap) {
  ClipboardState& s = State();
  if (!s.open || !bitmap) return FALSE;
  DropBitmap(s);
  s.bitmap = bitmap;
  if (QClipboard* desktop = Desktop()) desktop->setImage(ImageOfBitmap(bitmap));
  return TRUE;
}

HBITMAP GetClipboardBitmap() {
  ClipboardState& s = State();
  if (!s.open) return nullptr;
  if (!s.bitmap)
    if (QClipboard* desktop = Desktop()) s.bitmap = BitmapFromImage(desktop->image());
  return s.bitmap;
}

BOOL SetClipboardEnhMetafile(const std::vector<BYTE>& data) {
  ClipboardState& s = State();
  if (!s.open) return FALSE;
  s.metafile = data;
  s.hasMetafile = true;
  return TRUE;
}

std::vector<BYTE> GetClipboardEnhMetafile() {
  const ClipboardState& s = State();
  return s.open && s.hasMetafile ? s.metafile : std::vector<BYTE>();
}
