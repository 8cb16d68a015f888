#pragma once
// The edit window's colour scheme: a text colour per kind of command (by type number)
// and state, the background, the selection and the tint of fields that take input.
#include <QColor>

class CEditWindowColors {
 public:
  CEditWindowColors();
  QColor Background() const { return m_background; }
  // The text colour of a command type; state 6 is a command owned by a script.
  QColor Text(int commandType, int state) const;
  QColor ErrorText() const { return QColor(220, 0, 0); }
  QColor SelectionBackground() const { return QColor(0, 0, 128); }
  QColor SelectionText() const { return Qt::white; }
  // A faint tint behind editable (1, 2, 4) and keyword (5 + n) fields.
  QColor FieldBackground(int kind) const;

 private:
  QColor m_background;
};

const CEditWindowColors& EditWindowColors();
