#pragma once
// The table of every setting of the program, registered at start-up: one row per
// setting with its section as callers name it, its key, its default as text, its kind
// and its storage class. The rows are grouped by the areas that use them.
#include <span>

#include "core/settings/Setting.h"

// Where a setting keeps its values.
enum class SettingStorage : unsigned char {
  PerUser,      // the current user, mirrored to the default user (any user may change it)
  MachineWide,  // the local machine, in "USER_" plus the section; any user may change it
  Protected,    // the local machine, in the section as given; changed by administrators
  PerUserOpen,  // the current user, without the any-user mark
};

struct CRegisteredSetting {
  const wchar_t* section;
  const wchar_t* key;
  const wchar_t* def;  // null: the default is formed at start-up
  int kind;            // SETTING_INT ... SETTING_COLOR
  SettingStorage storage;
};

// The machine-kind test that chooses between the two defaults of a setting.
enum class MachineTest : unsigned char { Portable, Arm, Tracker, Vision, PortableOrVision };

struct CMachineDependentSetting {
  const wchar_t* section;
  const wchar_t* key;
  int kind;
  SettingStorage storage;
  const wchar_t* whenTrue;   // the default when the test holds
  const wchar_t* otherwise;
  MachineTest test;
};

std::span<const CRegisteredSetting> OptionSettingsAtoF();
std::span<const CRegisteredSetting> OptionSettingsGtoZ();
std::span<const CRegisteredSetting> AutoFeatureSettings();
std::span<const CRegisteredSetting> ProbingSettings();
std::span<const CRegisteredSetting> MachineSettings();
std::span<const CRegisteredSetting> DisplaySettings();
// The settings whose default depends on the kind of machine.
std::span<const CMachineDependentSetting> MachineDependentSettings();

// The access-level and group flags of a storage class.
inline bool StorageAccessLevel(SettingStorage s) { return s == SettingStorage::PerUser || s == SettingStorage::MachineWide; }
inline bool StorageGroup(SettingStorage s) { return s == SettingStorage::MachineWide || s == SettingStorage::Protected; }
