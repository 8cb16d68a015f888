#pragma once
// Turns the warnings older versions kept as option values (a flag "do not show", an
// answer to give instead) into remembered message-box answers, written as the user's
// "MessageBoxOptions.dat". Made once at a user's first start when no options file
// exists to copy.
#include <vector>

#include "SOURCE/custom/MessageBoxMap.h"
#include "platform/afx/CString.h"

struct OldRegistryFormat {
  const wchar_t* flagName;
  BYTE defaultFlag;
  const wchar_t* answerName;  // null for warnings that had only an OK answer
  DWORD defaultAnswer;        // 1 OK, 6 Yes, 7 No
  UINT stringId;              // the message the warning is today
};

class MigrateWarningFormat {
 public:
  // Reads the old values through `readInt` (section "Option", the value's name, the
  // default); the default reader is the settings store.
  explicit MigrateWarningFormat(int (*readInt)(const wchar_t* section, const wchar_t* name, int def) = nullptr);
  // Writes the answers as "MessageBoxOptions.dat" in the folder (temporary file, then
  // renamed); false when it could not be written. The folder is not created.
  bool WriteOptionsFile(const CString& folder) const;
  const MessageBoxMap& Answers() const { return m_map; }

  static const std::vector<OldRegistryFormat>& Table();

 private:
  MessageBoxMap m_map;
};
