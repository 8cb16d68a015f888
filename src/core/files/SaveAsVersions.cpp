#include "core/files/SaveAsVersions.h"

#include <utility>

std::vector<CSaveAs> SaveAsChoices(int currentSchema, bool shortList, int lowest) {
  const std::pair<UINT, int> longList[] = {{1976, currentSchema}, {6777, 2515}, {5993, 2130}, {5992, 1215},
                                           {5989, 1005},          {5872, 733},  {5871, 634},  {5870, 534},
                                           {5869, 527},           {5868, 526}};
  const std::pair<UINT, int> shortOne[] = {{3611, currentSchema}, {3623, 634}};
  std::vector<CSaveAs> choices;
  auto add = [&](const auto& list) {
    for (const auto& [text, version] : list) choices.push_back({AfxLoadString(text), version});
  };
  if (shortList) add(shortOne);
  else add(longList);
  if (lowest != -1)
    for (size_t i = choices.size(); i-- > 0;)
      if (choices[i].Version < lowest) choices.erase(choices.begin() + static_cast<std::ptrdiff_t>(i));
  return choices;
}
