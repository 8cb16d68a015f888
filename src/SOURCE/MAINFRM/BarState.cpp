#include "SOURCE/MAINFRM/BarState.h"

#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"

namespace {

void WriteRect(CArchive& ar, const RECT& r) { ar << static_cast<int>(r.left) << static_cast<int>(r.top) << static_cast<int>(r.right) << static_cast<int>(r.bottom); }
void ReadRect(CArchive& ar, RECT& r) {
  int v[4];
  for (int& x : v) ar >> x;
  r = RECT{v[0], v[1], v[2], v[3]};
}
void WritePoint(CArchive& ar, const POINT& p) { ar << static_cast<int>(p.x) << static_cast<int>(p.y); }
void ReadPoint(CArchive& ar, POINT& p) {
  int x = 0, y = 0;
  ar >> x >> y;
  p = POINT{x, y};
}
void WritePlacement(CArchive& ar, const CStoredPlacement& p) {
  WriteRect(ar, p.window);
  ar << p.flags;
  WritePoint(ar, p.maxPosition);
  WritePoint(ar, p.minPosition);
  WriteRect(ar, p.normal);
  ar << p.showCommand;
}
void ReadPlacement(CArchive& ar, CStoredPlacement& p) {
  ReadRect(ar, p.window);
  ar >> p.flags;
  ReadPoint(ar, p.maxPosition);
  ReadPoint(ar, p.minPosition);
  ReadRect(ar, p.normal);
  ar >> p.showCommand;
}

}  // namespace

void CBarStateRecord::Write(CArchive& ar) const {
  ar << kVersion << programValue << (programFlags & ~0x100000u) << (editFlags & ~0x100000u);
  // The dock state: its size and bytes.
  ar << static_cast<int>(dockState.size());
  ar.Write(dockState.constData(), static_cast<UINT>(dockState.size()));
  ar << 0 << 0 << 0;  // the docking edit window, the current-settings view, the guided bar: no state of their own
  ar << previewShown;
  WriteRect(ar, preview);
  ar << readoutShown;
  WriteRect(ar, readout);
  ar << editFrame.shown << editFrame.shown << editFrame.minimised << editFrame.maximised << editFrame.active;
  WritePlacement(ar, editFrame.placement);
  ar << (programFlags2 & ~0x100000u) << viewState << viewValue << editValue;
  ar << graphicsFrame.shown << graphicsFrame.minimised << graphicsFrame.maximised << graphicsFrame.active;
  WritePlacement(ar, graphicsFrame.placement);
  ar << companion.shown << companion.minimised << companion.maximised;
  WritePlacement(ar, companion.placement);
  ar << graphicsFrame.shown << graphicsFrame.minimised << graphicsFrame.maximised << graphicsFrame.active;
  WritePlacement(ar, graphicsFrame.placement);
  ar << graphicsTab;
  ar << toolBoxShown;
  WriteRect(ar, toolBox);
  ar << innerBarShown;
  WriteRect(ar, innerBar);
  ar << innerBarFloating;
  WritePoint(ar, innerBarSize);
  ar << statusWindowShown;
  if (statusWindowShown) {
    ar << statusWindow.minimised << statusWindow.maximised << statusWindow.active;
    WritePlacement(ar, statusWindow.placement);
  }
  ar << 0;  // the colour bar: no state of its own
}

void CBarStateRecord::Read(CArchive& ar) {
  ar >> version;
  if (version > 21) ar >> programValue;
  if (version > 6) ar >> programFlags >> editFlags;
  if (version > 0) {
    int size = 0;
    ar >> size;
    if (size < 0 || size > kMaxDockState) AfxThrowArchiveException(CArchiveException::badIndex);
    dockState.resize(size);
    if (ar.Read(dockState.data(), static_cast<UINT>(size)) != static_cast<UINT>(size))
      AfxThrowArchiveException(CArchiveException::endOfFile);
  }
  int ignored = 0;
  if (version > 1) ar >> ignored;
  if (version > 17) ar >> ignored;
  if (version > 20) ar >> ignored;
  ar >> previewShown;
  ReadRect(ar, preview);
  ar >> readoutShown;
  ReadRect(ar, readout);
  ar >> editFrame.shown >> editFrame.shown >> editFrame.minimised >> editFrame.maximised >> editFrame.active;
  ReadPlacement(ar, editFrame.placement);
  if (version > 2) ar >> programFlags2 >> viewState >> viewValue >> editValue;
  ar >> graphicsFrame.shown >> graphicsFrame.minimised >> graphicsFrame.maximised >> graphicsFrame.active;
  ReadPlacement(ar, graphicsFrame.placement);
  ar >> companion.shown >> companion.minimised >> companion.maximised;
  ReadPlacement(ar, companion.placement);
  if (version > 3) {
    ar >> graphicsFrame.shown >> graphicsFrame.minimised >> graphicsFrame.maximised >> graphicsFrame.active;
    ReadPlacement(ar, graphicsFrame.placement);
    if (version > 5) ar >> graphicsTab;
    ar >> toolBoxShown;
    ReadRect(ar, toolBox);
  }
  if (version > 4) {
    ar >> innerBarShown;
    ReadRect(ar, innerBar);
    if (version > 19) {
      ar >> innerBarFloating;
      ReadPoint(ar, innerBarSize);
    }
  }
  if (version > 18) {
    ar >> statusWindowShown;
    if (statusWindowShown) {
      ar >> statusWindow.minimised >> statusWindow.maximised >> statusWindow.active;
      ReadPlacement(ar, statusWindow.placement);
    }
  }
  if (version > 23) ar >> ignored;
}
