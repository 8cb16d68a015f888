#pragma once
// The contents of the main frame's three drop-down lists for a program: view sets,
// alignments and planes. Each entry is a text and its item data (the command, or
// null for the fixed first entries).
#include <vector>

#include "platform/afx/CString.h"

class CVTXcommand;

struct CMainFrameListEntry {
  CString Text;
  CVTXcommand* Command = nullptr;  // not owned
  bool operator==(const CMainFrameListEntry&) const = default;
};

struct CMainFrameLists {
  std::vector<CMainFrameListEntry> ViewSets;
  std::vector<CMainFrameListEntry> Alignments;  // starts with the fixed entry, which is selected
  std::vector<CMainFrameListEntry> Planes;      // starts with the fixed entry, which is selected
};
