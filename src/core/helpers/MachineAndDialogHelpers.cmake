# The global list of machine objects.
target_sources(vtx_core PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/MachineListLink.cpp)
# Auto trigger: plane and radius modes.
target_sources(vtx_core PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/AutoTrigger.cpp)
vtx_test(core_helpers_auto_trigger_modes_test SOURCES tests/auto_trigger_test.cpp
  AREAS core core_storage geometry exec platform_win platform_afx platform_crt)
# Machine kinds, machine selection and the current-settings guard.
target_sources(vtx_core PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/MachineKinds.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/MachineSelection.cpp ${CMAKE_CURRENT_SOURCE_DIR}/CurrentSettingsGuard.cpp)
vtx_test(core_helpers_machine_kinds_test SOURCES tests/machine_kinds_test.cpp tests/current_settings_guard_test.cpp
  AREAS core INTERFAC exec geometry platform_win platform_afx platform_crt)
vtx_test(core_helpers_machine_selection_test SOURCES tests/machine_selection_test.cpp
  AREAS core INTERFAC exec geometry platform_ui platform_win platform_afx platform_crt)
# Window placement and small window routines.
target_sources(vtx_core PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/WindowPlacement.cpp)
vtx_test(core_helpers_window_placement_test SOURCES tests/window_placement_test.cpp
  AREAS core platform_ui platform_win platform_afx platform_crt)
# The feature, check and dimension lists of command dialogs.
target_sources(vtx_core PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/DialogFeatureLists.cpp)
vtx_test(core_helpers_dialog_lists_test SOURCES tests/dialog_feature_lists_test.cpp
  AREAS core platform_ui platform_win platform_afx platform_crt)
# The guided task form's busy test and the vision focus result.
target_sources(vtx_core PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/GuidedTaskRoutines.cpp)
vtx_test(core_helpers_guided_task_test SOURCES tests/guided_task_routines_test.cpp
  AREAS core platform_win platform_afx platform_crt)
