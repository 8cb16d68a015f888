#include "platform/ole/COleStreamFile.h"

IMPLEMENT_DYNAMIC(COleStreamFile, CFile)

COleStreamFile::COleStreamFile(LPSTREAM lpStream) : m_lpStream(lpStream) {}

COleStreamFile::~COleStreamFile() { Abort(); }

void COleStreamFile::Attach(LPSTREAM lpStream) {
  Abort();
  m_lpStream = lpStream;
}

LPSTREAM COleStreamFile::Detach() {
  LPSTREAM stream = m_lpStream;
  m_lpStream = nullptr;
  m_strStreamName.Empty();
  return stream;
}

int COleStreamFile::CauseOf(HRESULT hr) {
  switch (hr) {
    case STG_E_FILENOTFOUND: return CFileException::fileNotFound;
    case STG_E_PATHNOTFOUND:
    case STG_E_INVALIDNAME: return CFileException::badPath;
    case STG_E_TOOMANYOPENFILES: return CFileException::tooManyOpenFiles;
    case STG_E_ACCESSDENIED:
    case STG_E_FILEALREADYEXISTS:
    case STG_E_INVALIDFLAG: return CFileException::accessDenied;
    case STG_E_INVALIDHANDLE:
    case STG_E_REVERTED: return CFileException::invalidFile;
    case STG_E_SHAREVIOLATION: return CFileException::sharingViolation;
    case STG_E_LOCKVIOLATION: return CFileException::lockViolation;
    case STG_E_MEDIUMFULL: return CFileException::diskFull;
    case STG_E_INVALIDFUNCTION:
    case STG_E_SEEKERROR: return CFileException::badSeek;
    case STG_E_READFAULT:
    case STG_E_WRITEFAULT: return CFileException::hardIO;
    default: return CFileException::genericException;
  }
}

void COleStreamFile::ThrowResult(HRESULT hr) const { AfxThrowFileException(CauseOf(hr), hr, m_strStreamName); }

void COleStreamFile::CheckOpen() const {
  if (m_lpStream == nullptr) AfxThrowFileException(CFileException::invalidFile, -1, m_strStreamName);
}

BOOL COleStreamFile::CreateStream(LPSTORAGE lpStorage, LPCTSTR lpszStreamName, DWORD nOpenFlags,
                                  CFileException* pError) {
  Abort();
  HRESULT hr = STG_E_INVALIDPOINTER;
  if (lpStorage != nullptr) hr = lpStorage->CreateStream(lpszStreamName, nOpenFlags, 0, 0, &m_lpStream);
  if (FAILED(hr)) {
    if (pError != nullptr) {
      pError->m_cause = CauseOf(hr);
      pError->m_lOsError = hr;
      pError->m_strFileName = lpszStreamName;
    }
    return FALSE;
  }
  m_strStreamName = lpszStreamName;
  return TRUE;
}

BOOL COleStreamFile::OpenStream(LPSTORAGE lpStorage, LPCTSTR lpszStreamName, DWORD nOpenFlags,
                                CFileException* pError) {
  Abort();
  HRESULT hr = STG_E_INVALIDPOINTER;
  if (lpStorage != nullptr) hr = lpStorage->OpenStream(lpszStreamName, nullptr, nOpenFlags, 0, &m_lpStream);
  if (FAILED(hr)) {
    if (pError != nullptr) {
      pError->m_cause = CauseOf(hr);
      pError->m_lOsError = hr;
      pError->m_strFileName = lpszStreamName;
    }
    return FALSE;
  }
  m_strStreamName = lpszStreamName;
  return TRUE;
}

UINT COleStreamFile::Read(void* lpBuf, UINT nCount) {
  CheckOpen();
  ULONG got = 0;
  const HRESULT hr = m_lpStream->Read(lpBuf, nCount, &got);
  if (FAILED(hr)) ThrowResult(hr);
  return got;
}

void COleStreamFile::Write(const void* lpBuf, UINT nCount) {
  CheckOpen();
  ULONG written = 0;
  const HRESULT hr = m_lpStream->Write(lpBuf, nCount, &written);
  if (FAILED(hr)) ThrowResult(hr);
  if (written != nCount) ThrowResult(STG_E_MEDIUMFULL);
}

ULONGLONG COleStreamFile::Seek(LONGLONG lOff, UINT nFrom) {
  CheckOpen();
  LARGE_INTEGER move;
  move.QuadPart = lOff;
  ULARGE_INTEGER pos;
  const HRESULT hr = m_lpStream->Seek(move, nFrom, &pos);
  if (FAILED(hr)) ThrowResult(hr);
  return pos.QuadPart;
}

ULONGLONG COleStreamFile::GetLength() const {
  CheckOpen();
  STATSTG st;
  const HRESULT hr = m_lpStream->Stat(&st, STATFLAG_NONAME);
  if (FAILED(hr)) ThrowResult(hr);
  return st.cbSize.QuadPart;
}

void COleStreamFile::SetLength(ULONGLONG dwNewLen) {
  CheckOpen();
  ULARGE_INTEGER size;
  size.QuadPart = dwNewLen;
  const HRESULT hr = m_lpStream->SetSize(size);
  if (FAILED(hr)) ThrowResult(hr);
}

ULONGLONG COleStreamFile::GetPosition() const {
  CheckOpen();
  LARGE_INTEGER none;
  none.QuadPart = 0;
  ULARGE_INTEGER pos;
  const HRESULT hr = m_lpStream->Seek(none, STREAM_SEEK_CUR, &pos);
  if (FAILED(hr)) ThrowResult(hr);
  return pos.QuadPart;
}

void COleStreamFile::Flush() {
  CheckOpen();
  const HRESULT hr = m_lpStream->Commit(STGC_DEFAULT);
  if (FAILED(hr)) ThrowResult(hr);
}

void COleStreamFile::Close() {
  if (m_lpStream != nullptr) m_lpStream->Release();
  m_lpStream = nullptr;
  m_strStreamName.Empty();
}

void COleStreamFile::Abort() { Close(); }
