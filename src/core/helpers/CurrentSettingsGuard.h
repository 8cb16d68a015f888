#pragma once
// Puts the program's current execute list (and, while learning, its learn arm) back
// after a nested operation that switched them, unless the operator changed the
// current settings meanwhile. Guards nest; destroy them in reverse order.
class CModalSettingsBase;
class CVTXpart_program;

class CurrentSettingsGuard {
 public:
  explicit CurrentSettingsGuard(CVTXpart_program* program);
  ~CurrentSettingsGuard();
  CurrentSettingsGuard(const CurrentSettingsGuard&) = delete;
  CurrentSettingsGuard& operator=(const CurrentSettingsGuard&) = delete;

 private:
  CVTXpart_program* m_program;           // not owned; may be null
  CModalSettingsBase* m_settings = nullptr;  // not owned: the program's execution stack owns it
  int m_activeArm = 0;
  int m_learnArm = 0;
  bool m_learnArmRecorded = false;
};
