#pragma once

// Helpers of the archive tests: storing into memory, loading from bytes, and the
// cause of the exception a step raises.

#include <functional>
#include <vector>

#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"
#include "platform/afx/SimpleExceptions.h"

using Bytes = std::vector<BYTE>;

inline Bytes StoreBytes(const std::function<void(CArchive&)>& write) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  write(ar);
  ar.Close();
  Bytes bytes(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

inline void LoadBytes(const Bytes& bytes, const std::function<void(CArchive&)>& read) {
  CMemFile file;
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  read(ar);
}

// What a step raised: kNone, the cause of a CArchiveException or CFileException,
// kInvalidArg, kOther.
enum { kNone = -1, kInvalidArg = -2, kOther = -3 };
struct Raised {
  int archiveCause = kNone;
  int fileCause = kNone;
  int other = kNone;
};

inline Raised Catch(const std::function<void()>& step) {
  Raised r;
  try {
    step();
  } catch (CArchiveException* e) {
    r.archiveCause = e->m_cause;
    e->Delete();
  } catch (CFileException* e) {
    r.fileCause = e->m_cause;
    e->Delete();
  } catch (CInvalidArgException* e) {
    r.other = kInvalidArg;
    e->Delete();
  } catch (CException* e) {
    r.other = kOther;
    e->Delete();
  }
  return r;
}

inline int ArchiveCause(const std::function<void()>& step) { return Catch(step).archiveCause; }
inline bool RaisesInvalidArg(const std::function<void()>& step) { return Catch(step).other == kInvalidArg; }
