#pragma once
// The program's message box on the screen: the buttons of the style's low four bits
// with the program's own button words, the style's icon and default button, and a check
// box "do not ask again" (style bit 0x1000000) or "do not tell again" (0x2000000) whose
// tick comes back as that bit in the answer.
#include <utility>
#include <vector>

#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class QWidget;

// The buttons of a style, in order: answer and word. Unknown button sets are OK alone.
std::vector<std::pair<int, CString>> MessageBoxButtons(UINT type);
// The answer of the button chosen, with the check box's bit when it was ticked.
int MessageBoxAnswer(int button, bool ticked, UINT type);

// Shows the box modally over the parent; the answer as above.
int ShowProgramMessageBox(QWidget* parent, const CString& text, const CString& caption, UINT type);
