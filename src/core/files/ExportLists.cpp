#include "core/files/ExportLists.h"

#include <memory>

#include "core/program/PostOutFile.h"

namespace {

struct Lists {
  std::vector<std::unique_ptr<TLL>> labels;
  std::vector<TLL*> labelView;
  std::vector<std::unique_ptr<TSL>> strings;  // the newest first
  std::vector<CString> procedures;
  int labelCounter = 1;
  int stringCounter = 1;
};

Lists& Of() {
  static Lists lists;
  return lists;
}

}  // namespace

void AddExportLabel(const void* key) {
  Lists& l = Of();
  if (!key) {
    l.labels.clear();
    l.labelView.clear();
    l.labelCounter = 1;
    return;
  }
  for (const auto& label : l.labels)
    if (label->Key == key) return;
  auto label = std::make_unique<TLL>();
  label->Key = key;
  label->Label.Format(L"L%d", l.labelCounter++);
  l.labelView.push_back(label.get());
  l.labels.push_back(std::move(label));
}

void WriteExportLabelLine(PostOutFile* output, const void* key) {
  for (const auto& label : Of().labels) {
    if (label->Key != key) continue;
    if (!label->Written && output) {
      output->CurrentLine += label->Label + L":\n";
      output->WriteLine();
      label->Written = 1;
    }
    return;
  }
}

int AddExportString(PostOutFile* output, const void* key, const CString& text) {
  Lists& l = Of();
  if (!key) {
    l.strings.clear();
    l.stringCounter = 1;
    AddExportLabel(nullptr);
    return 0;
  }
  WriteExportLabelLine(output, key);
  auto entry = std::make_unique<TSL>();
  entry->Key = key;
  entry->Text = text;
  entry->Number = l.stringCounter++;
  const int number = entry->Number;
  l.strings.insert(l.strings.begin(), std::move(entry));
  return number;
}

void AddRequiredProcedure(const CString& name) {
  for (const CString& known : Of().procedures)
    if (known.CompareNoCase(name) == 0) return;
  Of().procedures.push_back(name);
}

const std::vector<CString>& RequiredProcedures() { return Of().procedures; }
const std::vector<TLL*>& ExportLabels() { return Of().labelView; }
