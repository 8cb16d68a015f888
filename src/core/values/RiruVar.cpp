#include "core/values/RiruVar.h"

#include <cstring>

#include "core/command/command.h"
#include "core/helpers/NumberFormat.h"
#include "core/helpers/search_UID.h"
#include "core/program/part_program.h"
#include "core/values/ParseTree.h"

namespace {

// Whether the program is still one of the open programs.
bool IsOpenProgram(const CVTXpart_program* program) {
  for (CVTXpart_program* p = global_part_program_start; p; p = p->NextProgram)
    if (p == program) return true;
  return false;
}

// The command of a feature reference when it still exists; never reads a deleted one.
CVTXcommand* LiveCommand(const CRiruVar& v) {
  if (v.type != CRiruVar::FEATURE || !v.cmd || !v.cmdProgram || !IsOpenProgram(v.cmdProgram)) return nullptr;
  return search_UID(v.cmdProgram, v.cmdUID) == v.cmd ? v.cmd : nullptr;
}

CString RealText(CVTXpart_program* program, double x) { return CString(dblstr(program, x)); }

}  // namespace

CRiruVar::~CRiruVar() { Clear(); }

void CRiruVar::Clear() {
  switch (type) {
    case ARRAY: delete array; break;
    case FUNCTION: delete func; break;
    case STRUCTURE: delete members; break;
    default: break;
  }
  array = nullptr;
  func = nullptr;
  members = nullptr;
  ref = nullptr;
  type = INTEGER;
  i = 0;
}

CRiruVar& CRiruVar::operator=(const CRiruVar& other) {
  if (this == &other) return *this;
  // The source may live inside this value's payload (an element of its own array).
  CRiruVar keep;
  const CRiruVar* src = &other;
  if (type == ARRAY || type == STRUCTURE || type == FUNCTION) {
    keep = other;
    src = &keep;
  }
  Clear();
  i = src->i;
  switch (src->type) {
    case REAL: d = src->d; break;
    case POINT: pt = src->pt; break;
    case STRING: str = src->str; break;
    case FEATURE:
      str = src->str;
      cmd = src->cmd;
      cmdUID = src->cmdUID;
      cmdProgram = src->cmdProgram;
      break;
    case ARRAY:
      array = new CRiruVarArray;
      if (src->array) array->CopyFrom(*src->array);
      break;
    case REFERENCE: ref = src->ref; break;
    case FUNCTION: func = src->func ? src->func->Clone() : nullptr; break;
    case STRUCTURE: members = src->members ? src->members->Clone() : new CBoundRiruVarTree; break;
    default: break;
  }
  type = src->type;
  keepText = src->keepText;
  return *this;
}

CRiruVar CRiruVar::Integer(int value) {
  CRiruVar v;
  v.i = value;
  return v;
}

CRiruVar CRiruVar::Real(double value) {
  CRiruVar v;
  v.type = REAL;
  v.d = value;
  return v;
}

CRiruVar CRiruVar::String(const CString& text) {
  CRiruVar v;
  v.type = STRING;
  v.str = text;
  return v;
}

CRiruVar CRiruVar::Point(const CPoint3& point) {
  CRiruVar v;
  v.type = POINT;
  v.pt = point;
  return v;
}

void CRiruVar::FormatValue(CVTXpart_program* program, CRiruVar source, int whole) {
  Clear();
  switch (source.type) {
    case INTEGER: str.Format(L"%d", source.i); break;
    case REAL: str = RealText(program, source.d); break;
    case POINT:
      str.Format(L"<%s, %s, %s>", static_cast<LPCWSTR>(RealText(program, source.pt.x)),
                 static_cast<LPCWSTR>(RealText(program, source.pt.y)),
                 static_cast<LPCWSTR>(RealText(program, source.pt.z)));
      break;
    case STRING: str = source.str; break;
    case FEATURE:
      // A deleted command is never read: its reference shows the ID it was made with.
      if (!source.cmd) str.Empty();
      else if (CVTXcommand* c = LiveCommand(source)) str = c->get_id(0, 0);
      else str = source.str;
      break;
    case ARRAY:
      if (whole == 1) {
        str = source.FormatList(program);
        break;
      }
      *this = source;
      if (array)
        for (INT_PTR k = 0; k < array->GetSize(); ++k) {
          CRiruVar text;
          text.FormatValue(program, array->GetAt(k), whole);
          array->SetAt(k, text);
        }
      return;
    case FUNCTION: str = L"<User Function>"; break;
    case STRUCTURE: str = source.members ? source.members->Format(program, whole) : CString(L"(  )"); break;
    default: break;
  }
  type = STRING;
}

CString CRiruVar::FormatList(CVTXpart_program* program) const {
  CString text = L"(";
  if (type == ARRAY && array)
    for (INT_PTR k = 0; k < array->GetSize(); ++k) {
      CRiruVar element;
      element.FormatValue(program, array->GetAt(k), 1);
      if (k > 0) text += L" ";
      text += element.str;
    }
  text += L")";
  return text;
}

int CRiruVar::SetFeatureReference(CVTXcommand* command) {
  Clear();
  if (!command) return 0;
  try {
    CString id = command->get_id(0, 0);
    str = id;
    cmd = command;
    cmdUID = command->get_UID();
    cmdProgram = command->GetOwner();
    type = FEATURE;
    return 1;
  } catch (...) {
    Clear();
    return 0;
  }
}

CVTXcommand* CRiruVar::GetReferencedCommand() {
  if (type != FEATURE) return nullptr;
  CVTXcommand* c = nullptr;
  try {
    c = LiveCommand(*this);
  } catch (...) {
    c = nullptr;
  }
  if (!c) {
    Clear();
    return nullptr;
  }
  return c;
}

void CRiruVar::SetUserFunction(const CParseTree* tree) {
  Clear();
  func = tree ? tree->Clone() : nullptr;
  type = FUNCTION;
}

// ---------------------------------------------------------------- variables

CBoundRiruVar::CBoundRiruVar(const CBoundRiruVar& other) : owner(other.owner), binding(other.binding) {
  var = other.var;
}

// ---------------------------------------------------------------- member table

CBoundRiruVarTree::~CBoundRiruVarTree() {
  for (int k = 0; k <= root_.count; ++k) Destroy(root_.links[k]);
  for (int k = 0; k < root_.count; ++k) delete root_.entries[k];
}

void CBoundRiruVarTree::Destroy(Node* node) {
  if (!node) return;
  for (int k = 0; k <= node->count; ++k) Destroy(node->links[k]);
  for (int k = 0; k < node->count; ++k) delete node->entries[k];
  delete node;
}

int CBoundRiruVarTree::CountOf(const Node* node) {
  if (!node) return 0;
  int n = node->count;
  for (int k = 0; k <= node->count; ++k) n += CountOf(node->links[k]);
  return n;
}

int CBoundRiruVarTree::GetCount() const { return CountOf(&root_); }

CBoundRiruVarTree::Node* CBoundRiruVarTree::InsertInto(Node* node, CBoundRiruVar* entry, CBoundRiruVar** middle) {
  int p = 0;
  while (p < node->count && node->entries[p]->binding.Compare(entry->binding) < 0) ++p;
  if (node->links[p]) {
    CBoundRiruVar* up = nullptr;
    Node* right = InsertInto(node->links[p], entry, &up);
    if (!right) return nullptr;
    std::memmove(&node->entries[p + 1], &node->entries[p], sizeof(node->entries[0]) * (node->count - p));
    std::memmove(&node->links[p + 2], &node->links[p + 1], sizeof(node->links[0]) * (node->count - p));
    node->entries[p] = up;
    node->links[p + 1] = right;
  } else {
    std::memmove(&node->entries[p + 1], &node->entries[p], sizeof(node->entries[0]) * (node->count - p));
    node->entries[p] = entry;
  }
  ++node->count;
  if (node->count <= kEntries) return nullptr;
  // Seven entries: 0-2 stay, 3 moves up, 4-6 go right.
  Node* right = new Node;
  for (int k = 0; k < 3; ++k) right->entries[k] = node->entries[4 + k];
  for (int k = 0; k < 4; ++k) right->links[k] = node->links[4 + k];
  right->count = 3;
  *middle = node->entries[3];
  for (int k = 3; k < kEntries + 1; ++k) node->entries[k] = nullptr;
  for (int k = 4; k < kEntries + 2; ++k) node->links[k] = nullptr;
  node->count = 3;
  return right;
}

int CBoundRiruVarTree::Insert(CBoundRiruVar* entry) {
  CBoundRiruVar* middle = nullptr;
  Node* right = InsertInto(&root_, entry, &middle);
  if (right) {
    // The root keeps its identity: its halves move down into a new left node.
    Node* left = new Node;
    for (int k = 0; k < 3; ++k) left->entries[k] = root_.entries[k];
    for (int k = 0; k < 4; ++k) left->links[k] = root_.links[k];
    left->count = 3;
    root_ = Node();
    root_.entries[0] = middle;
    root_.links[0] = left;
    root_.links[1] = right;
    root_.count = 1;
  }
  return 1;
}

CBoundRiruVar* CBoundRiruVarTree::Find(const CString& name) const {
  const Node* node = &root_;
  while (node) {
    int p = 0;
    while (p < node->count) {
      const int c = node->entries[p]->binding.Compare(name);
      if (c == 0) return node->entries[p];
      if (c > 0) break;
      ++p;
    }
    node = node->links[p];
  }
  return nullptr;
}

CBoundRiruVar* CBoundRiruVarTree::First() const {
  const Node* node = &root_;
  if (node->count == 0) return nullptr;
  while (node->links[0]) node = node->links[0];
  return node->entries[0];
}

CBoundRiruVar* CBoundRiruVarTree::Next(const CBoundRiruVar* entry) const {
  if (!entry) return nullptr;
  // The smallest name greater than the entry's, searched from the root (names are
  // unique: callers look a name up before they insert it).
  CBoundRiruVar* best = nullptr;
  const Node* node = &root_;
  while (node) {
    int p = 0;
    while (p < node->count && node->entries[p]->binding.Compare(entry->binding) <= 0) ++p;
    if (p < node->count) best = node->entries[p];
    node = node->links[p];
  }
  return best;
}

CBoundRiruVarTree* CBoundRiruVarTree::Clone() const {
  auto* copy = new CBoundRiruVarTree;
  for (CBoundRiruVar* e = First(); e; e = Next(e)) copy->Insert(new CBoundRiruVar(*e));
  return copy;
}

CString CBoundRiruVarTree::Format(CVTXpart_program* program, int whole) const {
  CString text = L"( ";
  for (CBoundRiruVar* e = First(); e; e = Next(e)) {
    CRiruVar value;
    value.FormatValue(program, e->var, whole);
    text += L"." + e->binding + L": " + value.str + L" ";
  }
  text += L" )";
  return text;
}
