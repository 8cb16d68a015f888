#include "platform/registry/RegistryText.h"

#include "platform/registry/Registry.h"

#include <cstdio>
#include <cstring>

namespace {

const char kHeader[] = "VTXREG 1";
const size_t kWchar = sizeof(wchar_t);

bool IsScalarValue(uint32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 sequence at pos; false on a malformed one.
bool NextUtf8(const std::string& s, size_t& pos, uint32_t& c) {
  const unsigned char b = static_cast<unsigned char>(s[pos]);
  int extra = 0;
  if (b < 0x80) {
    c = b;
  } else if ((b & 0xE0) == 0xC0) {
    c = b & 0x1F;
    extra = 1;
  } else if ((b & 0xF0) == 0xE0) {
    c = b & 0x0F;
    extra = 2;
  } else if ((b & 0xF8) == 0xF0) {
    c = b & 0x07;
    extra = 3;
  } else {
    return false;
  }
  if (pos + extra >= s.size()) return false;
  for (int i = 1; i <= extra; ++i) {
    const unsigned char t = static_cast<unsigned char>(s[pos + i]);
    if ((t & 0xC0) != 0x80) return false;
    c = (c << 6) | (t & 0x3F);
  }
  static const uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (c < kMin[extra] || !IsScalarValue(c)) return false;
  pos += extra + 1;
  return true;
}

// Lower-case hexadecimal, exactly `digits` digits (at least 1: enough for the value).
void AppendHex(std::string& out, unsigned long long v, int digits) {
  static const char kDigits[] = "0123456789abcdef";
  char buf[16];
  int n = 0;
  do {
    buf[n++] = kDigits[v & 0xF];
    v >>= 4;
  } while ((v != 0 || n < digits) && n < 16);
  while (n > 0) out += buf[--n];
}

// Quoted name or text.
void AppendQuoted(std::string& out, const wchar_t* s, size_t n) {
  out += '"';
  for (size_t i = 0; i < n; ++i) {
    const uint32_t c = static_cast<uint32_t>(s[i]);
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          out += "\\x";
          AppendHex(out, c, 2);
        } else if (!IsScalarValue(c)) {
          out += "\\U";
          AppendHex(out, c, 8);
        } else {
          AppendUtf8(out, c);
        }
    }
  }
  out += '"';
}

void AppendPathComponent(std::string& out, const std::wstring& name) {
  for (wchar_t wc : name) {
    const uint32_t c = static_cast<uint32_t>(wc);
    // A backslash inside a name (only a file can give one) is escaped, or it would split the
    // key when the file is read again.
    if (c < 0x20 || c == 0x7F || c == '%' || c == '[' || c == ']' || c == '\\') {
      out += '%';
      AppendHex(out, c, 2);
    } else if (!IsScalarValue(c)) {
      out += "%U";
      AppendHex(out, c, 8);
    } else {
      AppendUtf8(out, c);
    }
  }
}

void AppendBytes(std::string& out, const std::vector<BYTE>& data) {
  for (size_t i = 0; i < data.size(); ++i) {
    if (i) out += ',';
    AppendHex(out, data[i], 2);
  }
}

unsigned long long LittleEndian(const std::vector<BYTE>& data) {
  unsigned long long v = 0;
  for (size_t i = data.size(); i-- > 0;) v = (v << 8) | data[i];
  return v;
}

void AppendValue(std::string& out, const CRegistryValue& v) {
  AppendQuoted(out, v.name.data(), v.name.size());
  out += '=';
  const size_t n = v.data.size();
  const bool text = (v.type == REG_SZ || v.type == REG_EXPAND_SZ) && n >= kWchar && n % kWchar == 0;
  wchar_t last = 0;
  if (text) std::memcpy(&last, v.data.data() + n - kWchar, kWchar);
  if (text && last == 0) {
    std::wstring s(n / kWchar - 1, L'\0');
    std::memcpy(s.data(), v.data.data(), n - kWchar);
    out += v.type == REG_SZ ? "sz:" : "expand_sz:";
    AppendQuoted(out, s.data(), s.size());
  } else if (v.type == REG_DWORD && n == 4) {
    out += "dword:";
    AppendHex(out, LittleEndian(v.data), 8);
  } else if (v.type == REG_QWORD && n == 8) {
    out += "qword:";
    AppendHex(out, LittleEndian(v.data), 16);
  } else if (v.type == REG_BINARY) {
    out += "hex:";
    AppendBytes(out, v.data);
  } else {
    out += "hex(";
    AppendHex(out, v.type, 1);
    out += "):";
    AppendBytes(out, v.data);
  }
  out += '\n';
}

void AppendKey(std::string& out, const CRegistryKeyNode& key, std::string& path) {
  for (const auto& [name, child] : key.subkeys) {
    const size_t mark = path.size();
    if (!path.empty()) path += '\\';
    AppendPathComponent(path, child->name);
    out += '[';
    out += path;
    out += "]\n";
    for (const auto& v : child->values) AppendValue(out, v);
    AppendKey(out, *child, path);
    path.resize(mark);
  }
}

// Reading.

struct Cursor {
  const std::string& line;
  size_t pos = 0;
  std::string error;
  bool Fail(const char* what) {
    if (error.empty()) error = what;
    return false;
  }
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads exactly `digits` hex digits.
bool ReadHex(const std::string& s, size_t& pos, int digits, uint32_t& v) {
  if (pos + digits > s.size()) return false;
  v = 0;
  for (int i = 0; i < digits; ++i) {
    const int d = HexDigit(s[pos + i]);
    if (d < 0) return false;
    v = (v << 4) | static_cast<uint32_t>(d);
  }
  pos += digits;
  return true;
}

bool ReadQuoted(Cursor& c, std::wstring& out) {
  const std::string& s = c.line;
  if (c.pos >= s.size() || s[c.pos] != '"') return c.Fail("a quoted text was expected");
  ++c.pos;
  out.clear();
  while (c.pos < s.size()) {
    const char ch = s[c.pos];
    if (ch == '"') {
      ++c.pos;
      return true;
    }
    if (ch != '\\') {
      uint32_t u = 0;
      if (!NextUtf8(s, c.pos, u)) return c.Fail("the text is not valid UTF-8");
      out += static_cast<wchar_t>(u);
      continue;
    }
    if (c.pos + 1 >= s.size()) break;
    const char e = s[c.pos + 1];
    c.pos += 2;
    uint32_t u = 0;
    switch (e) {
      case '\\': out += L'\\'; break;
      case '"': out += L'"'; break;
      case 'n': out += L'\n'; break;
      case 'r': out += L'\r'; break;
      case 't': out += L'\t'; break;
      case 'x':
        if (!ReadHex(s, c.pos, 2, u)) return c.Fail("bad \\x escape");
        out += static_cast<wchar_t>(u);
        break;
      case 'U':
        if (!ReadHex(s, c.pos, 8, u)) return c.Fail("bad \\U escape");
        out += static_cast<wchar_t>(u);
        break;
      default:
        return c.Fail("unknown escape");
    }
  }
  return c.Fail("the text has no closing quote");
}

bool ReadNumber(Cursor& c, int digits, std::vector<BYTE>& data) {
  const std::string& s = c.line;
  if (s.size() - c.pos != static_cast<size_t>(digits)) return c.Fail("a number has the wrong length");
  unsigned long long v = 0;
  for (int i = 0; i < digits; ++i) {
    const int d = HexDigit(s[c.pos + i]);
    if (d < 0) return c.Fail("a number has a character that is not hexadecimal");
    v = (v << 4) | static_cast<unsigned>(d);
  }
  c.pos = s.size();
  data.resize(digits / 2);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<BYTE>(v >> (8 * i));
  return true;
}

bool ReadBytes(Cursor& c, std::vector<BYTE>& data) {
  const std::string& s = c.line;
  data.clear();
  while (c.pos < s.size()) {
    uint32_t b = 0;
    if (!ReadHex(s, c.pos, 2, b)) return c.Fail("bad byte in hex data");
    data.push_back(static_cast<BYTE>(b));
    if (c.pos == s.size()) break;
    if (s[c.pos] != ',' || c.pos + 1 == s.size()) return c.Fail("bytes must be separated by commas");
    ++c.pos;
  }
  return true;
}

void TextData(const std::wstring& text, std::vector<BYTE>& data) {
  data.resize((text.size() + 1) * kWchar);
  std::memcpy(data.data(), text.c_str(), data.size());
}

bool ReadValue(Cursor& c, CRegistryValue& v) {
  if (!ReadQuoted(c, v.name)) return false;
  const std::string& s = c.line;
  if (c.pos >= s.size() || s[c.pos] != '=') return c.Fail("'=' was expected after the value name");
  ++c.pos;
  const size_t colon = s.find(':', c.pos);
  if (colon == std::string::npos) return c.Fail("the value has no type");
  const std::string type = s.substr(c.pos, colon - c.pos);
  c.pos = colon + 1;
  std::wstring text;
  if (type == "sz" || type == "expand_sz") {
    v.type = type == "sz" ? REG_SZ : REG_EXPAND_SZ;
    if (!ReadQuoted(c, text)) return false;
    if (c.pos != s.size()) return c.Fail("text after the closing quote");
    TextData(text, v.data);
    return true;
  }
  if (type == "dword") {
    v.type = REG_DWORD;
    return ReadNumber(c, 8, v.data);
  }
  if (type == "qword") {
    v.type = REG_QWORD;
    return ReadNumber(c, 16, v.data);
  }
  if (type == "hex") {
    v.type = REG_BINARY;
    return ReadBytes(c, v.data);
  }
  if (type.size() > 5 && type.size() <= 13 && type.compare(0, 4, "hex(") == 0 && type.back() == ')') {
    unsigned long long t = 0;
    for (size_t i = 4; i + 1 < type.size(); ++i) {
      const int d = HexDigit(type[i]);
      if (d < 0) return c.Fail("bad value type");
      t = (t << 4) | static_cast<unsigned>(d);
    }
    v.type = static_cast<DWORD>(t);
    return ReadBytes(c, v.data);
  }
  return c.Fail("unknown value type");
}

bool ReadKeyLine(Cursor& c, CRegistryKeyNode& root, CRegistryKeyNode*& current) {
  const std::string& s = c.line;
  if (s.size() < 3 || s.back() != ']') return c.Fail("a key line must be \"[path]\"");
  CRegistryKeyNode* node = &root;
  std::wstring name;
  auto enter = [&]() {
    if (name.empty()) return c.Fail("empty key name in path");
    CRegistryKeyNode* next = node->FindSubkey(name);
    if (!next) {
      auto fresh = std::make_unique<CRegistryKeyNode>();
      fresh->name = name;
      next = fresh.get();
      node->subkeys.emplace(name, std::move(fresh));
    }
    node = next;
    name.clear();
    return true;
  };
  size_t pos = 1;
  const size_t end = s.size() - 1;
  while (pos < end) {
    const char ch = s[pos];
    if (ch == '\\') {
      if (!enter()) return false;
      ++pos;
    } else if (ch == '%') {
      ++pos;
      uint32_t u = 0;
      const bool wide = pos < end && s[pos] == 'U';
      if (wide) ++pos;
      if (!ReadHex(s, pos, wide ? 8 : 2, u) || pos > end) return c.Fail("bad % escape in key path");
      name += static_cast<wchar_t>(u);
    } else {
      uint32_t u = 0;
      if (!NextUtf8(s, pos, u) || pos > end) return c.Fail("the key path is not valid UTF-8");
      name += static_cast<wchar_t>(u);
    }
  }
  if (!enter()) return false;
  current = node;
  return true;
}

}  // namespace

std::string RegistryTextWrite(const CRegistryKeyNode& root) {
  std::string out = kHeader;
  out += '\n';
  for (const auto& v : root.values) AppendValue(out, v);
  std::string path;
  AppendKey(out, root, path);
  return out;
}

bool RegistryTextRead(const std::string& text, CRegistryKeyNode& root, std::string& error) {
  CRegistryKeyNode* current = &root;
  bool header = false;
  size_t start = 0;
  int lineNo = 0;
  while (start < text.size()) {
    size_t stop = text.find('\n', start);
    if (stop == std::string::npos) stop = text.size();
    std::string line = text.substr(start, stop - start);
    start = stop + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    Cursor c{line, 0, {}};
    bool ok = true;
    if (!header) {
      header = line == kHeader;
      if (!header) c.Fail("the file does not begin with \"VTXREG 1\"");
      ok = header;
    } else if (line[0] == '[') {
      ok = ReadKeyLine(c, root, current);
    } else {
      CRegistryValue v;
      ok = ReadValue(c, v);
      if (ok) {
        const int at = current->FindValue(v.name);
        if (at >= 0)
          ok = c.Fail("the value appears twice in its key");
        else
          current->values.push_back(std::move(v));
      }
    }
    if (!ok) {
      error = "line " + std::to_string(lineNo) + ": " + c.error;
      return false;
    }
  }
  return true;
}
