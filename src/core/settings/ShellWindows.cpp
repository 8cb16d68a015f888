#include "core/settings/ShellServices.h"
#include "core/settings/ShellWindows.h"

#include "core/callbacks/ProfileWrites.h"
#include "core/settings/SettingReads.h"
#include "core/helpers/ProfileSettings.h"
#include "platform/afx/StringHelpers.h"

int CSplashWnd::s_enabled = 0;
bool CSplashWnd::s_shown = false;
bool (*PlaySoundFile)(const wchar_t* file) = nullptr;

namespace {

// Key and button presses that dismiss the picture.
constexpr UINT kDismissing[] = {0x0100, 0x0104, 0x0201, 0x0204, 0x0207, 0x00A1, 0x00A4, 0x00A7};

}  // namespace

void CSplashWnd::ShowSplash(void* parent) {
  if (!s_enabled || s_shown) return;
  s_shown = ShellServices().splash.CreateView ? ShellServices().splash.CreateView(parent) : false;
}

void CSplashWnd::HideSplash() {
  if (!s_shown) return;
  if (ShellServices().splash.DestroyView) ShellServices().splash.DestroyView();
  s_shown = false;
}

int CSplashWnd::FilterAppMessage(UINT message) {
  if (!s_enabled || !s_shown) return 0;
  for (UINT m : kDismissing)
    if (m == message) {
      HideSplash();
      return 1;
    }
  return 0;
}

bool PlayStartupMusic() {
  const int off = GetSettingInt(L"Option", L"TurnOffTheAnnoyingStartupMusic", -1);
  if (off == -1) VTXWriteProfileInt(L"Option", L"TurnOffTheAnnoyingStartupMusic", 0);
  if (off != -1 && off != 0) return false;
  return ShellServices().PlaySoundFile ? ShellServices().PlaySoundFile(L"spirit.wav") : false;
}

bool AcceptJournalPath(const CString& path) { return !path.IsEmpty(); }

CString PercentEncode(const CString& value) {
  const std::string bytes = AfxWideToUtf8(value.GetString());
  static const char kHex[] = "0123456789ABCDEF";
  CString out;
  for (unsigned char c : bytes) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<wchar_t>(c);
    } else {
      out += L'%';
      out += static_cast<wchar_t>(kHex[c >> 4]);
      out += static_cast<wchar_t>(kHex[c & 15]);
    }
  }
  return out;
}

CString SupportSessionAddress(int session, const CString& first, const CString& last, const CString& email) {
  const CString base = VTXGetProfileString(L"Option", L"WebExURL", L"https://support.veltrix.invalid/join");
  CString address;
  address.Format(L"%s?AT=JS&SN=%i&FN=%s&LN=%s&EM=%s", base.GetString(), session, PercentEncode(first).GetString(),
                 PercentEncode(last).GetString(), PercentEncode(email).GetString());
  return address;
}
