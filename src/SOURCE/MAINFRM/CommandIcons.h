#pragma once
// The pictures of toolbar buttons and menu items: a picture of the desktop's icon theme
// for commands with a standard meaning (open, save, print, cut, copy, undo ...), a small
// drawn glyph for the measuring commands; a null icon for a command without picture.
#include <QIcon>

#include "platform/afx/WinTypes.h"

QIcon CommandIcon(UINT command);
