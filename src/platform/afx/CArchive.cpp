#include "platform/afx/CArchive.h"

#include <cstdint>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <unordered_set>

#include "platform/afx/SimpleExceptions.h"
#include "platform/afx/StringHelpers.h"

namespace {

// Object and class tags of the archive's pointer form.
constexpr WORD wNullTag = 0;
constexpr WORD wNewClassTag = 0xFFFF;
constexpr WORD wClassTag = 0x8000;
constexpr DWORD dwBigClassTag = 0x80000000;
constexpr WORD wBigObjectTag = 0x7FFF;
constexpr DWORD nMaxMapCount = 0x3FFFFFFE;
constexpr int kMaxObjectDepth = 256;
// Longest class name accepted on loading.
constexpr WORD nMaxClassName = 255;

// Single-byte texts were written in the Windows western code page; its bytes
// 0x80-0x9F are not Latin-1.
constexpr wchar_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

wchar_t WidenByte(BYTE b) { return (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : static_cast<wchar_t>(b); }

}  // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf) : m_pFile(pFile), m_nMode(nMode) {
  if (pFile == nullptr) AfxThrowInvalidArgException();
  m_buf.resize(static_cast<size_t>(std::max(nBufSize, 128)));
  m_strFileName = pFile->GetFilePath();
}

CArchive::~CArchive() {
  if (m_pFile != nullptr && !(m_nMode & bNoFlushOnDelete)) {
    try {
      Close();
    } catch (CException* e) {
      e->Delete();
    }
  }
  Abort();
}

void CArchive::Throw(int cause) const { AfxThrowArchiveException(cause, m_strFileName); }

void CArchive::CheckStoring() const {
  if (!IsStoring()) Throw(CArchiveException::readOnly);
  if (m_pFile == nullptr) Throw(CArchiveException::genericException);
}

void CArchive::CheckLoading() const {
  if (!IsLoading()) Throw(CArchiveException::writeOnly);
  if (m_pFile == nullptr) Throw(CArchiveException::genericException);
}

UINT CArchive::GetObjectSchema() {
  UINT nResult = m_nObjectSchema;
  m_nObjectSchema = static_cast<UINT>(-1);
  return nResult;
}

// ---- bytes ----------------------------------------------------------------------

void CArchive::WriteBuffer() {
  if (m_nCur > 0) {
    size_t n = m_nCur;
    m_nCur = 0;
    m_pFile->Write(m_buf.data(), static_cast<UINT>(n));
  }
}

void CArchive::FillBuffer(size_t nNeeded) {
  size_t have = m_nMax - m_nCur;
  if (have >= nNeeded) return;
  std::memmove(m_buf.data(), m_buf.data() + m_nCur, have);
  m_nCur = 0;
  m_nMax = have;
  if (m_buf.size() < nNeeded) m_buf.resize(nNeeded);
  while (m_nMax < nNeeded) {
    UINT n = m_pFile->Read(m_buf.data() + m_nMax, static_cast<UINT>(m_buf.size() - m_nMax));
    if (n == 0) break;
    m_nMax += n;
  }
}

void CArchive::PutBytesChecked(const BYTE* p, size_t n) {
  CheckStoring();
  if (m_nCur + n > m_buf.size()) WriteBuffer();
  std::memcpy(m_buf.data() + m_nCur, p, n);
  m_nCur += n;
}

void CArchive::GetBytesChecked(BYTE* p, size_t n) {
  CheckLoading();
  FillBuffer(n);
  if (m_nMax - m_nCur < n) Throw(CArchiveException::endOfFile);
  std::memcpy(p, m_buf.data() + m_nCur, n);
  m_nCur += n;
}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
  CheckLoading();
  if (nMax == 0) return 0;
  if (lpBuf == nullptr) AfxThrowInvalidArgException();
  auto* out = static_cast<BYTE*>(lpBuf);
  UINT done = 0;
  size_t have = std::min<size_t>(m_nMax - m_nCur, nMax);
  std::memcpy(out, m_buf.data() + m_nCur, have);
  m_nCur += have;
  done += static_cast<UINT>(have);
  if (done < nMax && nMax - done >= m_buf.size()) {
    // Large blocks go straight from the file.
    while (done < nMax) {
      UINT n = m_pFile->Read(out + done, nMax - done);
      if (n == 0) break;
      done += n;
    }
  }
  while (done < nMax) {
    FillBuffer(1);
    if (m_nCur == m_nMax) break;
    size_t n = std::min<size_t>(m_nMax - m_nCur, nMax - done);
    std::memcpy(out + done, m_buf.data() + m_nCur, n);
    m_nCur += n;
    done += static_cast<UINT>(n);
  }
  return done;
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
  CheckStoring();
  if (nMax == 0) return;
  if (lpBuf == nullptr) AfxThrowInvalidArgException();
  const auto* in = static_cast<const BYTE*>(lpBuf);
  if (m_nCur + nMax <= m_buf.size()) {
    std::memcpy(m_buf.data() + m_nCur, in, nMax);
    m_nCur += nMax;
    return;
  }
  WriteBuffer();
  if (nMax >= m_buf.size()) {
    m_pFile->Write(in, nMax);
  } else {
    std::memcpy(m_buf.data(), in, nMax);
    m_nCur = nMax;
  }
}

void CArchive::Flush() {
  if (m_pFile == nullptr) return;
  if (IsStoring()) {
    WriteBuffer();
  } else {
    if (m_nMax > m_nCur) m_pFile->Seek(-static_cast<LONGLONG>(m_nMax - m_nCur), CFile::current);
    m_nCur = m_nMax = 0;
  }
}

void CArchive::Close() {
  Flush();
  m_pFile = nullptr;
}

void CArchive::Abort() {
  m_pFile = nullptr;
  m_nCur = m_nMax = 0;
  m_storeMap.clear();
  m_loadArray.assign(1, {LoadEntry::null, nullptr});
  m_schemaMap.clear();
  m_nMapCount = 1;
}

UINT CArchive::StartRecord(CArchive& source, UINT nBytes) {
  CheckLoading();
  m_storeMap.clear();
  m_loadArray.assign(1, {LoadEntry::null, nullptr});
  m_schemaMap.clear();
  m_nMapCount = 1;
  m_nObjectDepth = 0;
  m_nObjectSchema = static_cast<UINT>(-1);
  if (m_buf.size() < nBytes) m_buf.resize(nBytes);
  m_nCur = 0;
  m_nMax = source.Read(m_buf.data(), nBytes);
  return static_cast<UINT>(m_nMax);
}

void CArchive::EnsureAvailable(ULONGLONG nCount, size_t nElementSize) {
  CheckLoading();
  if (nCount == 0 || nElementSize == 0) return;
  ULONGLONG left = m_nMax - m_nCur;
  try {
    ULONGLONG length = m_pFile->GetLength();
    ULONGLONG position = m_pFile->GetPosition();
    left += length > position ? length - position : 0;
  } catch (CException* e) {
    // A stream that cannot tell its length: the reads themselves will find the end.
    e->Delete();
    return;
  }
  if (nCount > left / nElementSize) Throw(CArchiveException::endOfFile);
}

// ---- numbers and texts ----------------------------------------------------------

CArchive& CArchive::operator<<(float f) {
  DWORD bits;
  static_assert(sizeof(bits) == sizeof(f));
  std::memcpy(&bits, &f, sizeof(f));
  return Put<DWORD>(bits);
}

CArchive& CArchive::operator<<(double d) {
  ULONGLONG bits;
  static_assert(sizeof(bits) == sizeof(d));
  std::memcpy(&bits, &d, sizeof(d));
  return Put<ULONGLONG>(bits);
}

CArchive& CArchive::operator>>(float& f) {
  DWORD bits = Get<DWORD>();
  std::memcpy(&f, &bits, sizeof(f));
  return *this;
}

CArchive& CArchive::operator>>(double& d) {
  ULONGLONG bits = Get<ULONGLONG>();
  std::memcpy(&d, &bits, sizeof(d));
  return *this;
}

void CArchive::WriteCount(DWORD_PTR dwCount) {
  if (dwCount < 0xFFFF) {
    Put<WORD>(static_cast<WORD>(dwCount));
    return;
  }
  Put<WORD>(0xFFFF);
  if (dwCount < 0xFFFFFFFF) {
    Put<DWORD>(static_cast<DWORD>(dwCount));
    return;
  }
  Put<DWORD>(0xFFFFFFFF);
  Put<ULONGLONG>(dwCount);
}

DWORD_PTR CArchive::ReadCount() {
  WORD wCount = Get<WORD>();
  if (wCount != 0xFFFF) return wCount;
  DWORD dwCount = Get<DWORD>();
  if (dwCount != 0xFFFFFFFF) return dwCount;
  return static_cast<DWORD_PTR>(Get<ULONGLONG>());
}

void AfxWriteStringLength(CArchive& ar, UINT_PTR nLength, BOOL bUnicode) {
  if (bUnicode) ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFE);
  if (nLength < 0xFF) {
    ar << static_cast<BYTE>(nLength);
  } else if (nLength < 0xFFFE) {
    ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(nLength);
  } else if (nLength < 0xFFFFFFFF) {
    ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(nLength);
  } else {
    ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(0xFFFFFFFF)
       << static_cast<ULONGLONG>(nLength);
  }
}

UINT_PTR AfxReadStringLength(CArchive& ar, int& nCharSize) {
  nCharSize = 1;
  BYTE bLength;
  WORD wLength;
  ar >> bLength;
  if (bLength < 0xFF) return bLength;
  ar >> wLength;
  if (wLength == 0xFFFE) {
    nCharSize = 2;
    ar >> bLength;
    if (bLength < 0xFF) return bLength;
    ar >> wLength;
  }
  if (wLength < 0xFFFF) return wLength;
  DWORD dwLength;
  ar >> dwLength;
  if (dwLength < 0xFFFFFFFF) return dwLength;
  ULONGLONG qwLength;
  ar >> qwLength;
  return static_cast<UINT_PTR>(qwLength);
}

CArchive& CArchive::operator<<(const CString& str) {
  CheckStoring();
  const std::wstring& text = str.str();
  bool plain = true;  // one UTF-16 unit per character
  for (wchar_t ch : text)
    if ((ch >= 0xD800 && ch <= 0xDFFF) || static_cast<std::uint32_t>(ch) > 0xFFFF) {
      plain = false;
      break;
    }
  if (plain) {
    AfxWriteStringLength(*this, text.size(), TRUE);
    if (m_nCur + 2 * text.size() > m_buf.size()) WriteBuffer();
    if (m_nCur + 2 * text.size() <= m_buf.size()) {
      BYTE* at = m_buf.data() + m_nCur;
      for (size_t i = 0; i < text.size(); ++i) {
        at[2 * i] = static_cast<BYTE>(text[i]);
        at[2 * i + 1] = static_cast<BYTE>(static_cast<std::uint32_t>(text[i]) >> 8);
      }
      m_nCur += 2 * text.size();
      return *this;
    }
    std::vector<BYTE> bytes(text.size() * 2);
    for (size_t i = 0; i < text.size(); ++i) {
      bytes[2 * i] = static_cast<BYTE>(text[i]);
      bytes[2 * i + 1] = static_cast<BYTE>(static_cast<std::uint32_t>(text[i]) >> 8);
    }
    Write(bytes.data(), static_cast<UINT>(bytes.size()));
    return *this;
  }
  std::u16string units = AfxWideToUtf16(text);
  AfxWriteStringLength(*this, units.size(), TRUE);
  std::vector<BYTE> bytes(units.size() * 2);
  for (size_t i = 0; i < units.size(); ++i) {
    bytes[2 * i] = static_cast<BYTE>(units[i]);
    bytes[2 * i + 1] = static_cast<BYTE>(units[i] >> 8);
  }
  Write(bytes.data(), static_cast<UINT>(bytes.size()));
  return *this;
}

CArchive& CArchive::operator>>(CString& str) {
  CheckLoading();
  int nCharSize = 1;
  UINT_PTR nLength = AfxReadStringLength(*this, nCharSize);
  if (nLength > static_cast<UINT_PTR>(INT_MAX / 2)) Throw(CArchiveException::endOfFile);
  if (nCharSize == 2 && m_nMax - m_nCur >= nLength * 2) {
    // The text is in the buffer: decoded from there unless it holds surrogates,
    // which the general path below pairs up.
    const BYTE* at = m_buf.data() + m_nCur;
    std::wstring text(nLength, L'\0');
    bool plain = true;
    for (size_t i = 0; i < nLength && plain; ++i) {
      const unsigned unit = at[2 * i] | (at[2 * i + 1] << 8);
      plain = unit < 0xD800 || unit > 0xDFFF;
      text[i] = static_cast<wchar_t>(unit);
    }
    if (plain) {
      m_nCur += nLength * 2;
      str = CString(std::move(text));
      return *this;
    }
  }
  // A damaged length cannot ask for more room than the file holds.
  EnsureAvailable(nLength, static_cast<size_t>(nCharSize));
  std::vector<BYTE> bytes(nLength * static_cast<size_t>(nCharSize));
  if (Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size()) Throw(CArchiveException::endOfFile);
  std::wstring text;
  if (nCharSize == 2) {
    std::u16string units(nLength, u'\0');
    for (size_t i = 0; i < nLength; ++i) units[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    text = AfxUtf16ToWide(units);
  } else {
    text.resize(nLength);
    for (size_t i = 0; i < nLength; ++i) text[i] = WidenByte(bytes[i]);
  }
  str = CString(std::move(text));
  return *this;
}

void CArchive::WriteString(LPCTSTR lpsz) {
  CheckStoring();
  if (lpsz == nullptr) AfxThrowInvalidArgException();
  std::u16string units = AfxWideToUtf16(lpsz);
  for (char16_t u : units) Put<WORD>(static_cast<WORD>(u));
}

BOOL CArchive::ReadString(CString& rString) {
  CheckLoading();
  std::u16string units;
  bool any = false;
  for (;;) {
    FillBuffer(2);
    if (m_nMax - m_nCur < 2) break;
    any = true;
    char16_t u = static_cast<char16_t>(Get<WORD>());
    if (u == u'\n') break;
    units.push_back(u);
  }
  if (!units.empty() && units.back() == u'\r') units.pop_back();
  rString = CString(AfxUtf16ToWide(units));
  return any ? TRUE : FALSE;
}

LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax) {
  if (lpsz == nullptr || nMax == 0) AfxThrowInvalidArgException();
  CheckLoading();
  std::u16string units;
  bool any = false;
  while (units.size() + 1 < nMax) {
    FillBuffer(2);
    if (m_nMax - m_nCur < 2) break;
    any = true;
    char16_t u = static_cast<char16_t>(Get<WORD>());
    if (u == u'\n') break;
    units.push_back(u);
  }
  if (!any) return nullptr;
  if (!units.empty() && units.back() == u'\r') units.pop_back();
  std::wstring text = AfxUtf16ToWide(units);
  text.resize(std::min<size_t>(text.size(), nMax - 1));
  std::wmemcpy(lpsz, text.data(), text.size());
  lpsz[text.size()] = 0;
  return lpsz;
}

// ---- objects and classes --------------------------------------------------------

void CArchive::DeleteObjectsLoadedSince(size_t mark, const std::vector<CObject*>& objects) {
  const std::unordered_set<const CObject*> wanted(objects.begin(), objects.end());
  for (size_t i = mark; i < m_loadArray.size(); ++i) {
    LoadEntry& e = m_loadArray[i];
    if (e.kind != LoadEntry::object || !wanted.count(static_cast<const CObject*>(e.p))) continue;
    delete static_cast<CObject*>(e.p);
    e = {LoadEntry::null, nullptr};
  }
}

void CArchive::CheckCount() const {
  if (m_nMapCount >= nMaxMapCount) Throw(CArchiveException::badIndex);
}

void CArchive::MapObject(const CObject* pOb) {
  if (pOb == nullptr) return;
  CheckCount();
  if (IsStoring()) {
    m_storeMap[pOb] = m_nMapCount++;
  } else {
    m_loadArray.push_back({LoadEntry::object, const_cast<CObject*>(pOb)});
    ++m_nMapCount;
  }
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
  CheckStoring();
  if (pClassRef == nullptr) AfxThrowInvalidArgException();
  if ((pClassRef->m_wSchema & 0xFFFF) == AFX_NO_SCHEMA) AfxThrowNotSupportedException();
  auto found = m_storeMap.find(pClassRef);
  if (found != m_storeMap.end()) {
    DWORD nClassIndex = found->second;
    if (nClassIndex < wBigObjectTag) {
      Put<WORD>(static_cast<WORD>(wClassTag | nClassIndex));
    } else {
      Put<WORD>(wBigObjectTag);
      Put<DWORD>(dwBigClassTag | nClassIndex);
    }
    return;
  }
  size_t nLen = std::strlen(pClassRef->m_lpszClassName);
  if (nLen > nMaxClassName) AfxThrowNotSupportedException();
  Put<WORD>(wNewClassTag);
  Put<WORD>(static_cast<WORD>(pClassRef->m_wSchema));
  Put<WORD>(static_cast<WORD>(nLen));
  Write(pClassRef->m_lpszClassName, static_cast<UINT>(nLen));
  CheckCount();
  m_storeMap[pClassRef] = m_nMapCount++;
}

void CArchive::WriteObject(const CObject* pOb) {
  CheckStoring();
  if (pOb == nullptr) {
    Put<WORD>(wNullTag);
    return;
  }
  auto found = m_storeMap.find(pOb);
  if (found != m_storeMap.end()) {
    DWORD nObIndex = found->second;
    if (nObIndex < wBigObjectTag) {
      Put<WORD>(static_cast<WORD>(nObIndex));
    } else {
      Put<WORD>(wBigObjectTag);
      Put<DWORD>(nObIndex);
    }
    return;
  }
  WriteClass(pOb->GetRuntimeClass());
  CheckCount();
  m_storeMap[pOb] = m_nMapCount++;
  const_cast<CObject*>(pOb)->Serialize(*this);
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag) {
  CheckLoading();
  DWORD obTag;
  WORD wTag = Get<WORD>();
  if (wTag == wBigObjectTag)
    obTag = Get<DWORD>();
  else
    obTag = (static_cast<DWORD>(wTag & wClassTag) << 16) | (wTag & ~wClassTag);

  if (!(obTag & dwBigClassTag)) {
    // An object reference where a class was asked for.
    if (pObTag == nullptr) Throw(CArchiveException::badIndex);
    *pObTag = obTag;
    return nullptr;
  }

  CRuntimeClass* pClassRef = nullptr;
  UINT nSchema = 0;
  if (wTag == wNewClassTag) {
    nSchema = Get<WORD>();
    WORD nLen = Get<WORD>();
    if (nLen > nMaxClassName) Throw(CArchiveException::badClass);
    char szClassName[nMaxClassName + 1];
    if (Read(szClassName, nLen) != nLen) Throw(CArchiveException::endOfFile);
    szClassName[nLen] = '\0';
    pClassRef = CRuntimeClass::FromName(static_cast<LPCSTR>(szClassName));
    if (pClassRef == nullptr) Throw(CArchiveException::badClass);
    if (pClassRef->GetSchemaNumber() != nSchema) {
      if (!pClassRef->IsVersionable()) Throw(CArchiveException::badSchema);
      m_schemaMap[pClassRef] = nSchema;
    }
    CheckCount();
    m_loadArray.push_back({LoadEntry::cls, pClassRef});
    ++m_nMapCount;
  } else {
    DWORD nClassIndex = obTag & ~dwBigClassTag;
    // The index must name a class read before, never an object.
    if (nClassIndex == 0 || nClassIndex >= m_loadArray.size() || m_loadArray[nClassIndex].kind != LoadEntry::cls)
      Throw(CArchiveException::badIndex);
    pClassRef = static_cast<CRuntimeClass*>(m_loadArray[nClassIndex].p);
    auto found = m_schemaMap.find(pClassRef);
    nSchema = found != m_schemaMap.end() ? found->second : pClassRef->GetSchemaNumber();
  }

  if (pClassRefRequested != nullptr && !pClassRef->IsDerivedFrom(pClassRefRequested)) Throw(CArchiveException::badClass);

  if (pSchema != nullptr)
    *pSchema = nSchema;
  else
    m_nObjectSchema = nSchema;
  if (pObTag != nullptr) *pObTag = obTag;
  return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef) {
  if (IsStoring())
    WriteClass(pClassRef);
  else
    ReadClass(pClassRef);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
  CheckLoading();
  UINT nSchema = 0;
  DWORD obTag = 0;
  CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);

  if (pClassRef == nullptr) {
    // A reference to an object read before (tag 0: null). It must name an object,
    // never a class.
    if (obTag >= m_loadArray.size() || m_loadArray[obTag].kind == LoadEntry::cls) Throw(CArchiveException::badIndex);
    auto* pOb = static_cast<CObject*>(m_loadArray[obTag].p);
    if (pOb != nullptr && pClassRefRequested != nullptr && !pOb->IsKindOf(pClassRefRequested))
      Throw(CArchiveException::badClass);
    return pOb;
  }

  CObject* pOb = pClassRef->CreateObject();
  if (pOb == nullptr) Throw(CArchiveException::badClass);
  // Entered before it reads itself, so that its members may refer back to it.
  CheckCount();
  size_t slot = m_loadArray.size();
  m_loadArray.push_back({LoadEntry::object, pOb});
  ++m_nMapCount;
  UINT nSchemaSave = m_nObjectSchema;
  m_nObjectSchema = nSchema;
  try {
    // Objects nest no deeper than this in any file the program writes; a deeper nesting
    // is a damaged file, and would otherwise use up the stack.
    if (m_nObjectDepth >= kMaxObjectDepth) Throw(CArchiveException::badIndex);
    ++m_nObjectDepth;
    pOb->Serialize(*this);
    --m_nObjectDepth;
  } catch (...) {
    --m_nObjectDepth;
    // Nobody else holds the half-read object: it goes with the failed load.
    if (slot < m_loadArray.size()) m_loadArray[slot] = {LoadEntry::null, nullptr};
    delete pOb;
    m_nObjectSchema = nSchemaSave;
    throw;
  }
  m_nObjectSchema = nSchemaSave;
  return pOb;
}
