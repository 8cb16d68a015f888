#pragma once

// A storage of a compound file held in memory. In direct mode it works on its element
// in the tree of the storage above it; in transacted mode on a private copy that Commit
// hands up (and that the root writes to the file) and Revert throws away.

#include <memory>

#include "platform/ole/CfbDocument.h"
#include "platform/ole/Storage.h"

class CCfbStorage final : public IStorage {
 public:
  // element is the node in the tree above (the document's tree for the root); takes
  // one open count of it, released with the last reference. The root ends the
  // document's open when released.
  CCfbStorage(std::shared_ptr<CCfbDocument> doc, std::shared_ptr<CCfbNode> element, DWORD mode, bool root);

  HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT CreateStream(const OLECHAR* pwcsName, DWORD grfMode, DWORD reserved1, DWORD reserved2,
                       IStream** ppstm) override;
  HRESULT OpenStream(const OLECHAR* pwcsName, void* reserved1, DWORD grfMode, DWORD reserved2,
                     IStream** ppstm) override;
  HRESULT CreateStorage(const OLECHAR* pwcsName, DWORD grfMode, DWORD reserved1, DWORD reserved2,
                        IStorage** ppstg) override;
  HRESULT OpenStorage(const OLECHAR* pwcsName, IStorage* pstgPriority, DWORD grfMode, SNB snbExclude,
                      DWORD reserved, IStorage** ppstg) override;
  HRESULT CopyTo(DWORD ciidExclude, const IID* rgiidExclude, SNB snbExclude, IStorage* pstgDest) override;
  HRESULT MoveElementTo(const OLECHAR* pwcsName, IStorage* pstgDest, const OLECHAR* pwcsNewName,
                        DWORD grfFlags) override;
  HRESULT Commit(DWORD grfCommitFlags) override;
  HRESULT Revert() override;
  HRESULT EnumElements(DWORD reserved1, void* reserved2, DWORD reserved3, IEnumSTATSTG** ppenum) override;
  HRESULT DestroyElement(const OLECHAR* pwcsName) override;
  HRESULT RenameElement(const OLECHAR* pwcsOldName, const OLECHAR* pwcsNewName) override;
  HRESULT SetElementTimes(const OLECHAR* pwcsName, const FILETIME* pctime, const FILETIME* patime,
                          const FILETIME* pmtime) override;
  HRESULT SetClass(REFCLSID clsid) override;
  HRESULT SetStateBits(DWORD grfStateBits, DWORD grfMask) override;
  HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) override;

 private:
  ~CCfbStorage() override;
  HRESULT Usable() const;
  bool CanWrite() const { return (m_mode & STGM_ACCESS_MASK) != STGM_READ; }
  bool Transacted() const { return (m_mode & STGM_TRANSACTED) != 0; }
  // Checks a child's name and mode: S_OK, or the error for the caller.
  HRESULT CheckChild(const OLECHAR* name, DWORD mode) const;
  // The child named name, or null.
  std::shared_ptr<CCfbNode> Find(const OLECHAR* name) const;
  HRESULT CreateChild(const OLECHAR* name, DWORD mode, DWORD type, std::shared_ptr<CCfbNode>* child);
  void Changed();

  ULONG m_refs = 1;
  std::shared_ptr<CCfbDocument> m_doc;
  std::shared_ptr<CCfbNode> m_element;  // in the tree above
  std::shared_ptr<CCfbNode> m_node;     // m_element, or its private copy when transacted
  DWORD m_mode;
  bool m_root;
};
