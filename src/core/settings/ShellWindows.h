#pragma once
// The logic of the small shell windows: the splash picture shown during start-up and
// dismissed by a key or click until the main frame exists, the start-up sound, the
// journal selection and the support-session address. The windows themselves register
// their drawing through the hooks.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CSplashWnd {
 public:
  static void EnableSplash(int enable) { s_enabled = enable; }
  // Shows the picture (through the view hook) unless disabled or shown already.
  static void ShowSplash(void* parent);
  static void HideSplash();
  // 1 when the message dismissed the picture (the caller drops it).
  static int FilterAppMessage(UINT message);
  static bool IsShown() { return s_shown; }

  // The window side: creates the borderless window with bitmap 1350 centred over the
  // parent (false when the bitmap or window cannot be made), and destroys it.

 private:
  static int s_enabled;
  static bool s_shown;
};

// Plays "spirit.wav" unless the setting "TurnOffTheAnnoyingStartupMusic" says not to;
// a first start stores 0. True when the sound was started.

// The journal dialog accepts a path only when it is not empty.
bool AcceptJournalPath(const CString& path);

// The support-session address: the "WebExURL" setting with the session number and the
// percent-encoded names and e-mail address as query values.
CString SupportSessionAddress(int session, const CString& first, const CString& last, const CString& email);
CString PercentEncode(const CString& value);
