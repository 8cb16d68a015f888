#pragma once
// The execute list: the modal state of one arm at one execution level, its range of
// commands and its queue of machine requests. An execution creates one; deleting it
// ends the execution as its EndCondition says.
#include "core/program/ModalSettingsBase.h"

class CVTXcommand;
class CVTXpart_program;

class CModalSettings : public CModalSettingsBase {
 public:
  // The learn-time settings of a program (arm 1, not executing).
  static CModalSettings* CreateLearnSettings(CVTXpart_program* program);
  // A new execute list for the commands start..end on an arm, one level in from the
  // arm's current list. It is announced to the machine interface, whose timer then
  // runs the program's execution loop. Null for a missing program or start command.
  static CModalSettings* StartExecution(CVTXpart_program* program, CVTXcommand* start, CVTXcommand* end, int arm,
                                        int stepMode);

  // Ends the execution at once: outstanding requests are completed as cancelled and
  // the list is deleted. The caller must not use the list afterwards.
  void Cancel();
  ~CModalSettings() override;

  int GetArmNumber() const override;
  CModalSettingsBase* GetParentSettings() const override { return m_parent; }
  CModalSettingsBase* GetNextSettings() const override { return m_next; }
  int IsLearnSettings() const override { return m_learn; }
  void StopExecutionWindow(int queueRequested) override;

  // Hooks of the machine interface: a new list is announced, an ended list loses its
  // timer, Stop is pressed on the execution window.
  static void (*ListStarted)(CModalSettings* list);
  static void (*ListEnded)(CModalSettings* list);
  static void (*StopPressed)(CModalSettings* list, int queueRequested);

 private:
  CModalSettings(CVTXpart_program* program, int arm, int learn);
  CModalSettings* m_parent = nullptr;  // not owned
  CModalSettings* m_next = nullptr;    // not owned: the inner list deletes itself
  int m_learn = 0;
};
