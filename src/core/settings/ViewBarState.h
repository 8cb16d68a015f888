#pragma once
// The saved state of a view bar (a docking bar hosting document views): hidden,
// maximised, where it was docked, the rectangle it returns to, its window placement
// and the sizing bar's three sizes. Read in every version (0 to 2), written as 2.
#include "platform/afx/WinTypes.h"

class CArchive;

struct CViewBarState {
  int hidden = 0;
  int maximised = 0;
  int dockedBefore = 0;
  int dockBarId = 0;
  RECT saved = {};
  // Window placement.
  int placementFlags = 0;
  POINT maxPosition = {};
  POINT minPosition = {};
  RECT normalPosition = {};
  int showCommand = 0;
  // Sizing bar sizes: horizontal, vertical, floating.
  SIZE horizontal = {};
  SIZE vertical = {};
  SIZE floating = {};

  void Serialize(CArchive& ar);
};
