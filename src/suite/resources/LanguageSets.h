#pragma once
// The user-interface languages: each installed language keeps its resource and string
// tables in a folder of its own below the resource folder. The chosen language is a
// setting of the user (the registry value "Folder" of Software\ORX\Veltrix\Language),
// read when a resource library is loaded; switching languages never touches the
// program's files.
#include <span>
#include <string>

struct CLanguageSet {
  int id;              // the command id of its menu entry, also what its tables report
  const char* name;
  const char* folder;  // below the resource folder; null: the English set is used
  const char* ext;     // the file-name extension of the language's files
};

std::span<const CLanguageSet> LanguageSets();
const CLanguageSet* FindLanguageSet(int id);
// The folder whose tables a language uses: its own, else the English one.
std::string LanguageSetFolder(int id);

// The chosen language's folder name; empty when none was chosen.
std::string ChosenLanguageFolder();
// Stores the chosen language's folder; false when the setting could not be written.
bool SetChosenLanguageFolder(const std::string& folder);
