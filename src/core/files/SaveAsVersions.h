#pragma once
// The file versions a part program can be saved in, as the save-as dialog offers them:
// the current one first, then the versions older releases read.
#include <vector>

#include "platform/afx/CString.h"

struct CSaveAs {
  CString Text;
  int Version = 0;  // a program-file schema number
};

// The long list (ten versions) or the short one (the current version and 634); with a
// lowest version other than -1 the versions below it are left out.
std::vector<CSaveAs> SaveAsChoices(int currentSchema, bool shortList, int lowest);
