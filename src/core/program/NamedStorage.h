#pragma once
// Sub-storages of a program file that belong to something with a name (a report
// template, a leapfrog record): found by a name stream inside them and created as
// "1", "2", ..., the first free decimal number.
#include "platform/afx/CString.h"

class IStorage;
class IStream;

namespace NamedStorage {

// Finds the sub-storage of `container` (in `root`) whose stream `nameStream` holds the
// name (compared without case); unless read-only, creates the container and the
// sub-storage when missing. *record is null when none was found or made; the caller
// releases both storages. With `createNameStream`, a sub-storage without the name
// stream gets one while it is searched (the template scheme).
void Find(IStorage* root, const wchar_t* container, const wchar_t* nameStream, const CString& name, int readOnly,
          IStorage** record, IStorage** containerOut);
// The same, opened for writing but creating nothing.
void FindWritable(IStorage* root, const wchar_t* container, const wchar_t* nameStream, const CString& name,
                  IStorage** record, IStorage** containerOut);
// The part of a path after its last backslash, then after its last colon.
CString Reduce(const wchar_t* path);
bool ReadName(IStream* s, CString& out);
bool WriteName(IStream* s, const CString& name);
// The program file's root storage (transacted when writable); null when it cannot open.
IStorage* OpenRoot(const CString& file, int readOnly);
// Frees a name handed out by an enumeration or a statistics call.
void FreeName(wchar_t* name);

}  // namespace NamedStorage
