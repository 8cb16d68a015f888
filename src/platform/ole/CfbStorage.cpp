#include "platform/ole/CfbStorage.h"

#include <algorithm>
#include <cstring>

#include "platform/ole/CfbEnumStatStg.h"
#include "platform/ole/CfbName.h"
#include "platform/ole/CfbStream.h"
#include "platform/ole/CompoundFile.h"

CCfbStorage::CCfbStorage(std::shared_ptr<CCfbDocument> doc, std::shared_ptr<CCfbNode> element, DWORD mode,
                         bool root)
    : m_doc(std::move(doc)), m_element(std::move(element)), m_mode(mode), m_root(root) {
  ++m_element->openCount;
  m_node = Transacted() ? m_element->Clone() : m_element;
}

CCfbStorage::~CCfbStorage() {
  --m_element->openCount;
  if (!m_root) return;
  // A direct-mode root writes what changed since the last commit; a failure here has
  // nobody to report to, and the file keeps its last written state.
  if (!Transacted() && m_doc->Writable() && m_doc->dirty && !m_doc->closed)
    m_doc->Write(CCompoundFile::Image(*m_node));
  m_doc->Close();
}

HRESULT CCfbStorage::QueryInterface(REFIID riid, void** ppvObject) {
  if (ppvObject == nullptr) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IStorage) {
    *ppvObject = static_cast<IStorage*>(this);
    AddRef();
    return S_OK;
  }
  *ppvObject = nullptr;
  return E_NOINTERFACE;
}

ULONG CCfbStorage::AddRef() { return ++m_refs; }

ULONG CCfbStorage::Release() {
  const ULONG refs = --m_refs;
  if (refs == 0) delete this;
  return refs;
}

HRESULT CCfbStorage::Usable() const {
  return m_doc->closed || m_element->reverted || m_node->reverted ? STG_E_REVERTED : S_OK;
}

void CCfbStorage::Changed() {
  m_node->mtime = CfbNow();
  m_doc->dirty = true;
}

HRESULT CCfbStorage::CheckChild(const OLECHAR* name, DWORD mode) const {
  HRESULT hr = Usable();
  if (FAILED(hr)) return hr;
  if (FAILED(hr = CfbCheckName(name))) return hr;
  if ((mode & STGM_ACCESS_MASK) == STGM_ACCESS_MASK) return STG_E_INVALIDFLAG;
  // Elements inside a file are always opened exclusively.
  if ((mode & STGM_SHARE_MASK) != STGM_SHARE_EXCLUSIVE) return STG_E_INVALIDFLAG;
  if ((mode & STGM_ACCESS_MASK) != STGM_READ && !CanWrite()) return STG_E_ACCESSDENIED;
  return S_OK;
}

std::shared_ptr<CCfbNode> CCfbStorage::Find(const OLECHAR* name) const {
  const auto it = m_node->children.find(CfbNameKey(name));
  return it == m_node->children.end() ? nullptr : it->second;
}

HRESULT CCfbStorage::CreateChild(const OLECHAR* name, DWORD mode, DWORD type, std::shared_ptr<CCfbNode>* child) {
  HRESULT hr = CheckChild(name, mode);
  if (FAILED(hr)) return hr;
  if ((mode & STGM_ACCESS_MASK) == STGM_READ) return STG_E_INVALIDFLAG;  // a new element is written
  const std::wstring key = CfbNameKey(name);
  const auto it = m_node->children.find(key);
  if (it != m_node->children.end()) {
    if (!(mode & STGM_CREATE)) return STG_E_FILEALREADYEXISTS;
    if (it->second->openCount > 0) return STG_E_ACCESSDENIED;
    it->second->reverted = true;
    it->second->RevertChildren();
    m_node->children.erase(it);
  }
  auto node = std::make_shared<CCfbNode>();
  node->name = name;
  node->type = type;
  if (type == STGTY_STORAGE) node->ctime = node->mtime = CfbNow();
  m_node->children.emplace(key, node);
  Changed();
  *child = node;
  return S_OK;
}

HRESULT CCfbStorage::CreateStream(const OLECHAR* pwcsName, DWORD grfMode, DWORD, DWORD, IStream** ppstm) {
  if (ppstm == nullptr) return STG_E_INVALIDPOINTER;
  *ppstm = nullptr;
  std::shared_ptr<CCfbNode> node;
  const HRESULT hr = CreateChild(pwcsName, grfMode, STGTY_STREAM, &node);
  if (FAILED(hr)) return hr;
  *ppstm = new CCfbStream(m_doc, node, grfMode & ~STGM_CREATE);
  return S_OK;
}

HRESULT CCfbStorage::OpenStream(const OLECHAR* pwcsName, void*, DWORD grfMode, DWORD, IStream** ppstm) {
  if (ppstm == nullptr) return STG_E_INVALIDPOINTER;
  *ppstm = nullptr;
  HRESULT hr = CheckChild(pwcsName, grfMode);
  if (FAILED(hr)) return hr;
  if (grfMode & (STGM_CREATE | STGM_TRANSACTED | STGM_DELETEONRELEASE)) return STG_E_INVALIDFLAG;
  const std::shared_ptr<CCfbNode> node = Find(pwcsName);
  if (node == nullptr || node->type != STGTY_STREAM) return STG_E_FILENOTFOUND;
  if (node->openCount > 0) return STG_E_ACCESSDENIED;
  *ppstm = new CCfbStream(m_doc, node, grfMode);
  return S_OK;
}

HRESULT CCfbStorage::CreateStorage(const OLECHAR* pwcsName, DWORD grfMode, DWORD, DWORD, IStorage** ppstg) {
  if (ppstg == nullptr) return STG_E_INVALIDPOINTER;
  *ppstg = nullptr;
  std::shared_ptr<CCfbNode> node;
  const HRESULT hr = CreateChild(pwcsName, grfMode, STGTY_STORAGE, &node);
  if (FAILED(hr)) return hr;
  *ppstg = new CCfbStorage(m_doc, node, grfMode & ~STGM_CREATE, false);
  return S_OK;
}

HRESULT CCfbStorage::OpenStorage(const OLECHAR* pwcsName, IStorage* pstgPriority, DWORD grfMode, SNB snbExclude,
                                 DWORD, IStorage** ppstg) {
  if (ppstg == nullptr) return STG_E_INVALIDPOINTER;
  *ppstg = nullptr;
  if (pstgPriority != nullptr || snbExclude != nullptr) return STG_E_INVALIDFUNCTION;
  HRESULT hr = CheckChild(pwcsName, grfMode);
  if (FAILED(hr)) return hr;
  if (grfMode & (STGM_CREATE | STGM_DELETEONRELEASE)) return STG_E_INVALIDFLAG;
  const std::shared_ptr<CCfbNode> node = Find(pwcsName);
  if (node == nullptr || node->type != STGTY_STORAGE) return STG_E_FILENOTFOUND;
  if (node->openCount > 0) return STG_E_ACCESSDENIED;
  *ppstg = new CCfbStorage(m_doc, node, grfMode, false);
  return S_OK;
}

HRESULT CCfbStorage::CopyTo(DWORD, const IID*, SNB, IStorage*) { return STG_E_UNIMPLEMENTEDFUNCTION; }

HRESULT CCfbStorage::MoveElementTo(const OLECHAR*, IStorage*, const OLECHAR*, DWORD) {
  return STG_E_UNIMPLEMENTEDFUNCTION;
}

HRESULT CCfbStorage::Commit(DWORD) {
  HRESULT hr = Usable();
  if (FAILED(hr)) return hr;
  if (!CanWrite()) return S_OK;
  if (m_root) {
    // Written first: a failed write changes nothing in memory either.
    if (FAILED(hr = m_doc->Write(CCompoundFile::Image(*m_node)))) return hr;
    if (Transacted()) m_element->AssignFrom(*m_node);
    return S_OK;
  }
  if (Transacted()) {
    m_element->AssignFrom(*m_node);
    m_doc->dirty = true;
  }
  return S_OK;
}

HRESULT CCfbStorage::Revert() {
  const HRESULT hr = Usable();
  if (FAILED(hr)) return hr;
  if (Transacted()) m_node->AssignFrom(*m_element);
  return S_OK;
}

HRESULT CCfbStorage::EnumElements(DWORD, void*, DWORD, IEnumSTATSTG** ppenum) {
  if (ppenum == nullptr) return STG_E_INVALIDPOINTER;
  *ppenum = nullptr;
  const HRESULT hr = Usable();
  if (FAILED(hr)) return hr;
  std::vector<CCfbEnumStatStg::Item> items;
  for (const auto& [key, c] : m_node->children)
    items.push_back({c->name, c->type, c->data.size(), c->clsid, c->stateBits, c->ctime, c->mtime});
  std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return CfbCompareNames(a.name, b.name) < 0; });
  *ppenum = new CCfbEnumStatStg(std::move(items));
  return S_OK;
}

HRESULT CCfbStorage::DestroyElement(const OLECHAR* pwcsName) {
  HRESULT hr = Usable();
  if (FAILED(hr)) return hr;
  if (FAILED(hr = CfbCheckName(pwcsName))) return hr;
  if (!CanWrite()) return STG_E_ACCESSDENIED;
  const auto it = m_node->children.find(CfbNameKey(pwcsName));
  if (it == m_node->children.end()) return STG_E_FILENOTFOUND;
  // Objects still open on the element or below it answer STG_E_REVERTED from now on.
  it->second->reverted = true;
  it->second->RevertChildren();
  m_node->children.erase(it);
  Changed();
  return S_OK;
}

HRESULT CCfbStorage::RenameElement(const OLECHAR* pwcsOldName, const OLECHAR* pwcsNewName) {
  HRESULT hr = Usable();
  if (FAILED(hr)) return hr;
  if (FAILED(hr = CfbCheckName(pwcsOldName)) || FAILED(hr = CfbCheckName(pwcsNewName))) return hr;
  if (!CanWrite()) return STG_E_ACCESSDENIED;
  const auto it = m_node->children.find(CfbNameKey(pwcsOldName));
  if (it == m_node->children.end()) return STG_E_FILENOTFOUND;
  const std::wstring newKey = CfbNameKey(pwcsNewName);
  if (newKey != it->first && m_node->children.count(newKey) != 0) return STG_E_FILEALREADYEXISTS;
  std::shared_ptr<CCfbNode> node = it->second;
  m_node->children.erase(it);
  node->name = pwcsNewName;
  m_node->children.emplace(newKey, node);
  Changed();
  return S_OK;
}

HRESULT CCfbStorage::SetElementTimes(const OLECHAR* pwcsName, const FILETIME* pctime, const FILETIME*,
                                     const FILETIME* pmtime) {
  HRESULT hr = Usable();
  if (FAILED(hr)) return hr;
  if (!CanWrite()) return STG_E_ACCESSDENIED;
  std::shared_ptr<CCfbNode> node = m_node;
  if (pwcsName != nullptr) {
    if (FAILED(hr = CfbCheckName(pwcsName))) return hr;
    node = Find(pwcsName);
    if (node == nullptr) return STG_E_FILENOTFOUND;
  }
  if (node->type != STGTY_STORAGE) return S_OK;  // the file keeps no times for streams
  if (pctime != nullptr) node->ctime = *pctime;
  if (pmtime != nullptr) node->mtime = *pmtime;
  m_doc->dirty = true;
  return S_OK;
}

HRESULT CCfbStorage::SetClass(REFCLSID clsid) {
  const HRESULT hr = Usable();
  if (FAILED(hr)) return hr;
  if (!CanWrite()) return STG_E_ACCESSDENIED;
  m_node->clsid = clsid;
  m_doc->dirty = true;
  return S_OK;
}

HRESULT CCfbStorage::SetStateBits(DWORD grfStateBits, DWORD grfMask) {
  const HRESULT hr = Usable();
  if (FAILED(hr)) return hr;
  if (!CanWrite()) return STG_E_ACCESSDENIED;
  m_node->stateBits = (m_node->stateBits & ~grfMask) | (grfStateBits & grfMask);
  m_doc->dirty = true;
  return S_OK;
}

HRESULT CCfbStorage::Stat(STATSTG* pstatstg, DWORD grfStatFlag) {
  if (pstatstg == nullptr) return STG_E_INVALIDPOINTER;
  const HRESULT hr = Usable();
  if (FAILED(hr)) return hr;
  std::memset(pstatstg, 0, sizeof(STATSTG));
  if (!(grfStatFlag & STATFLAG_NONAME)) {
    // The root is named by its file.
    pstatstg->pwcsName = CfbCopyName(m_root ? m_doc->Path() : m_node->name);
    if (pstatstg->pwcsName == nullptr) return STG_E_INSUFFICIENTMEMORY;
  }
  pstatstg->type = STGTY_STORAGE;
  pstatstg->ctime = m_node->ctime;
  pstatstg->mtime = m_node->mtime;
  pstatstg->grfMode = m_mode;
  pstatstg->clsid = m_node->clsid;
  pstatstg->grfStateBits = m_node->stateBits;
  return S_OK;
}
