#include "SOURCE/MAINFRM/CustStatusBar.h"

#include <QFont>
#include <QStatusBar>

#include "core/vocabulary/Vocabulary.h"

namespace {

CStatusPane Word(const CString& word, int width) { return {SBPS_NOBORDERS, width, word}; }
CStatusPane Value(int width) { return {SBPS_NORMAL, width, CString()}; }

// The word of the height axis in a polar readout, by working plane.
const CString& HeightWord(int plane) {
  switch (plane) {
    case 1: case 4: return S_ES_X;
    case 2: case 5: return S_ES_Y;
    default: return S_ES_Z;
  }
}

}  // namespace

std::vector<CStatusPane> StatusPaneLayout(const CStatusLayoutInput& in) {
  std::vector<CStatusPane> panes;
  const double m = in.large ? static_cast<int>(in.largeMultiplier * 1.3 * 1000) / 1000.0 : 1.0;
  auto scaled = [&](int width) { return static_cast<int>(m * width); };
  panes.push_back({SBPS_NOBORDERS | SBPS_STRETCH, 1, CString()});
  panes.push_back(in.progressMode ? Value(in.large ? scaled(50) : 100) : CStatusPane{SBPS_NOBORDERS, 0, CString()});
  const int wordWidth = scaled(in.polar ? 22 : 7);
  panes.push_back(Word(in.polar ? S_ES_PR : S_ES_X, wordWidth));
  panes.push_back(Value(scaled(50)));
  panes.push_back(Word(in.polar ? S_ES_PA : S_ES_Y, wordWidth));
  panes.push_back(Value(scaled(50)));
  panes.push_back(Word(in.polar ? HeightWord(in.workingPlane) : S_ES_Z, scaled(7)));
  panes.push_back(Value(scaled(50)));
  if (in.large) {
    panes.push_back(Word(S_ES_SD, scaled(18)));
    panes.push_back(Value(scaled(45)));
    return panes;
  }
  if (in.rotaryTable) {
    panes.push_back(Word(S_ES_W, 9));
    panes.push_back(Value(50));
  }
  if (in.wrist) {
    panes.push_back(Word(S_ES_A, 7));
    panes.push_back(Value(50));
    panes.push_back(Word(S_ES_B, 7));
    panes.push_back(Value(50));
    if (in.thirdWristAxis) {
      panes.push_back(Word(S_ES_C, 7));
      panes.push_back(Value(50));
    }
  }
  panes.push_back(Word(S_ES_SD, 18));
  panes.push_back(Value(45));
  panes.push_back(Value(35));
  panes.push_back(Value(30));
  if (in.editWindowVisible) panes.push_back(Value(in.editPaneWidth > 0 ? in.editPaneWidth : 60));
  return panes;
}

void CCustStatusBar::ApplyLayout(const std::vector<CStatusPane>& panes) {
  const int count = static_cast<int>(panes.size());
  std::vector<CString> kept;
  for (int i = 0; i < GetCount(); ++i) kept.push_back(GetPaneText(i));
  if (GetCount() != count) {
    std::vector<UINT> ids(static_cast<size_t>(count), ID_SEPARATOR);
    SetIndicators(ids.data(), count);
  }
  for (int i = 0; i < count; ++i) {
    SetPaneInfo(i, ID_SEPARATOR, panes[i].style, panes[i].width);
    if (!panes[i].word.IsEmpty()) SetPaneText(i, panes[i].word);
    else if (static_cast<size_t>(i) < kept.size()) SetPaneText(i, kept[i]);
  }
}

void CCustStatusBar::SetLargeFont(bool large, double multiplier) {
  QFont font;
  if (large && multiplier > 0) font.setPointSizeF(font.pointSizeF() * multiplier);
  Window()->setFont(font);
}
