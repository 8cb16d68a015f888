#include "EDITORS/EditWindowColors.h"

CEditWindowColors::CEditWindowColors() : m_background(Qt::white) {}

QColor CEditWindowColors::Text(int type, int state) const {
  if (state == 6) return QColor(128, 128, 128);
  if (type == 1 || type == 19 || (type >= 20 && type <= 49)) return QColor(128, 0, 128);  // alignments
  if (type == 52 || type == 12345) return QColor(0, 0, 0);                                // header, footer
  if (type >= 60 && type <= 69) return QColor(0, 112, 112);                              // probes and tips
  if (type >= 70 && type <= 99) return QColor(176, 96, 0);                                 // flow
  if (type == 170 || type == 171) return QColor(0, 128, 0);                               // comments
  if (type >= 200 && type <= 399) return QColor(0, 0, 208);                               // measured features
  if (type >= 500 && type <= 599) return QColor(0, 96, 192);                              // constructions
  if (type >= 600 && type <= 699) return QColor(0, 64, 160);                              // auto features
  if (type == 752 || type == 753) return QColor(96, 96, 96);                              // groups
  if (type >= 1000 && type <= 1999) return QColor(160, 0, 0);                             // dimensions
  if (type >= 100 && type <= 199) return QColor(64, 64, 64);                              // moves and modes
  return QColor(0, 0, 0);
}

QColor CEditWindowColors::FieldBackground(int kind) const {
  if (kind >= 5) return QColor(240, 244, 255);
  return QColor(255, 252, 232);
}

const CEditWindowColors& EditWindowColors() {
  static const CEditWindowColors colours;
  return colours;
}
