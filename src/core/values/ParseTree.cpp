#include "core/values/ParseTree.h"

namespace {

// Node types the text operations look at.
enum : unsigned { kHit = 48, kPointer = 84, kHitNoTail = 94, kDataReference = 107, kIdentifier = 116, kQuery = 87 };

bool IsDataOrHit(unsigned t) { return t == kHit || t == kHitNoTail || t == kDataReference; }

// Replaces the first occurrence (case kept) of `piece` in `text` by `by`.
void ReplaceFirst(CString& text, const CString& piece, const CString& by) {
  const int at = text.Find(piece);
  if (at < 0 || piece.IsEmpty()) return;
  text = text.Left(at) + by + text.Mid(at + piece.GetLength());
}

}  // namespace

CParseTree::~CParseTree() {
  // Long left chains (argument lists) are freed iteratively.
  while (left) {
    CParseTree* next = left->left;
    left->left = nullptr;
    delete left;
    left = next;
  }
  delete right;
}

CParseTree* CParseTree::Clone() const {
  auto* copy = new CParseTree(type, text);
  if (left) copy->left = left->Clone();
  if (right) copy->right = right->Clone();
  return copy;
}

bool CParseTree::RefersToId(const CString& id) const {
  bool found = false;
  if (type == kIdentifier && left && left->type == kQuery) {
    found = text.CompareNoCase(id) == 0;
  } else if (IsDataOrHit(type)) {
    CString refId, extension;
    SplitDataReference(text, refId, extension);
    found = refId.CompareNoCase(id) == 0;
  } else if (type == kPointer) {
    found = text.CompareNoCase(id) == 0;
  }
  const bool inLeft = left && left->RefersToId(id);
  const bool inRight = right && right->RefersToId(id);
  return found || inLeft || inRight;
}

bool CParseTree::ReplaceId(const CString& oldId, const CString& newId, CString& expression) const {
  bool found = false;
  if (type == kIdentifier && left && left->type == kQuery) {
    if (text.CompareNoCase(oldId) == 0) {
      found = true;
      if (!newId.IsEmpty()) ReplaceFirst(expression, text + L".QUERY", newId + L".QUERY");
    }
  } else if (IsDataOrHit(type)) {
    CString refId, extension;
    SplitDataReference(text, refId, extension);
    if (refId.CompareNoCase(oldId) == 0) {
      found = true;
      if (!newId.IsEmpty()) ReplaceFirst(expression, text, newId + L"." + extension);
    }
  } else if (type == kPointer) {
    if (text.CompareNoCase(oldId) == 0) {
      found = true;
      if (!newId.IsEmpty()) ReplaceFirst(expression, L"{" + text + L"}", L"{" + newId + L"}");
    }
  }
  const bool inLeft = left && left->ReplaceId(oldId, newId, expression);
  const bool inRight = right && right->ReplaceId(oldId, newId, expression);
  return found || inLeft || inRight;
}

void SplitDataReference(const CString& reference, CString& id, CString& extension) {
  id.Empty();
  extension.Empty();
  int depth = 0;
  for (int k = 0; k < reference.GetLength(); ++k) {
    const wchar_t c = reference[k];
    if (c == L'[') ++depth;
    else if (c == L']') --depth;
    else if (c == L'.' && depth == 0) {
      id = reference.Left(k);
      extension = reference.Mid(k + 1);
      return;
    }
  }
  id = reference;
}

namespace {

// The head of a path (up to the first "." or "[") and the separator after it (0 when none).
void SplitHead(const CString& path, CString& head, wchar_t& separator, CString& rest) {
  const int at = path.FindOneOf(L".[");
  if (at < 0) {
    head = path;
    separator = 0;
    rest.Empty();
    return;
  }
  head = path.Left(at);
  separator = path[at];
  rest = path.Mid(at + 1);
}

}  // namespace

bool MatchVariablePaths(const CString& first, const CString& second, int& a, int& b) {
  CString one = first, two = second;
  for (;;) {
    if (one.CompareNoCase(two) == 0) {
      a = 1;
      b = 1;
      return true;
    }
    CString h1, r1, h2, r2;
    wchar_t s1 = 0, s2 = 0;
    SplitHead(one, h1, s1, r1);
    SplitHead(two, h2, s2, r2);
    if (h1.CompareNoCase(h2) != 0) return false;
    if (!s1 && s2) {  // the second is a member or element of the first
      a = 0;
      b = 1;
      return true;
    }
    if (s1 && !s2) {  // the first is a member or element of the second
      a = 1;
      b = 1;
      return true;
    }
    if (!s1 && !s2) return false;
    if (s1 != s2) {
      a = 0;
      b = 0;
      return true;
    }
    one = r1;
    two = r2;
  }
}
