#include "platform/afx/CFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/afx/SimpleExceptions.h"
#include "platform/afx/StringHelpers.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-1));

namespace {

HANDLE ToHandle(int fd) { return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(fd)); }

CString NameOf(const CString& path) {
  int cut = -1;
  for (int i = 0; i < path.GetLength(); ++i)
    if (path[i] == L'/' || path[i] == L'\\' || path[i] == L':') cut = i;
  return path.Mid(cut + 1);
}

}  // namespace

std::string CFile::SystemPath(LPCTSTR lpszFileName) {
  std::string path = AfxWideToUtf8(lpszFileName ? lpszFileName : L"");
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : CFile() {
  CFileException error;
  if (!Open(lpszFileName, nOpenFlags, &error)) AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile() {
  if (m_hFile != hFileNull && m_bCloseOnDelete) ReleaseDescriptor(false);
}

int CFile::Descriptor() const {
  if (m_hFile == hFileNull) AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
  return static_cast<int>(reinterpret_cast<INT_PTR>(m_hFile));
}

void CFile::ThrowErrno(int nErrno) const { CFileException::ThrowErrno(nErrno, m_strFileName); }

int CFile::OpenDescriptor(LPCTSTR lpszFileName, UINT nOpenFlags) {
  int flags = O_CLOEXEC;
  switch (nOpenFlags & 3) {
    case modeRead: flags |= O_RDONLY; break;
    case modeWrite: flags |= O_WRONLY; break;
    case modeReadWrite: flags |= O_RDWR; break;
    default: return EINVAL;
  }
  if (nOpenFlags & modeCreate) {
    flags |= O_CREAT;
    if (!(nOpenFlags & modeNoTruncate)) flags |= O_TRUNC;
  }
  std::string path = SystemPath(lpszFileName);
  if (path.empty()) return ENOENT;
  int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) return errno;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return EACCES;
  }
  // Sharing is kept among the program's own opens through advisory locks: an exclusive
  // open excludes every other locking open, a deny-write or deny-read open only the
  // exclusive ones.
  int share = nOpenFlags & 0x70;
  if (share == shareExclusive || share == shareDenyWrite || share == shareDenyRead) {
    int lock = (share == shareExclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    if (::flock(fd, lock) != 0) {
      int e = errno;
      ::close(fd);
      return e == EWOULDBLOCK ? EBUSY : e;
    }
  }
  m_hFile = ToHandle(fd);
  return 0;
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  if (m_hFile != hFileNull) {
    if (pError) {
      pError->m_cause = CFileException::genericException;
      pError->m_lOsError = EBUSY;
      pError->m_strFileName = lpszFileName;
    }
    return FALSE;
  }
  int e = OpenDescriptor(lpszFileName, nOpenFlags);
  if (e != 0) {
    if (pError) {
      pError->m_cause = e == EBUSY ? CFileException::sharingViolation : CFileException::ErrnoToException(e);
      pError->m_lOsError = e;
      pError->m_strFileName = lpszFileName;
    }
    return FALSE;
  }
  m_strFileName = lpszFileName;
  m_bCloseOnDelete = TRUE;
  return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
  int fd = Descriptor();
  if (nCount == 0) return 0;
  if (lpBuf == nullptr) AfxThrowInvalidArgException();
  UINT done = 0;
  auto* out = static_cast<char*>(lpBuf);
  while (done < nCount) {
    ssize_t n = ::read(fd, out + done, nCount - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno);
    }
    if (n == 0) break;
    done += static_cast<UINT>(n);
  }
  return done;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  int fd = Descriptor();
  if (nCount == 0) return;
  if (lpBuf == nullptr) AfxThrowInvalidArgException();
  UINT done = 0;
  const auto* in = static_cast<const char*>(lpBuf);
  while (done < nCount) {
    ssize_t n = ::write(fd, in + done, nCount - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno);
    }
    // A write that takes nothing means there is no room left.
    if (n == 0) AfxThrowFileException(CFileException::diskFull, ENOSPC, m_strFileName);
    done += static_cast<UINT>(n);
  }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
  int fd = Descriptor();
  int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : -1;
  if (whence < 0) AfxThrowFileException(CFileException::badSeek, EINVAL, m_strFileName);
  off_t pos = ::lseek(fd, static_cast<off_t>(lOff), whence);
  if (pos < 0) AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const {
  struct stat st {};
  if (::fstat(Descriptor(), &st) != 0) ThrowErrno(errno);
  return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen) {
  if (dwNewLen > static_cast<ULONGLONG>(LLONG_MAX)) AfxThrowFileException(CFileException::badSeek, EINVAL, m_strFileName);
  if (::ftruncate(Descriptor(), static_cast<off_t>(dwNewLen)) != 0) ThrowErrno(errno);
}

ULONGLONG CFile::GetPosition() const {
  off_t pos = ::lseek(Descriptor(), 0, SEEK_CUR);
  if (pos < 0) ThrowErrno(errno);
  return static_cast<ULONGLONG>(pos);
}

void CFile::Flush() {
  if (m_hFile == hFileNull) return;
  // Pipes and terminals cannot be synchronised; that is not a failure.
  if (::fsync(Descriptor()) != 0 && errno != EINVAL && errno != EROFS) ThrowErrno(errno);
}

void CFile::ReleaseDescriptor(bool bThrow) {
  int fd = static_cast<int>(reinterpret_cast<INT_PTR>(m_hFile));
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  if (::close(fd) != 0 && bThrow) ThrowErrno(errno);
}

void CFile::Close() {
  if (m_hFile != hFileNull) ReleaseDescriptor(true);
  m_strFileName.Empty();
}

void CFile::Abort() {
  if (m_hFile != hFileNull) ReleaseDescriptor(false);
  m_strFileName.Empty();
}

CString CFile::GetFileName() const { return NameOf(m_strFileName); }

CString CFile::GetFileTitle() const {
  CString name = NameOf(m_strFileName);
  int dot = name.ReverseFind(L'.');
  return dot < 0 ? name : name.Left(dot);
}

CString CFile::GetFilePath() const { return m_strFileName; }

namespace {

BOOL FillStatus(const struct stat& st, const std::string& path, LPCTSTR name, CFileStatus& rStatus) {
  rStatus.m_ctime = CTime(st.st_ctime);
  rStatus.m_mtime = CTime(st.st_mtime);
  rStatus.m_atime = CTime(st.st_atime);
  rStatus.m_size = S_ISDIR(st.st_mode) ? 0 : static_cast<ULONGLONG>(st.st_size);
  BYTE attr = 0;
  if (S_ISDIR(st.st_mode)) attr |= CFile::directory;
  if (!path.empty() && ::access(path.c_str(), W_OK) != 0 && errno == EACCES) attr |= CFile::readOnly;
  CString leaf = NameOf(name ? name : L"");
  if (leaf.GetLength() > 1 && leaf[0] == L'.' && leaf != L"..") attr |= CFile::hidden;
  rStatus.m_attribute = attr;
  CString full = name;
  if (!path.empty()) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      full = CString(AfxUtf8ToWide(real));
      std::free(real);
    }
  }
  std::wcsncpy(rStatus.m_szFullName, full, MAX_PATH - 1);
  rStatus.m_szFullName[MAX_PATH - 1] = 0;
  return TRUE;
}

}  // namespace

BOOL CFile::GetStatus(CFileStatus& rStatus) const {
  if (m_hFile == hFileNull) return FALSE;
  struct stat st {};
  if (::fstat(Descriptor(), &st) != 0) return FALSE;
  return FillStatus(st, m_strFileName.IsEmpty() ? std::string() : SystemPath(m_strFileName), m_strFileName, rStatus);
}

BOOL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus) {
  std::string path = SystemPath(lpszFileName);
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return FALSE;
  return FillStatus(st, path, lpszFileName, rStatus);
}

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName) {
  if (::rename(SystemPath(lpszOldName).c_str(), SystemPath(lpszNewName).c_str()) != 0)
    CFileException::ThrowErrno(errno, lpszOldName);
}

void CFile::Remove(LPCTSTR lpszFileName) {
  if (::unlink(SystemPath(lpszFileName).c_str()) != 0) CFileException::ThrowErrno(errno, lpszFileName);
}
