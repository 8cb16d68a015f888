#include "platform/win/RegisterWindowMessage.h"

#include <cwctype>
#include <map>
#include <mutex>
#include <string>

namespace {

constexpr UINT kFirstRegistered = 0xC000;
constexpr UINT kLastRegistered = 0xFFFF;

struct MessageNames {
  std::mutex lock;
  std::map<std::wstring, UINT> numbers;  // upper-cased name -> number
  UINT next = kFirstRegistered;
};

// Built on first use: globals of other files register their messages during start-up.
MessageNames& Names() {
  static MessageNames names;
  return names;
}

}  // namespace

UINT RegisterWindowMessage(LPCWSTR lpString) {
  if (!lpString || !*lpString) return 0;
  std::wstring key(lpString);
  for (wchar_t& c : key) c = static_cast<wchar_t>(std::towupper(c));
  MessageNames& names = Names();
  std::lock_guard<std::mutex> guard(names.lock);
  const auto found = names.numbers.find(key);
  if (found != names.numbers.end()) return found->second;
  if (names.next > kLastRegistered) return 0;
  const UINT number = names.next++;
  names.numbers.emplace(std::move(key), number);
  return number;
}

UINT RegisterWindowMessageA(LPCSTR lpString) {
  if (!lpString) return 0;
  // Message names are plain ASCII; each byte widens to one character.
  std::wstring wide;
  for (const char* p = lpString; *p; ++p) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*p)));
  return RegisterWindowMessage(wide.c_str());
}
