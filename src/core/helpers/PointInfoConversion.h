#pragma once
// Older programs kept the display settings of reported points in the feature or
// dimension itself; reading them turns each displayed point into a POINT INFO command.
#include "platform/afx/CArray.h"

class CVTXcommand;
class CVTXpart_program;
class CVTXPointInfo;

// The construction values of a POINT INFO command, in its constructor's order.
struct CPointInfoCommandValues {
  CVTXcommand* source = nullptr;
  int applied = 1, idFlag = 1, typeFlag = 1;
  int shown[4] = {};      // items 1 to 4
  int positions[4] = {};  // their lines, 1 to 4; 0 not shown
  int filterBits = 0, interval = 1, worstCount = 1;
  double threshold = 0.001;
  int headings = 1, graph = 0, unused = 0, icon = 1, verticalLines = 1, horizontalLines = 1;
};

// The POINT INFO command registers its construction here.
struct CPointInfoCommandServices {
  // A new POINT INFO command of the program (not linked), or null.
  // Empty: null. Provided by: the measured features.
  CVTXcommand* (*Create)(CVTXpart_program* program, const CPointInfoCommandValues& values) = nullptr;
  // The command's own point records (one per point of its source).
  // Empty: null. Provided by: the measured features.
  CArray<CVTXPointInfo*, CVTXPointInfo*>* (*Records)(CVTXcommand* pointInfo) = nullptr;
};
CPointInfoCommandServices& PointInfoCommandServices();

// For each point info of the command whose display flag is set, a POINT INFO command
// that labels that point alone is inserted after the command (after the one made for
// the point before), in record order.
void serialize_help_for_pointinfoarray(CVTXpart_program* program, CVTXcommand* command);
