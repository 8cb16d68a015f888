#pragma once

// CMemFile: a file held in memory. It owns a buffer that grows in steps of nGrowBytes,
// or works on a caller's buffer (Attach); an attached buffer with a grow step of 0
// never grows and a write beyond it raises the memory exception.

#include "platform/afx/CFile.h"

class CMemFile : public CFile {
  DECLARE_DYNAMIC(CMemFile)

 public:
  explicit CMemFile(UINT nGrowBytes = 1024);
  // Works on the caller's buffer (see Attach); its nBufferSize bytes are the content.
  CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
  ~CMemFile() override;

  // Replaces the content by the caller's buffer, which stays the caller's. It must
  // come from malloc when nGrowBytes is not 0: it may then be reallocated, and the
  // caller takes the current one back with Detach. The file length starts at
  // nBufferSize when nGrowBytes is 0, else at 0.
  void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
  // Hands the buffer to the caller (free it with free()) and empties the file.
  BYTE* Detach();

  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  ULONGLONG GetLength() const override { return m_nFileSize; }
  void SetLength(ULONGLONG dwNewLen) override;
  ULONGLONG GetPosition() const override { return m_nPosition; }
  void Flush() override {}
  void Close() override;
  void Abort() override { Close(); }

 private:
  void Grow(SIZE_T nNewSize);
  void Free();

  BYTE* m_lpBuffer = nullptr;  // owned when m_bAutoDelete, else the caller's (Attach)
  SIZE_T m_nBufferSize = 0;
  SIZE_T m_nFileSize = 0;
  SIZE_T m_nPosition = 0;
  UINT m_nGrowBytes;
  BOOL m_bAutoDelete = TRUE;
};
