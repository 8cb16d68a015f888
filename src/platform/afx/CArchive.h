#pragma once

// CArchive: the framework's binary serialisation stream over a CFile. Every value is
// little-endian with its Windows width (int and LONG 32 bits, wchar_t 16 bits, bool
// one byte). Texts are length-prefixed UTF-16LE; object pointers go through a table of
// classes and objects already seen, so an object written twice is read back as one.
//
// Failures raise CArchiveException (thrown as a pointer): endOfFile when the data ends
// early, badClass/badSchema/badIndex for damaged object data, readOnly when a loading
// archive is written to and writeOnly when a storing one is read from. Errors of the
// file itself pass through as CFileException.

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <unordered_map>
#include <vector>

#include "platform/afx/CArchiveException.h"
#include "platform/afx/CFile.h"
#include "platform/afx/CObject.h"
#include "platform/afx/CRuntimeClass.h"
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CDocument;

// An allocator whose resize leaves new elements uninitialised (an archive's buffer
// is always written before it is read, so it need not be zeroed).
template <class T>
struct AfxUninitialisedAllocator : std::allocator<T> {
  AfxUninitialisedAllocator() = default;
  template <class U>
  AfxUninitialisedAllocator(const AfxUninitialisedAllocator<U>&) {}
  template <class U>
  struct rebind {
    using other = AfxUninitialisedAllocator<U>;
  };
  template <class U>
  void construct(U* p) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

class CArchive {
 public:
  enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

  // The file must stay open while the archive lives. lpBuf is accepted for
  // compatibility; the archive keeps a buffer of its own of nBufSize bytes.
  CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
  // Flushes a storing archive (unless bNoFlushOnDelete); a failure then is dropped:
  // call Close to see it.
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return (m_nMode & load) ? TRUE : FALSE; }
  BOOL IsStoring() const { return (m_nMode & load) ? FALSE : TRUE; }
  BOOL IsByteSwapping() const { return FALSE; }
  BOOL IsBufferEmpty() const { return m_nCur == m_nMax; }
  CFile* GetFile() const { return m_pFile; }

  // The schema of the object being loaded, once: the second call answers (UINT)-1.
  UINT GetObjectSchema();
  void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

  // Raw bytes. Read answers how many bytes there were (fewer at the end of the data).
  UINT Read(void* lpBuf, UINT nMax);
  void Write(const void* lpBuf, UINT nMax);
  // Storing: writes the buffer to the file. Loading: gives the unread part of the
  // buffer back to the file, so that the file's position is the archive's.
  void Flush();
  void Close();
  // Drops the archive without writing what is buffered; never throws.
  void Abort();

  // Lines of text in UTF-16LE, "\n" or "\r\n" ended. WriteString writes no end.
  void WriteString(LPCTSTR lpsz);
  BOOL ReadString(CString& rString);
  // At most nMax - 1 characters, without the line end; null at the end of the data.
  LPTSTR ReadString(LPTSTR lpsz, UINT nMax);

  CObject* ReadObject(const CRuntimeClass* pClass);
  void WriteObject(const CObject* pOb);
  CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                           DWORD* pObTag = nullptr);
  void WriteClass(const CRuntimeClass* pClassRef);
  void SerializeClass(const CRuntimeClass* pClassRef);
  // Enters an object in the table as if it had been written or read here, so that
  // later references to it are written or read as references.
  void MapObject(const CObject* pOb);
  // Loading: a mark of the objects read so far. A collection that fails part-way
  // deletes, with the second call, those of its elements that were read after its mark
  // (a collection does not own its elements, and nobody else holds these yet); the
  // objects read before the mark are not the collection's to delete.
  size_t GetLoadMark() const { return m_loadArray.size(); }
  void DeleteObjectsLoadedSince(size_t mark, const std::vector<CObject*>& objects);
  void SetStoreParams(UINT nHashSize = 2053, UINT nBlockSize = 128) {}
  void SetLoadParams(UINT nGrowBy = 1024) {}

  // Loading: starts this archive afresh on the next nBytes of `source`, as an archive
  // of their own (objects and classes numbered apart, nothing of an earlier record
  // kept). The bytes are read once, straight into this archive's buffer; the archive's
  // own file should be empty, so that reading beyond them raises endOfFile. Answers
  // how many bytes there were. Lets one archive read record after record. (Flush has
  // no file to give unread bytes back to then, and raises badSeek.)
  UINT StartRecord(CArchive& source, UINT nBytes);

  // Element counts: 16 bits, or 0xFFFF and 32 bits (then 0xFFFFFFFF and 64 bits).
  DWORD_PTR ReadCount();
  void WriteCount(DWORD_PTR dwCount);

  // Loading: raises endOfFile when fewer than nCount * nElementSize bytes are left
  // (when the file can tell its length), so that a damaged count is caught before
  // memory is reserved for it.
  void EnsureAvailable(ULONGLONG nCount, size_t nElementSize);

  CArchive& operator<<(bool b) { return Put<BYTE>(b ? 1 : 0); }
  CArchive& operator<<(char ch) { return Put<BYTE>(static_cast<BYTE>(ch)); }
  CArchive& operator<<(BYTE by) { return Put<BYTE>(by); }
  CArchive& operator<<(short w) { return Put<WORD>(static_cast<WORD>(w)); }
  CArchive& operator<<(WORD w) { return Put<WORD>(w); }
  CArchive& operator<<(wchar_t ch) { return Put<WORD>(static_cast<WORD>(ch)); }
  CArchive& operator<<(int i) { return Put<DWORD>(static_cast<DWORD>(i)); }
  CArchive& operator<<(unsigned u) { return Put<DWORD>(u); }
  CArchive& operator<<(long l) { return Put<ULONGLONG>(static_cast<ULONGLONG>(l)); }
  CArchive& operator<<(unsigned long l) { return Put<ULONGLONG>(l); }
  CArchive& operator<<(long long l) { return Put<ULONGLONG>(static_cast<ULONGLONG>(l)); }
  CArchive& operator<<(unsigned long long l) { return Put<ULONGLONG>(l); }
  CArchive& operator<<(float f);
  CArchive& operator<<(double d);
  CArchive& operator<<(const CString& str);
  CArchive& operator<<(LPCTSTR psz) { return *this << CString(psz); }
  CArchive& operator<<(const CObject* pOb) {
    WriteObject(pOb);
    return *this;
  }

  CArchive& operator>>(bool& b) { b = Get<BYTE>() != 0; return *this; }
  CArchive& operator>>(char& ch) { ch = static_cast<char>(Get<BYTE>()); return *this; }
  CArchive& operator>>(BYTE& by) { by = Get<BYTE>(); return *this; }
  CArchive& operator>>(short& w) { w = static_cast<short>(Get<WORD>()); return *this; }
  CArchive& operator>>(WORD& w) { w = Get<WORD>(); return *this; }
  CArchive& operator>>(wchar_t& ch) { ch = static_cast<wchar_t>(Get<WORD>()); return *this; }
  CArchive& operator>>(int& i) { i = static_cast<int>(Get<DWORD>()); return *this; }
  CArchive& operator>>(unsigned& u) { u = Get<DWORD>(); return *this; }
  CArchive& operator>>(long& l) { l = static_cast<long>(Get<ULONGLONG>()); return *this; }
  CArchive& operator>>(unsigned long& l) { l = static_cast<unsigned long>(Get<ULONGLONG>()); return *this; }
  CArchive& operator>>(long long& l) { l = static_cast<long long>(Get<ULONGLONG>()); return *this; }
  CArchive& operator>>(unsigned long long& l) { l = Get<ULONGLONG>(); return *this; }
  CArchive& operator>>(float& f);
  CArchive& operator>>(double& d);
  CArchive& operator>>(CString& str);
  CArchive& operator>>(CObject*& pOb) {
    pOb = ReadObject(nullptr);
    return *this;
  }
  CArchive& operator>>(const CObject*& pOb) {
    pOb = ReadObject(nullptr);
    return *this;
  }

  CDocument* m_pDocument = nullptr;  // not owned: the document being saved or loaded
  CString m_strFileName;             // the file's path, carried by the exceptions

 private:
  template <class T>
  CArchive& Put(T value) {
    BYTE bytes[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<BYTE>(static_cast<ULONGLONG>(value) >> (8 * i));
    PutBytes(bytes, sizeof(T));
    return *this;
  }
  template <class T>
  T Get() {
    BYTE bytes[sizeof(T)];
    GetBytes(bytes, sizeof(T));
    ULONGLONG value = 0;
    for (size_t i = 0; i < sizeof(T); ++i) value |= static_cast<ULONGLONG>(bytes[i]) << (8 * i);
    return static_cast<T>(value);
  }
  // Fixed-size values: all bytes or an exception. The buffer holds them in the
  // common case; the rest goes through the checked path.
  void PutBytes(const BYTE* p, size_t n) {
    if (!(m_nMode & load) && m_pFile && m_nCur + n <= m_buf.size()) {
      std::memcpy(m_buf.data() + m_nCur, p, n);
      m_nCur += n;
      return;
    }
    PutBytesChecked(p, n);
  }
  void GetBytes(BYTE* p, size_t n) {
    if ((m_nMode & load) && m_pFile && m_nMax - m_nCur >= n) {
      std::memcpy(p, m_buf.data() + m_nCur, n);
      m_nCur += n;
      return;
    }
    GetBytesChecked(p, n);
  }
  void PutBytesChecked(const BYTE* p, size_t n);
  void GetBytesChecked(BYTE* p, size_t n);
  void CheckStoring() const;
  void CheckLoading() const;
  [[noreturn]] void Throw(int cause) const;
  // Loading: makes nNeeded bytes readable in the buffer if the file has them.
  void FillBuffer(size_t nNeeded);
  void WriteBuffer();
  void CheckCount() const;

  // Entries of the table of the loading side. Index 0 is the null object.
  struct LoadEntry {
    enum Kind { null, cls, object } kind;
    void* p;
  };

  CFile* m_pFile;  // not owned
  UINT m_nMode;
  // Bytes are written before they are read, so growing the buffer leaves them as
  // they come (no zeroing of every archive's buffer).
  std::vector<BYTE, AfxUninitialisedAllocator<BYTE>> m_buf;
  size_t m_nCur = 0;  // next byte to read or write
  size_t m_nMax = 0;  // loading: end of the valid bytes
  UINT m_nObjectSchema = static_cast<UINT>(-1);
  DWORD m_nMapCount = 1;
  int m_nObjectDepth = 0;  // loading: objects being read inside one another
  std::unordered_map<const void*, DWORD> m_storeMap;  // class or object -> index
  std::vector<LoadEntry> m_loadArray{{LoadEntry::null, nullptr}};
  std::unordered_map<const CRuntimeClass*, UINT> m_schemaMap;  // versionable classes: schema found
};

// The length prefix of an archive text: a byte below 0xFF, else 0xFF and a 16-bit
// length below 0xFFFE, else 0xFFFF and a 32-bit length (then 0xFFFFFFFF and 64 bits).
// A wide text is tagged by 0xFF 0xFFFE in front of the length.
void AfxWriteStringLength(CArchive& ar, UINT_PTR nLength, BOOL bUnicode);
// nCharSize becomes 2 for a tagged wide text, else 1.
UINT_PTR AfxReadStringLength(CArchive& ar, int& nCharSize);
