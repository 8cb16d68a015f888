#pragma once

// A file over a stream of a compound file, so that an archive can read and write the
// stream. The open flags are the file's (CFile::modeCreate | CFile::shareExclusive |
// CFile::modeWrite ...), which have the values of the matching STGM_ flags. Failures
// of Read, Write, Seek and SetLength throw CFileException; its m_lOsError holds the
// storage's result code.

#include "platform/afx/CFile.h"
#include "platform/ole/Storage.h"

class COleStreamFile : public CFile {
  DECLARE_DYNAMIC(COleStreamFile)

 public:
  // Takes over the caller's reference to lpStream (may be null).
  explicit COleStreamFile(LPSTREAM lpStream = nullptr);
  ~COleStreamFile() override;

  // Takes over the caller's reference; the file must not hold a stream.
  void Attach(LPSTREAM lpStream);
  // Hands the stream and its reference back to the caller.
  LPSTREAM Detach();
  LPSTREAM GetStream() const { return m_lpStream; }

  // FALSE on failure, with the cause in *pError when given.
  BOOL CreateStream(LPSTORAGE lpStorage, LPCTSTR lpszStreamName,
                    DWORD nOpenFlags = modeReadWrite | shareExclusive | modeCreate,
                    CFileException* pError = nullptr);
  BOOL OpenStream(LPSTORAGE lpStorage, LPCTSTR lpszStreamName, DWORD nOpenFlags = modeReadWrite | shareExclusive,
                  CFileException* pError = nullptr);

  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  ULONGLONG GetLength() const override;
  void SetLength(ULONGLONG dwNewLen) override;
  ULONGLONG GetPosition() const override;
  void Flush() override;
  // Releases the stream.
  void Close() override;
  void Abort() override;
  CString GetFilePath() const override { return m_strStreamName; }
  CString GetFileName() const override { return m_strStreamName; }
  CString GetFileTitle() const override { return m_strStreamName; }

  // The file exception cause for a storage result code.
  static int CauseOf(HRESULT hr);

 private:
  [[noreturn]] void ThrowResult(HRESULT hr) const;
  void CheckOpen() const;

  LPSTREAM m_lpStream;
  CString m_strStreamName;
};
