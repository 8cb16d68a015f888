#include "core/helpers/CurrentSettingsGuard.h"

#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"

namespace {

// Only the outermost guard clears the settings-changed word.
int g_nesting = 0;

constexpr int RESTORE_SETTINGS_TAG = 999888;
constexpr int RESTORE_LEARN_ARM_TAG = 37275;

bool IsIdleLearnList(CVTXpart_program* program, CModalSettingsBase* list) {
  return list && list == program->LearnSettings && list->ExecuteMode == 0;
}

// An execute list that ended meanwhile has been deleted: only a list the program
// still holds is made current again.
bool IsHeld(CVTXpart_program* program, CModalSettingsBase* list) {
  if (list == program->LearnSettings || list == program->ActiveSettings) return true;
  for (CModalSettingsBase* top : program->CurrentSettingsForArm)
    for (CModalSettingsBase* e = top; e; e = e->GetParentSettings())
      if (e == list) return true;
  return false;
}

}  // namespace

CurrentSettingsGuard::CurrentSettingsGuard(CVTXpart_program* program) : m_program(program) {
  if (!m_program) return;
  m_settings = m_program->ActiveSettings;
  m_activeArm = m_program->GetCurrentArmNumber();
  if (g_nesting == 0) m_program->SettingsChangedWord = 0;
  ++g_nesting;
  if (IsIdleLearnList(m_program, m_settings)) {
    m_learnArm = m_program->CurrentLearnArm;
    m_learnArmRecorded = true;
  }
}

CurrentSettingsGuard::~CurrentSettingsGuard() {
  if (!m_program) return;
  --g_nesting;
  if (!m_settings || m_program->GetCurrentArmNumber() != m_activeArm || m_program->SettingsChangedWord != 0) return;
  if (!IsHeld(m_program, m_settings)) return;
  m_program->SetCurrentSettings(m_settings, -1, RESTORE_SETTINGS_TAG);
  if (m_learnArmRecorded && IsIdleLearnList(m_program, m_settings))
    m_program->SetCurrentLearnArm(m_learnArm, RESTORE_LEARN_ARM_TAG);
}
