#pragma once
// A command-text sink for tests: keeps the fields of every line written to it.
#include <vector>

#include "core/program/CommandTextSink.h"
#include "platform/afx/CString.h"

namespace command_tests {

struct TextField {
  CString text;
  int kind;
  int type;
  int index;
};

class RecordingTextSink : public CCommandTextSink {
 public:
  int NewCommand(CVTXcommand*) override {
    lines.emplace_back();
    return 1;
  }
  LONGLONG AddField(const wchar_t* text, int, int kind, void*, int type, int index) override {
    if (lines.empty()) lines.emplace_back();
    lines.back().push_back({CString(text), kind, type, index});
    return static_cast<LONGLONG>(lines.back().size());
  }
  int NewLine() override { return 1; }
  int EndCommand() override { return 1; }

  // The plain texts of a line joined, toggles as their chosen item number in brackets.
  CString Line(size_t i) const {
    CString out;
    if (i >= lines.size()) return out;
    for (const auto& f : lines[i]) {
      if (f.kind >= 5) {
        CString item;
        item.Format(L"[%d]", f.kind - 5);
        out += item;
      } else {
        out += f.text;
      }
    }
    return out;
  }
  std::vector<std::vector<TextField>> lines;
};

}  // namespace command_tests
