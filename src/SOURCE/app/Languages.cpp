// The languages the program offers and the switch of the user-interface language, which
// takes effect at the next start: the chosen language's tables are then loaded.
#include <filesystem>

#include "SOURCE/app/VeltrixlApp.h"
#include "core/helpers/MessageBox.h"
#include "suite/resources/LanguageSets.h"
#include "suite/resources/ResourceLibrary.h"

namespace {

// The resource folder every language folder lies in.
std::filesystem::path LanguageBase() { return std::filesystem::path(ResourceBaseFolder()); }

void ShowSwitchError(const CString& text) { VTXMessageBox(nullptr, text, L"Veltrix Error", MB_OK | MB_ICONWARNING); }

}  // namespace

bool CVeltrixlApp::IsLanguageSetInstalled(int id) const {
  if (FindLanguageSet(id)) {
    std::error_code ec;
    if (std::filesystem::exists(LanguageBase() / LanguageSetFolder(id) / "resource.txt", ec)) return true;
  }
  return id == m_nLanguageId;
}

int CVeltrixlApp::ApplyPendingLanguageSwitch(int outgoing, int incoming) {
  HINSTANCE active = LoadResourceLibrary(L"RESOURCE.dll");
  if (!active) {
    ShowSwitchError(L"Could not load the resource dll.  Make sure that it is built and named RESOURCE.DLL");
    return 0;
  }
  const LONG activeLanguage = ResourceLibraryLanguage(active);
  FreeResourceLibrary(active);
  const std::filesystem::path file = LanguageBase() / LanguageSetFolder(incoming) / "resource.txt";
  HINSTANCE next = FindLanguageSet(incoming) ? LoadResourceLibrary(CString(file.c_str())) : nullptr;
  if (!next) {
    CString text;
    text.Format(L"Could not load the new language (%s)", CString(file.c_str()).GetString());
    ShowSwitchError(text);
    return 0;
  }
  const LONG nextLanguage = ResourceLibraryLanguage(next);
  FreeResourceLibrary(next);
  if (activeLanguage != outgoing || nextLanguage != incoming) return -1;
  return SetChosenLanguageFolder(LanguageSetFolder(incoming)) ? 1 : 0;
}
