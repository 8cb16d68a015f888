// The customisation files of the application object: custom menu items, accelerators and
// remembered message-box answers, and the custom command identifiers.
#include "SOURCE/app/VeltrixlApp.h"
#include "SOURCE/custom/CustomMenuItem.h"

int CVeltrixlApp::SaveCustomMenuItems() { return -1; }
int CVeltrixlApp::LoadCustomMenuItems() { return -1; }
int CVeltrixlApp::SaveAccelerators(const CString&) { return 0; }
int CVeltrixlApp::LoadAccelerators(const CString&) { return 0; }
int CVeltrixlApp::SaveMessageBoxOptions() { return -1; }
int CVeltrixlApp::LoadMessageBoxOptions() { return -1; }
CCustomMenuItem* CVeltrixlApp::FindCustomMenuItem(int) const { return nullptr; }
void CVeltrixlApp::ReplaceCustomMenuItem(CCustomMenuItem* item) { delete item; }
bool CVeltrixlApp::FindAcceleratorText(UINT, CString&) const { return false; }
int CVeltrixlApp::AddUseOfSavedId(int, short) { return 0; }
int CVeltrixlApp::AddUseOfCommandId(int, short) { return 0; }
int CVeltrixlApp::MakeCustomIdUnique(CCustomMenuItem* item) { return item ? item->m_nCommandId : 0; }
int CVeltrixlApp::RunCustomMenuItem(int) { return -1; }
int CVeltrixlApp::FindCustomMenuItemByGuid(const GUID&) const { return 0; }
void CVeltrixlApp::RemoveIdFromAccelerators(int) {}
