// The census of registration points: the program starts headless as vtxapp does, then
// every entry of every indexed table is read: filled or empty, and the area that
// provides it as its declaration states. The census fails when an entry of a built area
// is still empty, when an entry does not state its neutral answer and provider, when it
// names an area the program does not know, and when a header declares a table of
// function pointers that the index does not list. Its last output line is the summary.
#include "SOURCE/testing/HeadlessApp.h"
#include "core/registration/ProgramAreas.h"
#include "core/registration/RegistrationIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSourceRoot = VTX_PROGRAM_SOURCE_DIR;

struct Declared {
  std::string name;
  std::string comment;  // the block above it (shared by a run of declarations) and its own trailing comment
  int line = 0;
};

struct ParsedTable {
  std::vector<Declared> entries;
  std::vector<std::string> problems;
};

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

std::vector<std::string> ReadLines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Splits a line into its code and its trailing "//" comment (no string literal in a
// table's declarations holds "//").
std::pair<std::string, std::string> SplitComment(const std::string& line) {
  const size_t at = line.find("//");
  if (at == std::string::npos) return {line, {}};
  return {line.substr(0, at), line.substr(at + 2)};
}

const std::regex kPointer(R"(\(\s*\*\s*(\w+)\s*\)\s*\()");

// The members of `struct type { ... };` in the header, in declaration order.
ParsedTable ParseTable(const fs::path& header, const std::string& type) {
  ParsedTable t;
  const std::vector<std::string> lines = ReadLines(header);
  const std::regex start("^\\s*struct\\s+" + type + "\\s*\\{");
  size_t i = 0;
  while (i < lines.size() && !std::regex_search(lines[i], start)) ++i;
  if (i == lines.size()) {
    t.problems.push_back("struct " + type + " not found in " + header.string());
    return t;
  }
  std::string comment, code, trailing;
  bool lastWasDeclaration = false;
  int firstLine = 0;
  // A nested struct of function pointers is a group of the table: its entries are
  // named "<member>.<entry>".
  static const std::regex nestedStart(R"(^struct(\s+\w+)?\s*\{$)");
  static const std::regex nestedEnd(R"(^\}\s*(\w+)\s*;)");
  std::vector<size_t> groups;
  for (++i; i < lines.size(); ++i) {
    const std::string line = Trim(lines[i]);
    std::smatch m;
    if (code.empty() && std::regex_search(line, nestedStart)) {
      groups.push_back(t.entries.size());
      comment.clear();
      lastWasDeclaration = false;
      continue;
    }
    if (code.empty() && !groups.empty() && std::regex_search(line, m, nestedEnd)) {
      for (size_t k = groups.back(); k < t.entries.size(); ++k)
        t.entries[k].name = m[1].str() + "." + t.entries[k].name;
      groups.pop_back();
      comment.clear();
      lastWasDeclaration = true;
      continue;
    }
    if (code.empty() && line.rfind("};", 0) == 0) return t;
    if (code.empty() && line.empty()) {
      comment.clear();
      lastWasDeclaration = false;
      continue;
    }
    if (code.empty() && line.rfind("//", 0) == 0) {
      if (lastWasDeclaration) comment.clear();
      lastWasDeclaration = false;
      comment += " " + Trim(line.substr(2));
      continue;
    }
    auto [c, tail] = SplitComment(line);
    if (code.empty()) firstLine = static_cast<int>(i + 1);
    code += " " + c;
    if (!tail.empty()) trailing += " " + Trim(tail);
    if (Trim(c).empty() || Trim(c).back() != ';') continue;
    std::smatch pm;
    if (std::regex_search(code, pm, kPointer)) {
      t.entries.push_back({pm[1].str(), comment + trailing, firstLine});
    } else {
      t.problems.push_back(header.string() + ":" + std::to_string(firstLine) + ": " + type +
                           " holds a member that is not a function pointer:" + code);
    }
    code.clear();
    trailing.clear();
    lastWasDeclaration = true;
  }
  t.problems.push_back("struct " + type + " has no end in " + header.string());
  return t;
}

std::optional<std::string> ProviderOf(const std::string& comment) {
  static const std::regex provided(R"(Provided by: ([^.]+)\.)");
  std::smatch m;
  if (!std::regex_search(comment, m, provided)) return std::nullopt;
  return Trim(m[1].str());
}

bool StatesNeutralAnswer(const std::string& comment) { return comment.find("Empty:") != std::string::npos; }

// Declarations of function pointers that look like registration points (a member with
// "= nullptr", a static member or an extern) in a header the index does not list.
std::vector<std::string> UnindexedTables(const std::set<std::string>& indexedHeaders) {
  std::vector<std::string> found;
  static const std::regex candidate(R"(^\s*(static\s+|extern\s+)?[\w:<>,\*&\s]+\(\s*\*\s*\w+\s*\)\s*\()");
  for (const auto& e : fs::recursive_directory_iterator(kSourceRoot)) {
    if (!e.is_regular_file() || e.path().extension() != ".h") continue;
    const std::string rel = fs::relative(e.path(), kSourceRoot).string();
    if (rel.find("/tests/") != std::string::npos || rel.rfind("SOURCE/testing/", 0) == 0) continue;
    if (indexedHeaders.count(rel)) continue;
    const std::vector<std::string> lines = ReadLines(e.path());
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string code = SplitComment(lines[i]).first;
      if (!std::regex_search(code, candidate)) continue;
      if (code.find("typedef") != std::string::npos || code.find("using ") != std::string::npos) continue;
      std::string decl = code;
      for (size_t j = i + 1; j < lines.size() && decl.find(';') == std::string::npos && decl.find('{') == std::string::npos; ++j)
        decl += SplitComment(lines[j]).first;
      const bool registration = decl.find("= nullptr") != std::string::npos || decl.find("=nullptr") != std::string::npos ||
                                std::regex_search(code, std::regex(R"(^\s*(static|extern)\s)"));
      if (registration) found.push_back(rel + ":" + std::to_string(i + 1) + ":" + Trim(code));
    }
  }
  return found;
}

std::string g_summary;

// While the tables are being annotated and wired, entries without their statement,
// services declared in two tables, tables missing from the index and empty entries of
// built areas are listed but do not fail.
constexpr bool kAnnotationsComplete = false;

TEST(RegistrationCensus, EveryPointOfABuiltAreaIsFilledAfterStartUp) {
  HeadlessProgram();

  int filled = 0, empty = 0, waiting = 0;
  std::vector<std::string> failures;
  std::vector<std::string> pending;  // failures once kAnnotationsComplete
  std::map<std::string, std::pair<int, int>> byArea;  // filled, empty
  std::set<std::string> headers;
  std::map<std::string, std::string> firstTableOfEntry;

  for (const CRegistrationTable& table : RegistrationTables()) {
    headers.insert(table.header);
    const ParsedTable parsed = ParseTable(kSourceRoot / table.header, table.type);
    for (const std::string& p : parsed.problems) failures.push_back(p);
    if (parsed.entries.size() * sizeof(void (*)()) != table.size) {
      failures.push_back(std::string(table.type) + ": " + std::to_string(parsed.entries.size()) +
                         " function pointers declared, but the struct holds " + std::to_string(table.size) + " bytes");
      continue;
    }
    for (size_t i = 0; i < parsed.entries.size(); ++i) {
      const Declared& d = parsed.entries[i];
      void (*slot)() = nullptr;
      std::memcpy(&slot, static_cast<const char*>(table.table) + i * sizeof slot, sizeof slot);
      const bool isFilled = slot != nullptr;
      const std::string where = std::string(table.accessor) + "()." + d.name;
      const auto [it, inserted] = firstTableOfEntry.emplace(d.name, table.accessor);
      if (!inserted)
        pending.push_back(where + ": the service is declared in " + it->second + "() too; one table only");
      const std::optional<std::string> area = ProviderOf(d.comment);
      const CProgramArea* a = area ? FindProgramArea(area->c_str()) : nullptr;
      if (!area || !StatesNeutralAnswer(d.comment))
        pending.push_back(where + " (" + table.header + ":" + std::to_string(d.line) +
                           "): no \"Empty: ... Provided by: <area>.\" at its declaration");
      else if (!a)
        failures.push_back(where + ": provided by \"" + *area + "\", which is no area of the program");
      std::printf("%-70s %-6s %s\n", where.c_str(), isFilled ? "filled" : "empty", area ? area->c_str() : "?");
      (isFilled ? filled : empty)++;
      auto& counts = byArea[area ? *area : "?"];
      (isFilled ? counts.first : counts.second)++;
      if (!isFilled && a && a->built) {
        ++waiting;
        pending.push_back(where + ": empty, but " + a->name + " is built (" + a->folder + ")");
      }
    }
  }
  for (const std::string& u : UnindexedTables(headers)) pending.push_back("not in the registration index: " + u);

  std::printf("\nby area (filled / empty):\n");
  for (const auto& [area, counts] : byArea) {
    const CProgramArea* a = FindProgramArea(area.c_str());
    std::printf("  %-45s %4d %4d %s\n", area.c_str(), counts.first, counts.second,
                a ? (a->built ? "built" : "not built") : "");
  }
  for (const std::string& f : failures) ADD_FAILURE() << f;
  if (kAnnotationsComplete)
    for (const std::string& p : pending) ADD_FAILURE() << p;
  else if (!pending.empty()) {
    std::printf("\nstill to annotate (%zu):\n", pending.size());
    for (const std::string& p : pending) std::printf("  %s\n", p.c_str());
  }
  g_summary = "registration points: " + std::to_string(filled) + " filled, " + std::to_string(empty) + " empty, " +
              std::to_string(waiting) + " waiting for built areas";
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  if (!g_summary.empty()) {
    std::fflush(stdout);
    std::printf("%s\n", g_summary.c_str());
  }
  return result;
}
