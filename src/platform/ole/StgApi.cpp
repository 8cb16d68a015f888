// Creating and opening compound files by name.

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "platform/afx/CFile.h"
#include "platform/ole/CfbDocument.h"
#include "platform/ole/CfbStorage.h"
#include "platform/ole/Storage.h"

namespace {

HRESULT checkRootMode(DWORD mode) {
  if ((mode & STGM_ACCESS_MASK) == STGM_ACCESS_MASK) return STG_E_INVALIDFLAG;
  if ((mode & STGM_SHARE_MASK) > STGM_SHARE_DENY_NONE) return STG_E_INVALIDFLAG;
  // Converting other files, deleting on release and the simple and single-writer
  // modes are not offered.
  if (mode & (STGM_CONVERT | STGM_DELETEONRELEASE | STGM_SIMPLE | STGM_DIRECT_SWMR | STGM_PRIORITY))
    return STG_E_INVALIDFLAG;
  return S_OK;
}

}  // namespace

HRESULT StgCreateDocfile(const OLECHAR* pwcsName, DWORD grfMode, DWORD, IStorage** ppstgOpen) {
  if (ppstgOpen == nullptr) return STG_E_INVALIDPOINTER;
  *ppstgOpen = nullptr;
  if (pwcsName == nullptr || *pwcsName == 0) return STG_E_INVALIDNAME;
  HRESULT hr = checkRootMode(grfMode);
  if (FAILED(hr)) return hr;
  if ((grfMode & STGM_ACCESS_MASK) == STGM_READ) return STG_E_INVALIDFLAG;
  std::shared_ptr<CCfbDocument> doc;
  try {
    if (FAILED(hr = CCfbDocument::Create(pwcsName, grfMode, &doc))) return hr;
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
  *ppstgOpen = new CCfbStorage(doc, doc->root, grfMode & ~STGM_CREATE, true);
  return S_OK;
}

HRESULT StgOpenStorage(const OLECHAR* pwcsName, IStorage* pstgPriority, DWORD grfMode, SNB snbExclude, DWORD,
                       IStorage** ppstgOpen) {
  if (ppstgOpen == nullptr) return STG_E_INVALIDPOINTER;
  *ppstgOpen = nullptr;
  if (pwcsName == nullptr || *pwcsName == 0) return STG_E_INVALIDNAME;
  if (pstgPriority != nullptr || snbExclude != nullptr) return STG_E_INVALIDFUNCTION;
  HRESULT hr = checkRootMode(grfMode);
  if (FAILED(hr)) return hr;
  if (grfMode & STGM_CREATE) return STG_E_INVALIDFLAG;
  std::shared_ptr<CCfbDocument> doc;
  try {
    if (FAILED(hr = CCfbDocument::Open(pwcsName, grfMode, &doc))) return hr;
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
  *ppstgOpen = new CCfbStorage(doc, doc->root, grfMode, true);
  return S_OK;
}

HRESULT StgIsStorageFile(const OLECHAR* pwcsName) {
  if (pwcsName == nullptr) return STG_E_INVALIDNAME;
  const std::string path = CFile::SystemPath(pwcsName);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return STG_E_FILENOTFOUND;
  static const BYTE kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  BYTE head[8] = {};
  const ssize_t n = ::read(fd, head, sizeof head);
  ::close(fd);
  return n == 8 && std::memcmp(head, kSignature, 8) == 0 ? S_OK : S_FALSE;
}
