#include "core/helpers/DialogFeatureLists.h"

#include <new>
#include <vector>

#include "core/command/command.h"
#include "core/helpers/GlobalMem.h"
#include "core/program/GraphicsServices.h"
#include "core/program/part_program.h"
#include "platform/ui/CDialog.h"

namespace {

// Graphics category of features.
constexpr int FEATURE_CATEGORY = 3;
// Room beyond the picked count, as the dialogs expect.
constexpr int SPARE_SLOTS = 4;

// The array get_dialog_features hands out: 512 pointer slots to start with.
GlobalMem& SharedFeatureArray() {
  static GlobalMem buffer(sizeof(CVTXcommand*), 512);
  return buffer;
}

bool HasList(CDialog* dialog, int id) { return dialog && dialog->HasDlgItem(id) != FALSE; }

// A dialog shows its list active while the list is enabled.
bool IsListActive(CDialog* dialog, int id) { return dialog->IsDlgItemEnabled(id) != FALSE; }

CFeatureListRecord* RecordAt(CDialog* dialog, int id, int index) {
  return reinterpret_cast<CFeatureListRecord*>(dialog->GetItemData(id, index));
}

int FindEntry(CDialog* dialog, int id, CVTXcommand* command) {
  const int n = dialog->GetListCount(id);
  for (int i = 0; i < n; ++i) {
    const CFeatureListRecord* r = RecordAt(dialog, id, i);
    if (r && r->Command == command) return i;
  }
  return -1;
}

void SelectFeatures(CVTXpart_program* program, CDialog* dialog, int id, int count, CVTXcommand** commands,
                    const int* checks, int redraw) {
  if (!dialog || !commands || count <= 0) return;
  int selected = 0;
  for (int k = 0; k < count; ++k) {
    CVTXcommand* c = commands[k];
    const int entry = c ? FindEntry(dialog, id, c) : -1;
    if (entry < 0) continue;
    if (program) {
      if (const DWORD element = c->get_id_element(0)) program->SelectGraphicsElement(static_cast<long>(element), redraw);
    }
    if (checks) RecordAt(dialog, id, entry)->CheckValue = checks[k];
    dialog->SetSel(id, entry, TRUE);
    ++selected;
  }
  if (selected && program) {
    if (auto relist = GraphicsServices().ListOrderedSelection) relist(program);
  }
}

// The features of the selected entries in picking order, headings left out.
int FromList(CDialog* dialog, int id, CVTXcommand** slots, int max, int* checks) {
  std::vector<int> order(static_cast<size_t>(dialog->GetSelCount(id)));
  const int n = dialog->GetSelectionOrder(id, static_cast<int>(order.size()), order.data());
  int count = 0;
  for (int i = 0; i < n && count < max; ++i) {
    const CFeatureListRecord* r = RecordAt(dialog, id, order[i]);
    if (!r || r->Heading) continue;
    if (checks) checks[count] = r->CheckValue;
    slots[count++] = r->Command;
  }
  return count;
}

// The commands of the graphics view's selected features, in picking order when the
// view keeps one. With `checks`, a command picked n-th takes the check value of the
// list's n-th selected entry.
int FromGraphics(CVTXpart_program* program, CDialog* dialog, int id, CVTXcommand*** out, int** checks) {
  const int selected = program ? program->CountSelectedElements(FEATURE_CATEGORY, 0) : 0;
  if (selected <= 0) return 0;
  const int max = selected + SPARE_SLOTS;
  auto* slots = static_cast<CVTXcommand**>(SharedFeatureArray().Request(static_cast<size_t>(max)));
  if (!slots) return 0;
  const int inOrder = program->IsOrderedSelectionEnabled();
  auto next = [program, inOrder](long after) {
    return inOrder ? program->GetNextOrderedSelection(after) : program->GetNextGraphicsSelection(after);
  };
  std::vector<int> listSelection;
  if (checks && *checks && inOrder && dialog) {
    listSelection.resize(static_cast<size_t>(dialog->GetSelCount(id)));
    listSelection.resize(static_cast<size_t>(
        dialog->GetSelItems(id, static_cast<int>(listSelection.size()), listSelection.data())));
  }
  int count = 0;
  for (long element = next(0); element && count < max; element = next(element)) {
    CVTXcommand* c = program->GetElementCommand(element);
    if (!c) continue;
    if (checks && *checks && static_cast<size_t>(count) < listSelection.size()) {
      const CFeatureListRecord* r = RecordAt(dialog, id, listSelection[static_cast<size_t>(count)]);
      (*checks)[count] = r ? r->CheckValue : 0;
    }
    slots[count++] = c;
  }
  *out = slots;
  return count;
}

int GetFeatures(CVTXpart_program* program, CDialog* dialog, int id, CVTXcommand*** out, int** checks) {
  if (!out) return 0;
  *out = nullptr;
  if (!dialog) return 0;
  int count = 0;
  if (HasList(dialog, id) && IsListActive(dialog, id)) {
    const int max = dialog->GetSelCount(id) + SPARE_SLOTS;
    auto* slots = static_cast<CVTXcommand**>(SharedFeatureArray().Request(static_cast<size_t>(max)));
    if (slots) {
      count = FromList(dialog, id, slots, max, checks ? *checks : nullptr);
      *out = slots;
    }
  } else {
    count = FromGraphics(program, dialog, id, out, checks);
  }
  if (count <= 0) *out = nullptr;
  return count;
}

}  // namespace

void set_dialog_features(CVTXpart_program* program, CDialog* dialog, int count, CVTXcommand** commands) {
  if (!dialog || !HasList(dialog, IDC_FEATURE_LIST)) return;
  SelectFeatures(program, dialog, IDC_FEATURE_LIST, count, commands, nullptr, 0);
}

void set_dialog_features_checklist(CVTXpart_program* program, CDialog* dialog, int count, CVTXcommand** commands,
                                   int* checks) {
  if (!dialog || !HasList(dialog, IDC_FEATURE_CHECKLIST)) return;
  SelectFeatures(program, dialog, IDC_FEATURE_CHECKLIST, count, commands, checks, 1);
}

int get_dialog_features(CVTXpart_program* program, CDialog* dialog, CVTXcommand*** out) {
  return GetFeatures(program, dialog, IDC_FEATURE_LIST, out, nullptr);
}

int get_dialog_features_checklist(CVTXpart_program* program, CDialog* dialog, CVTXcommand*** out, int** checks) {
  if (out) *out = nullptr;
  if (!dialog || !out) {
    if (checks) *checks = nullptr;
    return 0;
  }
  // Sized for whichever source answers.
  const int room = dialog->GetSelCount(IDC_FEATURE_CHECKLIST) +
                   (program ? program->CountSelectedElements(FEATURE_CATEGORY, 0) : 0) + SPARE_SLOTS;
  int* values = checks ? new (std::nothrow) int[static_cast<size_t>(room)]() : nullptr;
  const int count = GetFeatures(program, dialog, IDC_FEATURE_CHECKLIST, out, values ? &values : nullptr);
  if (count <= 0 || !checks) {
    delete[] values;
    values = nullptr;
  }
  if (checks) *checks = values;
  return count;
}

int get_dialog_dimensions(CDialog* dialog, CVTXcommand*** out) {
  if (!out) return 0;
  *out = nullptr;
  if (!dialog) return 0;
  const int selected = dialog->GetSelCount(IDC_DIMENSION_LIST);
  if (selected <= 0) return 0;
  std::vector<int> rows(static_cast<size_t>(selected));
  const int n = dialog->GetSelItems(IDC_DIMENSION_LIST, selected, rows.data());
  auto* dims = new (std::nothrow) CVTXcommand*[static_cast<size_t>(selected)]();
  if (!dims) return 0;
  for (int i = 0; i < n; ++i) dims[i] = reinterpret_cast<CVTXcommand*>(dialog->GetItemData(IDC_DIMENSION_LIST, rows[i]));
  *out = dims;
  return selected;
}

void set_dialog_dimensions(CDialog* dialog, int count, CVTXcommand** commands) {
  if (!dialog || !commands || count <= 0) return;
  const int n = dialog->GetListCount(IDC_DIMENSION_LIST);
  for (int i = 0; i < n; ++i) {
    auto* c = reinterpret_cast<CVTXcommand*>(dialog->GetItemData(IDC_DIMENSION_LIST, i));
    for (int k = 0; k < count; ++k)
      if (c && commands[k] == c) {
        dialog->SetSel(IDC_DIMENSION_LIST, i, TRUE);
        break;
      }
  }
}

void regen_select_order(CDialog*, int) {}
