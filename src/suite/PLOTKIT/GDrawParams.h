#pragma once
// The draw parameters of one graphics element: who owns it, how it looks, where it goes.
#include "platform/afx/WinTypes.h"

struct GDrawParams {
  void* AppID = nullptr;   // the owner, handed back by GetElemAppID
  COLORREF Color = 0;
  int List = 0;            // display list
  int Width = 0;           // width word
  DWORD Flags = 0;         // bit 1: highlighted once when drawn
  int Kind = 0;            // element kind
  int Style = 0;           // element style
};
