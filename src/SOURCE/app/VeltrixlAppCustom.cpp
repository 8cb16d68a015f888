// The customisation files of the application object (custom menu items, accelerators,
// remembered message-box answers), the custom command identifiers with their use counts
// and the list of custom menu items. The files live in the user's data folder.
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "SOURCE/app/AppGlobals.h"
#include "SOURCE/app/VeltrixlApp.h"
#include "SOURCE/custom/CustomIds.h"
#include "SOURCE/custom/CustomMenuItem.h"
#include "SOURCE/custom/MessageBoxMap.h"
#include "SOURCE/custom/VTXAccelerator.h"
#include "core/files/ArchiveFileWrite.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/ProgramPaths.h"
#include "core/program/part_program.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CException.h"
#include "platform/afx/CFile.h"

namespace {

int g_nextCustomId = kFirstCustomCommandId;

bool FolderExists(const CString& folder) {
  std::error_code ec;
  return std::filesystem::is_directory(folder.ToUtf8(), ec);
}

bool MakeFolder(const CString& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder.ToUtf8(), ec);
  return FolderExists(folder);
}

CString UserFile(const wchar_t* name) { return GetUserPath() + L"/" + name; }

CCustomMenuItem* NewItemOfKind(int kind) {
  switch (kind) {
    case 1: return new CCustomMacroItem;
    case 2: return new CCustomScriptItem;
    case 3: return new CCustomWizardItem;
    default: return new CCustomMenuItem;
  }
}

// Reads an archive file; false when it cannot be opened. Archive and file errors end
// the reading: what was read before stays.
template <class F>
bool ReadArchiveFile(const CString& path, F read) {
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return false;
  try {
    CArchive ar(&file, CArchive::load);
    read(ar);
  } catch (CException* e) {
    e->Delete();
  }
  return true;
}

// The remapping record whose saved (or current) identifier is id.
CRemappedID* FindRecord(TplHandledArray<CRemappedID>& records, int id, bool saved) {
  for (INT_PTR i = 0; i < records.GetSize(); ++i) {
    CRemappedID* r = records.GetAt(i);
    if ((saved ? r->m_nSavedId : r->m_nCommandId) == id) return r;
  }
  return nullptr;
}

int AddUse(TplHandledArray<CRemappedID>& records, int id, short delta, bool saved) {
  if (!IsCustomCommandId(id)) return 1;
  CRemappedID* r = FindRecord(records, id, saved);
  if (!r) return 0;
  r->m_nUseCount = std::max(0, r->m_nUseCount + delta);
  return r->m_nUseCount;
}

// The remembered answers reach the message box through its registration point.
const bool kMessageBoxChoicesRegistered = [] {
  MessageBoxServices().LookupChoice = [](UINT id, DWORD* result, DWORD* type) {
    CVeltrixlApp* app = VeltrixlApp();
    const MessageBoxMap::Choice* c = app && app->m_pMessageBoxChoices ? app->m_pMessageBoxChoices->Find(id) : nullptr;
    if (!c) return false;
    if (result) *result = c->answer;
    if (type) *type = c->type;
    return true;
  };
  MessageBoxServices().MayRemember = [](UINT id) { return id != 650; };
  MessageBoxServices().StoreChoice = [](UINT id, DWORD result, DWORD type) {
    CVeltrixlApp* app = VeltrixlApp();
    if (app && app->m_pMessageBoxChoices) app->m_pMessageBoxChoices->Store(id, result, type);
  };
  return true;
}();

}  // namespace

int NextCustomCommandId() {
  const int id = g_nextCustomId++;
  while (g_nextCustomId == 0xE001 || g_nextCustomId == 0xE002) ++g_nextCustomId;
  return id;
}

int TakeCustomCommandId() { return g_nextCustomId++; }

void SetNextCustomCommandId(int id) { g_nextCustomId = id; }

bool CreateItemGuid(GUID* guid) {
  if (!guid) return false;
  GUID g{};
  if (CoCreateGuid(&g) != S_OK) return false;
  *guid = g;
  return true;
}

// ---- CustomMenuItem.dat ----

int CVeltrixlApp::SaveCustomMenuItems() {
  if (global_operator_mode) return 0;
  const CString folder = GetUserPath();
  if (!MakeFolder(folder)) return -1;
  const int count = static_cast<int>(m_customMenuItems.GetSize());
  const auto r = WriteArchiveFile(folder + L"/CustomMenuItem.dat", [&](CArchive& ar) {
    ar << count;
    for (INT_PTR i = 0; i < m_customMenuItems.GetSize(); ++i) {
      CCustomMenuItem* item = m_customMenuItems.GetAt(i);
      const int kind = item->Kind();
      ar << (kind >= 1 && kind <= 3 ? kind : 0);
      item->Serialize(ar);
    }
  });
  return r == ArchiveFileWrite::Written ? count : -1;
}

int CVeltrixlApp::LoadCustomMenuItems() {
  if (global_operator_mode) return 0;
  const CString folder = GetUserPath();
  if (!FolderExists(folder)) return -1;
  int highest = kFirstCustomCommandId - 1;
  bool complete = false;
  const bool opened = ReadArchiveFile(folder + L"/CustomMenuItem.dat", [&](CArchive& ar) {
    int count = 0;
    ar >> count;
    for (int i = 0; i < count; ++i) {
      int kind = 0;
      ar >> kind;
      std::unique_ptr<CCustomMenuItem> item(NewItemOfKind(kind));
      item->Serialize(ar);
      item->m_nCommandId = RemapCustomCommandId(item.get());
      highest = std::max(highest, item->m_nCommandId);
      m_customMenuItems.Add(item.release());
    }
    complete = true;
  });
  if (!opened) return -1;
  if (complete) SetNextCustomCommandId(highest + 1);
  return static_cast<int>(m_customMenuItems.GetSize());
}

// ---- Accelerator.dat ----

int CVeltrixlApp::SaveAccelerators(const CString& fileName) {
  CString path = fileName;
  if (path.IsEmpty()) {
    if (!MakeFolder(GetUserPath())) return 0;
    path = UserFile(L"Accelerator.dat");
  }
  const auto r = WriteArchiveFile(path, [&](CArchive& ar) {
    ar << -1 << 2;
    for (CVTXAccelerator*& table : m_pAccelerators) {
      if (!table) table = new CVTXAccelerator;
      table->Serialize(ar);
    }
  });
  return r == ArchiveFileWrite::Written ? 1 : 0;
}

int CVeltrixlApp::LoadAccelerators(const CString& fileName) {
  const CString path = fileName.IsEmpty() ? UserFile(L"Accelerator.dat") : fileName;
  const bool opened = ReadArchiveFile(path, [&](CArchive& ar) {
    int marker = 0, version = 0;
    ar >> marker;
    if (marker != -1) return;  // an older form: nothing is read
    ar >> version;
    for (CVTXAccelerator*& table : m_pAccelerators) {
      if (!table) table = new CVTXAccelerator;
      table->Serialize(ar, version < 2);
    }
  });
  return opened ? 1 : 0;
}

// ---- MessageBoxOptions.dat ----

int CVeltrixlApp::SaveMessageBoxOptions() {
  if (!MakeFolder(GetUserPath()) || !m_pMessageBoxChoices) return -1;
  const auto r = WriteArchiveFile(UserFile(L"MessageBoxOptions.dat"),
                                  [&](CArchive& ar) { m_pMessageBoxChoices->Serialize(ar); });
  return r == ArchiveFileWrite::Written ? static_cast<int>(m_pMessageBoxChoices->m_choices.size()) : -1;
}

int CVeltrixlApp::LoadMessageBoxOptions() {
  if (!FolderExists(GetUserPath()) || !m_pMessageBoxChoices) return -1;
  MessageBoxMap read;
  if (!ReadArchiveFile(UserFile(L"MessageBoxOptions.dat"), [&](CArchive& ar) { read.Serialize(ar); })) return -1;
  read.Repair();
  m_pMessageBoxChoices->m_choices.swap(read.m_choices);
  return static_cast<int>(m_pMessageBoxChoices->m_choices.size());
}

// ---- items and their identifiers ----

CCustomMenuItem* CVeltrixlApp::FindCustomMenuItem(int commandId) const {
  for (INT_PTR i = 0; i < m_customMenuItems.GetSize(); ++i)
    if (m_customMenuItems.GetAt(i)->m_nCommandId == commandId) return m_customMenuItems.GetAt(i);
  return nullptr;
}

void CVeltrixlApp::ReplaceCustomMenuItem(CCustomMenuItem* item) {
  if (!item) return;
  for (INT_PTR i = 0; i < m_customMenuItems.GetSize(); ++i) {
    CCustomMenuItem* old = m_customMenuItems.GetAt(i);
    if (old->m_nCommandId != item->m_nCommandId || old == item) continue;
    m_customMenuItems.SetAt(i, item);
    delete old;
    return;
  }
}

bool CVeltrixlApp::FindAcceleratorText(UINT commandId, CString& text) const {
  static const int kOrder[] = {2, 1, 4, 5, 3, 0};  // tables 3, 2, 5, 6, 4 and 1
  for (int t : kOrder) {
    const CVTXAccelerator* table = m_pAccelerators[t];
    if (!table) continue;
    if (const CAccelEntry* e = table->FindKeyFor(commandId)) {
      text = CVTXAccelerator::KeyText(*e);
      return true;
    }
  }
  return false;
}

int CVeltrixlApp::AddUseOfSavedId(int id, short delta) { return AddUse(m_remappedIds, id, delta, true); }

int CVeltrixlApp::AddUseOfCommandId(int id, short delta) { return AddUse(m_remappedIds, id, delta, false); }

int CVeltrixlApp::MakeCustomIdUnique(CCustomMenuItem* item) {
  if (!item) return 0;
  for (INT_PTR i = 0; i < m_customMenuItems.GetSize(); ++i) {
    CCustomMenuItem* other = m_customMenuItems.GetAt(i);
    if (other != item && other->m_nCommandId == item->m_nCommandId && !other->IsSameItem(*item))
      return TakeCustomCommandId();
  }
  return item->m_nCommandId;
}

int CVeltrixlApp::RunCustomMenuItem(int id) {
  CCustomMenuItem* item = FindCustomMenuItem(id);
  return item ? item->Run(global_part_program_active) : -1;
}

int CVeltrixlApp::FindCustomMenuItemByGuid(const GUID& guid) const {
  for (INT_PTR i = 0; i < m_customMenuItems.GetSize(); ++i)
    if (m_customMenuItems.GetAt(i)->m_guid == guid) return m_customMenuItems.GetAt(i)->m_nCommandId;
  return 0;
}

void CVeltrixlApp::RemoveIdFromAccelerators(int id) {
  for (CVTXAccelerator* table : m_pAccelerators)
    if (table) table->RemoveCommand(static_cast<UINT>(id));
  SaveAccelerators(CString());
}

int CVeltrixlApp::FindCustomMenuItemByFile(CCustomMenuItem* item) {
  if (!item) return -1;
  item->NormaliseFilePath();
  for (INT_PTR i = 0; i < m_customMenuItems.GetSize(); ++i) {
    CCustomMenuItem* listed = m_customMenuItems.GetAt(i);
    listed->NormaliseFilePath();
    if (listed->m_strCustom1.CompareNoCase(item->m_strCustom1) != 0) continue;
    item->CopySettings(*listed);
    return static_cast<int>(i);
  }
  return -1;
}

int CVeltrixlApp::AddCustomMenuItem(CCustomMenuItem* item) {
  if (!item) return 0;
  if (item->m_guid == GUID_NULL) CreateItemGuid(&item->m_guid);
  m_customMenuItems.Add(item);
  if (!m_pAccelerators[0]) m_pAccelerators[0] = new CVTXAccelerator;
  if (!m_pAccelerators[0]->FindKeyFor(static_cast<UINT>(item->m_nCommandId)))
    m_pAccelerators[0]->AddKeylessEntry(static_cast<UINT>(item->m_nCommandId), item->m_guid);
  return AddUseOfCommandId(item->m_nCommandId, 1);
}

int CVeltrixlApp::RemoveCustomMenuItems(int id, bool unbind) {
  for (INT_PTR i = m_customMenuItems.GetSize() - 1; i >= 0; --i)
    if (m_customMenuItems.GetAt(i)->m_nCommandId == id) m_customMenuItems.RemoveAt(i);
  if (unbind) RemoveIdFromAccelerators(id);
  return AddUseOfCommandId(id, -1);
}

bool CVeltrixlApp::GetCustomMenuItemGuid(int id, GUID* guid) {
  CCustomMenuItem* item = FindCustomMenuItem(id);
  if (!item) return false;
  if (guid) *guid = item->m_guid;
  AddUseOfCommandId(id, 1);
  return true;
}

int CVeltrixlApp::RemapCustomCommandId(CCustomMenuItem* item) {
  const int id = item->m_nCommandId;
  if (!IsCustomCommandId(id)) return id;
  CRemappedID* record = FindRecord(m_remappedIds, id, true);
  if (!record) return id;
  for (INT_PTR i = 0; i < m_customMenuItems.GetSize(); ++i) {
    CCustomMenuItem* other = m_customMenuItems.GetAt(i);
    if (other != item && other->m_nCommandId == id && !other->IsSameItem(*item)) {
      m_bCustomIdsRenumbered = true;
      return TakeCustomCommandId();
    }
  }
  AddUseOfSavedId(id, 1);
  if (record->m_nCommandId != id) m_bCustomIdsRemapped = true;
  return record->m_nCommandId;
}
