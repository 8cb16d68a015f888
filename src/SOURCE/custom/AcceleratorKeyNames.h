#pragma once
// The names of keys and modifiers in key texts ("Ctrl+Shift+F5"): one table of the
// keyboard's key codes and one of the modifiers, each row with its display name (a
// text of the resource library, else a fixed name) and whether the key may stand
// alone as an accelerator.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CMenu;

// The key text of the modifiers (FVIRTKEY, FCONTROL, FALT, FSHIFT) and the key: the
// modifier names in the order Ctrl, Alt, Shift, each followed by "+", then the key's
// name (a virtual key) or the key as one character. Answers whether a key of that
// kind may stand alone.
bool GetAcceleratorKeyText(BYTE modifiers, WORD key, CString& text);

// Puts the key text of each item's command behind the item's label (after a tab),
// in submenus too; the lookup answers false for a command without key (the item's old
// key text then stays).
void UpdateMenuAcceleratorTexts(CMenu& menu, bool (*lookup)(UINT command, CString& text));
