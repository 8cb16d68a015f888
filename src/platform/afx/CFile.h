#pragma once

// CFile: unbuffered binary access to a file of the operating system. Paths are wide
// text, handed to the system as UTF-8 with backslashes read as folder separators.
// Failures raise CFileException (thrown as a pointer) with the cause and errno.

#include "platform/afx/CFileException.h"
#include "platform/afx/CObject.h"
#include "platform/afx/CString.h"
#include "platform/afx/CTime.h"
#include "platform/afx/WinTypes.h"

#include <string>

struct CFileStatus {
  CTime m_ctime;             // creation (on Linux: last status change)
  CTime m_mtime;             // last modification
  CTime m_atime;             // last access
  ULONGLONG m_size = 0;      // bytes
  BYTE m_attribute = 0;      // CFile::Attribute bits
  TCHAR m_szFullName[MAX_PATH] = {};
};

class CFile : public CObject {
  DECLARE_DYNAMIC(CFile)

 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
    osNoBuffer = 0x10000,
    osWriteThrough = 0x20000,
    osRandomAccess = 0x40000,
    osSequentialScan = 0x80000,
  };
  enum Attribute : BYTE {
    normal = 0x00,
    readOnly = 0x01,
    hidden = 0x02,
    system = 0x04,
    volume = 0x08,
    directory = 0x10,
    archive = 0x20,
  };
  enum SeekPosition : UINT { begin = 0x0, current = 0x1, end = 0x2 };

  static const HANDLE hFileNull;

  CFile();
  // Takes an open descriptor (as a HANDLE); it is not closed on destruction.
  explicit CFile(HANDLE hFile);
  // Opens or throws the CFileException of the failure.
  CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
  ~CFile() override;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // FALSE on failure; the cause goes to *pError when given (nothing is thrown).
  virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);

  // Reads up to nCount bytes; fewer only at the end of the file.
  virtual UINT Read(void* lpBuf, UINT nCount);
  virtual void Write(const void* lpBuf, UINT nCount);
  virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetLength() const;
  virtual void SetLength(ULONGLONG dwNewLen);
  virtual ULONGLONG GetPosition() const;
  // Hands written data to the disk.
  virtual void Flush();
  // Closes and throws on failure; Abort closes and ignores every failure.
  virtual void Close();
  virtual void Abort();

  virtual CString GetFileName() const;   // the name without folders
  virtual CString GetFileTitle() const;  // the name without folders and extension
  virtual CString GetFilePath() const;   // as given to Open
  virtual void SetFilePath(LPCTSTR lpszNewName) { m_strFileName = lpszNewName; }

  BOOL GetStatus(CFileStatus& rStatus) const;
  static BOOL GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus);
  static void Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);
  static void Remove(LPCTSTR lpszFileName);

  // The path as the operating system takes it.
  static std::string SystemPath(LPCTSTR lpszFileName);

  HANDLE m_hFile;  // the descriptor as a HANDLE; hFileNull when closed

 protected:
  int Descriptor() const;  // throws when the file is not open
  [[noreturn]] void ThrowErrno(int nErrno) const;
  // Opens the descriptor for Open; 0 or the errno of the failure.
  int OpenDescriptor(LPCTSTR lpszFileName, UINT nOpenFlags);
  void ReleaseDescriptor(bool bThrow);

  BOOL m_bCloseOnDelete;
  CString m_strFileName;
};
