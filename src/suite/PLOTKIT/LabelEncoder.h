#pragma once
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

// Codes of the pieces of an encoded label text: they tell the display which part of a
// label a text is (and how to lay it out).
enum ETextCode : int {
  ETC_ID = 6,
  ETC_GRAPH = 7,
  ETC_ITEM_LABEL = 10,
  ETC_POINT_NUMBER = 11,
  ETC_DEVIATION_VALUE = 18,
  ETC_DEVIATION = 25,
  ETC_FEATURE_TYPE = 28,
  ETC_MEAS_X = 29,
  ETC_MEAS_Y = 30,
  ETC_MEAS_Z = 31,
  ETC_MEAS_I = 32,
  ETC_MEAS_J = 33,
  ETC_MEAS_K = 34,
  ETC_COLOR_COUNT = 35,
  ETC_EMPTY = 37,
};

// An encoded label is a run of pieces, each introduced by ESC and a kind letter and
// closed by ESC ';': "S<code>:<text>" a text, "C<code>" a bare code, "K<rrggbb>" a
// colour (COLORREF order, hex). ESC characters inside texts are dropped.
void EncodeString(CString& out, const CString& text, ETextCode code);
void EncodeCode(CString& out, ETextCode code);
void EncodeColor(CString& out, DWORD colour);
