#include "suite/resources/StringTable.h"

#include "platform/afx/StringHelpers.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

bool ParseNumber(const std::string& s, unsigned long max, unsigned long& value) {
  if (s.empty() || s.size() > 10) return false;
  value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned long>(c - '0');
  }
  return value <= max;
}

int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// Replaces the escapes of the file format; false on an unknown or cut escape.
bool Unescape(const std::wstring& in, std::wstring& out) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != L'\\') {
      out += in[i];
      continue;
    }
    if (++i == in.size()) return false;
    switch (in[i]) {
      case L't': out += L'\t'; break;
      case L'n': out += L'\n'; break;
      case L'r': out += L'\r'; break;
      case L'1': out += L'\x01'; break;
      case L'\\': out += L'\\'; break;
      case L'u': {
        if (i + 4 >= in.size()) return false;
        unsigned code = 0;
        for (int k = 1; k <= 4; ++k) {
          const int d = HexDigit(in[i + k]);
          if (d < 0) return false;
          code = code * 16 + static_cast<unsigned>(d);
        }
        out += static_cast<wchar_t>(code);
        i += 4;
        break;
      }
      default:
        return false;
    }
  }
  return true;
}

void Report(const std::string& source, int line, const char* what) {
  std::fprintf(stderr, "%s:%d: %s; line skipped\n", source.c_str(), line, what);
}

}  // namespace

bool CStringTable::Load(const std::string& file) {
  m_strings.clear();
  m_language = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return false;
  Parse(ss.str(), file);
  return true;
}

void CStringTable::Parse(const std::string& text, const std::string& source) {
  size_t start = 0;
  int lineNo = 0;
  while (start < text.size()) {
    size_t stop = text.find('\n', start);
    if (stop == std::string::npos) stop = text.size();
    std::string line = text.substr(start, stop - start);
    start = stop + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;

    const size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      Report(source, lineNo, "no tab after the number");
      continue;
    }
    const std::string key = line.substr(0, tab);
    unsigned long number = 0;
    if (key == "@language") {
      if (ParseNumber(line.substr(tab + 1), 0x7FFFFFFF, number))
        m_language = static_cast<LONG>(number);
      else
        Report(source, lineNo, "the language is not a number");
      continue;
    }
    if (!ParseNumber(key, 65535, number)) {
      Report(source, lineNo, "the string number is not a number from 0 to 65535");
      continue;
    }
    std::wstring value;
    if (!Unescape(AfxUtf8ToWide(line.substr(tab + 1)), value)) {
      Report(source, lineNo, "unknown escape in the text");
      continue;
    }
    if (!m_strings.emplace(static_cast<UINT>(number), std::move(value)).second)
      Report(source, lineNo, "the string number appears twice");
  }
}

const std::wstring* CStringTable::Find(UINT nID) const {
  auto it = m_strings.find(nID);
  return it == m_strings.end() ? nullptr : &it->second;
}
