#include "platform/afx/CStdioFile.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/afx/SimpleExceptions.h"
#include "platform/afx/StringHelpers.h"

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile() : m_pStream(nullptr) {}

CStdioFile::CStdioFile(FILE* pOpenStream) : m_pStream(pOpenStream) {
  if (pOpenStream) {
    m_hFile = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(::fileno(pOpenStream)));
    m_bCloseOnDelete = FALSE;
  }
}

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) : CStdioFile() {
  CFileException error;
  if (!Open(lpszFileName, nOpenFlags, &error)) AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CStdioFile::~CStdioFile() {
  if (m_pStream && m_bCloseOnDelete) Abort();
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  if (m_pStream) {
    if (pError) {
      pError->m_cause = CFileException::genericException;
      pError->m_lOsError = EBUSY;
      pError->m_strFileName = lpszFileName;
    }
    return FALSE;
  }
  // The descriptor is opened as CFile opens it (never in append mode, so that a
  // writer may seek back and overwrite); a file opened for writing without being
  // created is positioned at its end, where the C library's append mode would write.
  if (!CFile::Open(lpszFileName, nOpenFlags & ~(typeText | typeBinary), pError)) return FALSE;
  UINT access = nOpenFlags & 3;
  const char* mode = access == modeRead ? "r" : access == modeWrite ? "w" : "r+";
  int fd = static_cast<int>(reinterpret_cast<INT_PTR>(m_hFile));
  if (access == modeWrite && !(nOpenFlags & modeCreate)) ::lseek(fd, 0, SEEK_END);
  m_pStream = ::fdopen(fd, mode);
  if (m_pStream == nullptr) {
    int e = errno;
    CFile::Abort();
    if (pError) {
      pError->m_cause = CFileException::ErrnoToException(e);
      pError->m_lOsError = e;
      pError->m_strFileName = lpszFileName;
    }
    return FALSE;
  }
  m_strFileName = lpszFileName;
  m_bCloseOnDelete = TRUE;
  m_bBinary = (nOpenFlags & typeBinary) ? TRUE : FALSE;
  return TRUE;
}

FILE* CStdioFile::Stream() const {
  if (m_pStream == nullptr) AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
  return m_pStream;
}

void CStdioFile::ThrowStreamError() {
  int e = errno != 0 ? errno : EIO;
  ::clearerr(m_pStream);
  ThrowErrno(e);
}

void CStdioFile::WriteString(LPCTSTR lpsz) {
  if (lpsz == nullptr) AfxThrowInvalidArgException();
  std::string bytes = AfxWideToUtf8(lpsz);
  Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

bool CStdioFile::ReadLineBytes(std::string& line, size_t nMaxBytes) {
  FILE* f = Stream();
  line.clear();
  errno = 0;
  for (;;) {
    if (nMaxBytes != 0 && line.size() >= nMaxBytes) break;
    int c = std::fgetc(f);
    if (c == EOF) {
      if (std::ferror(f)) ThrowStreamError();
      break;
    }
    line.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  if (!m_bBinary && line.size() >= 2 && line[line.size() - 1] == '\n' && line[line.size() - 2] == '\r') {
    line.erase(line.size() - 2, 1);
  }
  return !line.empty();
}

BOOL CStdioFile::ReadString(CString& rString) {
  std::string line;
  if (!ReadLineBytes(line, 0)) {
    rString.Empty();
    return FALSE;
  }
  if (!line.empty() && line.back() == '\n') line.pop_back();
  if (!m_bBinary && !line.empty() && line.back() == '\r') line.pop_back();
  rString = CString(AfxUtf8ToWide(line));
  return TRUE;
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax) {
  if (lpsz == nullptr || nMax == 0) AfxThrowInvalidArgException();
  FILE* f = Stream();
  off_t before = ::ftello(f);
  std::string line;
  if (!ReadLineBytes(line, 0)) return nullptr;
  std::wstring text = AfxUtf8ToWide(line);
  size_t limit = nMax - 1;
  if (text.size() > limit) {
    // The rest of the line is left for the next call.
    text.resize(limit);
    if (before >= 0) ::fseeko(f, before + static_cast<off_t>(AfxWideToUtf8(text).size()), SEEK_SET);
  }
  std::wmemcpy(lpsz, text.data(), text.size());
  lpsz[text.size()] = 0;
  return lpsz;
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
  FILE* f = Stream();
  if (nCount == 0) return 0;
  if (lpBuf == nullptr) AfxThrowInvalidArgException();
  errno = 0;
  size_t n = std::fread(lpBuf, 1, nCount, f);
  if (n < nCount && std::ferror(f)) ThrowStreamError();
  return static_cast<UINT>(n);
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
  FILE* f = Stream();
  if (nCount == 0) return;
  if (lpBuf == nullptr) AfxThrowInvalidArgException();
  errno = 0;
  if (std::fwrite(lpBuf, 1, nCount, f) != nCount) {
    if (errno == 0) errno = ENOSPC;
    ThrowStreamError();
  }
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom) {
  FILE* f = Stream();
  int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : -1;
  if (whence < 0 || ::fseeko(f, static_cast<off_t>(lOff), whence) != 0)
    AfxThrowFileException(CFileException::badSeek, whence < 0 ? EINVAL : errno, m_strFileName);
  return GetPosition();
}

ULONGLONG CStdioFile::GetPosition() const {
  off_t pos = ::ftello(Stream());
  if (pos < 0) ThrowErrno(errno);
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CStdioFile::GetLength() const {
  FILE* f = Stream();
  // Data still in the stream's buffer counts.
  if (std::fflush(f) != 0) ThrowErrno(errno);
  struct stat st {};
  if (::fstat(::fileno(f), &st) != 0) ThrowErrno(errno);
  return static_cast<ULONGLONG>(st.st_size);
}

void CStdioFile::SetLength(ULONGLONG dwNewLen) {
  FILE* f = Stream();
  if (dwNewLen > static_cast<ULONGLONG>(LLONG_MAX)) AfxThrowFileException(CFileException::badSeek, EINVAL, m_strFileName);
  if (std::fflush(f) != 0) ThrowErrno(errno);
  if (::ftruncate(::fileno(f), static_cast<off_t>(dwNewLen)) != 0) ThrowErrno(errno);
}

void CStdioFile::Flush() {
  if (m_pStream == nullptr) return;
  errno = 0;
  if (std::fflush(m_pStream) != 0) ThrowStreamError();
}

void CStdioFile::Close() {
  FILE* f = m_pStream;
  m_pStream = nullptr;
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  if (f) {
    errno = 0;
    // Closing writes what is buffered: a full disk shows here.
    if (std::fclose(f) != 0) ThrowErrno(errno != 0 ? errno : EIO);
  }
  m_strFileName.Empty();
}

void CStdioFile::Abort() {
  if (m_pStream) std::fclose(m_pStream);
  m_pStream = nullptr;
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  m_strFileName.Empty();
}
