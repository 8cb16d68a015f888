#include "core/settings/LayoutToolbar.h"

#include <algorithm>
#include <filesystem>

#include "platform/afx/CArchive.h"
#include "platform/afx/CException.h"
#include "platform/afx/CFile.h"
#include "platform/afx/StringHelpers.h"

namespace {

std::filesystem::path Path(const CString& s) { return std::filesystem::path(AfxWideToUtf8(s.GetString())); }

}  // namespace

CLayoutToolbar::CLayoutToolbar(const CString& userFolder) : m_folder(userFolder) {
  if (!m_folder.IsEmpty() && m_folder.Right(1) != L"/" && m_folder.Right(1) != L"\\") m_folder += L"/";
}

CString CLayoutToolbar::LayoutFile(int layout) const {
  CString name;
  name.Format(L"%slayout%d.dat", m_folder.GetString(), layout);
  return name;
}

void CLayoutToolbar::AddButton(int slot, const CString& tooltip) {
  if (m_view) m_view->InsertButton(m_insertPosition, slot, tooltip);
  ++m_insertPosition;
  m_used[slot] = 1;
  m_order.push_back(slot + 1);
  if (m_view) m_view->Relayout();
}

void CLayoutToolbar::LoadList() {
  try {
    CFile file;
    if (!file.Open(m_folder + L"layouttoolbar.dat", CFile::modeRead | CFile::shareDenyWrite)) return;
    CArchive ar(&file, CArchive::load);
    int version = 0, count = 0;
    ar >> version;
    if (version <= 0) return;
    ar >> count;
    if (count > kSlots || count < 0) return;
    for (int i = 0; i < count; ++i) {
      int layout = 0;
      ar >> layout;
      if (layout > kSlots || layout < 1) break;
      CString name;
      ar >> name;
      std::error_code error;
      if (std::filesystem::exists(Path(LayoutFile(layout)), error) && !m_used[layout - 1]) {
        m_names[layout - 1] = name;
        AddButton(layout - 1, name);
      }
      if (version == 2 || version == 3) {
        Extras& e = m_extras[static_cast<size_t>(i)];
        ar >> e.command;
        if (version == 3) ar >> e.editView >> e.display;
      }
    }
  } catch (CException* e) {
    // A damaged list keeps the layouts read so far.
    e->Delete();
  }
}

bool CLayoutToolbar::StoreList() const {
  std::error_code error;
  std::filesystem::create_directories(Path(m_folder), error);
  try {
    CFile file;
    if (!file.Open(m_folder + L"layouttoolbar.dat", CFile::modeCreate | CFile::modeWrite)) return false;
    CArchive ar(&file, CArchive::store);
    ar << 4 << static_cast<int>(m_order.size());
    for (int layout : m_order) ar << layout << m_names[layout - 1];
    ar.Close();
  } catch (CException* e) {
    e->Delete();
    return false;
  }
  return true;
}

void CLayoutToolbar::AddLayout(int slot, const CString& name) {
  if (slot < 0 || slot >= kSlots) return;
  CString tooltip = name;
  if (tooltip.IsEmpty()) tooltip.LoadString(static_cast<UINT>(5958 + slot));
  m_names[slot] = name;
  AddButton(slot, tooltip);
  StoreList();
}

bool CLayoutToolbar::QueryDelete(int position, int layout) {
  if (position <= kFixedPositions) return false;
  m_pendingDeletion = position;
  m_pendingLayout = layout;
  return true;
}

void CLayoutToolbar::OnToolbarChange() {
  if (m_pendingDeletion < 0) return;
  const int layout = m_pendingLayout;
  if (layout >= 1 && layout <= kSlots) {
    m_used[layout - 1] = 0;
    m_names[layout - 1].Empty();
    m_order.erase(std::remove(m_order.begin(), m_order.end(), layout), m_order.end());
    --m_insertPosition;
    std::error_code error;
    std::filesystem::remove(Path(LayoutFile(layout)), error);
  }
  if (m_view) m_view->Relayout();
  m_pendingDeletion = -1;
  StoreList();
}

int CLayoutToolbar::IsNameFree(const CString& name) const {
  if (name.IsEmpty()) return 1;
  for (const CString& n : m_names)
    if (!n.IsEmpty() && n.CompareNoCase(name) == 0) return 0;
  return 1;
}

int CLayoutToolbar::FreeSlot() const {
  for (int i = 0; i < kSlots; ++i)
    if (!m_used[i]) return i;
  return -1;
}
