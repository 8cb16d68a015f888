#pragma once
// The bar-state record of the main frame (the file "gbarstate.dat" and the named layouts
// "layout<n>.dat" in the user's folder): a version, the program's display values, the
// frame's dock state and the placements of the program windows. The writer writes
// version 24; the reader reads each part whose version gate the record passes.
#include <QByteArray>

#include "platform/afx/WinTypes.h"

class CArchive;

// A window placement as the record stores it (52 bytes).
struct CStoredPlacement {
  RECT window{0, 0, 0, 0};
  UINT flags = 0;
  POINT maxPosition{-1, -1};
  POINT minPosition{-1, -1};
  RECT normal{0, 0, 0, 0};
  UINT showCommand = 1;
};

// One window of the record: shown, minimised, maximised, active, its placement.
struct CStoredWindow {
  int shown = 0, minimised = 0, maximised = 0, active = 0;
  CStoredPlacement placement;
};

struct CBarStateRecord {
  static constexpr int kVersion = 24;
  // The dock state above this size is a damaged record.
  static constexpr int kMaxDockState = 1 << 20;

  int version = kVersion;
  int programValue = 0;
  UINT programFlags = 0;
  UINT editFlags = 0;
  QByteArray dockState;  // the frame's own dock state
  RECT preview{132, 412, 199, 939};
  int previewShown = 0;
  RECT readout{2, 250, 300, 450};
  int readoutShown = 0;
  CStoredWindow editFrame;
  UINT programFlags2 = 0;
  int viewState = 0, viewValue = 0, editValue = 0;
  CStoredWindow graphicsFrame;
  CStoredWindow companion;
  int graphicsTab = 0;
  int toolBoxShown = 0;
  RECT toolBox{0, 0, 0, 0};
  int innerBarShown = 0;
  RECT innerBar{855, 975, -2, 1282};
  int innerBarFloating = 0;
  POINT innerBarSize{0, 0};
  int statusWindowShown = 0;
  CStoredWindow statusWindow;

  // Throws the archive's exceptions; a damaged dock-state size too.
  void Write(CArchive& ar) const;
  void Read(CArchive& ar);
};
