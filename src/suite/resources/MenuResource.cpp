#include "suite/resources/MenuResource.h"

#include "platform/afx/StringHelpers.h"
#include "suite/resources/ResourceLibrary.h"

#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>

namespace {

constexpr int kMaxDepth = 16;
constexpr size_t kMaxItems = 4096;

bool ParseNumber(const std::string& s, unsigned long min, unsigned long max, unsigned long& value) {
  if (s.empty() || s.size() > 5) return false;
  value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned long>(c - '0');
  }
  return value >= min && value <= max;
}

// "\t" in a text is the key-text separator; "\\" a backslash.
std::wstring Unescape(const std::wstring& in) {
  std::wstring out;
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == L'\\' && i + 1 < in.size() && (in[i + 1] == L't' || in[i + 1] == L'\\')) {
      out += in[i + 1] == L't' ? L'\t' : L'\\';
      ++i;
    } else {
      out += in[i];
    }
  }
  return out;
}

}  // namespace

bool ParseMenuResources(const std::string& text, CMenuResourceTable& menus, std::string* error) {
  menus.clear();
  CMenuResourceTable result;
  std::vector<CMenuResourceItem>* current = nullptr;
  size_t start = 0;
  int lineNo = 0;
  auto fail = [&](const char* why) {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  while (start < text.size()) {
    size_t stop = text.find('\n', start);
    if (stop == std::string::npos) stop = text.size();
    std::string line = text.substr(start, stop - start);
    start = stop + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;

    if (line.compare(0, 6, "@menu\t") == 0) {
      unsigned long id = 0;
      if (!ParseNumber(line.substr(6), 0, 65535, id)) return fail("the menu number is not a number from 0 to 65535");
      auto [it, inserted] = result.emplace(static_cast<UINT>(id), std::vector<CMenuResourceItem>());
      if (!inserted) return fail("the menu is given twice");
      current = &it->second;
      continue;
    }
    if (!current) return fail("an item outside a menu");
    size_t depth = 0;
    while (depth < line.size() && line[depth] == '\t') ++depth;
    if (depth >= static_cast<size_t>(kMaxDepth)) return fail("the item lies too deep");
    const std::string body = line.substr(depth);
    if (body.empty()) return fail("an item without text");
    // A level may only open below a popup.
    const int maxDepth = current->empty() ? 0
                         : current->back().kind == CMenuResourceItem::popup ? current->back().depth + 1
                                                                             : current->back().depth;
    if (static_cast<int>(depth) > maxDepth) return fail("the item lies deeper than one below the popup above it");
    if (current->size() >= kMaxItems) return fail("the menu has too many items");
    CMenuResourceItem item;
    item.depth = static_cast<int>(depth);
    if (body == "-") {
      item.kind = CMenuResourceItem::separator;
    } else {
      const size_t tab = body.rfind('\t');
      if (tab == std::string::npos) {
        item.kind = CMenuResourceItem::popup;
        item.text = Unescape(AfxUtf8ToWide(body));
      } else {
        unsigned long command = 0;
        if (!ParseNumber(body.substr(tab + 1), 1, 65535, command))
          return fail("the command is not a number from 1 to 65535");
        item.command = static_cast<UINT>(command);
        item.text = Unescape(AfxUtf8ToWide(body.substr(0, tab)));
        if (item.text.empty()) return fail("an item without text");
      }
    }
    current->push_back(std::move(item));
  }
  menus = std::move(result);
  return true;
}

bool LoadResourceMenu(UINT id, std::vector<CMenuResourceItem>& items) {
  items.clear();
  static std::mutex mutex;
  static std::string loadedFrom;
  static CMenuResourceTable menus;
  static bool valid = false;
  std::lock_guard<std::mutex> lock(mutex);
  const std::string file = ResourceFolder() + "/menus.txt";
  if (file != loadedFrom) {
    loadedFrom = file;
    valid = false;
    std::ifstream in(file, std::ios::binary);
    if (in) {
      std::stringstream ss;
      ss << in.rdbuf();
      std::string error;
      valid = ParseMenuResources(ss.str(), menus, &error);
      if (!valid) std::fprintf(stderr, "%s: %s; the file's menus are not used\n", file.c_str(), error.c_str());
    }
  }
  if (!valid) return false;
  const auto it = menus.find(id);
  if (it == menus.end()) return false;
  items = it->second;
  return true;
}
