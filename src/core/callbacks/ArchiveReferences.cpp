#include "core/callbacks/ArchiveReferences.h"

#include <clocale>
#include <cstdlib>
#include <map>

#include "core/callbacks/MyString.h"
#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/command.h"
#include "core/helpers/search_UID.h"
#include "core/helpers/search_id.h"
#include "core/program/part_program.h"
#include "platform/afx/CArchive.h"

namespace {

struct ReferenceState {
  int serializing = 0;
  CVTXcommand* origin = nullptr;  // not owned
  int copyingById = 0;
};

// Per program; an entry lives while any of its switches is set.
std::map<CVTXpart_program*, ReferenceState>& States() {
  static std::map<CVTXpart_program*, ReferenceState> states;
  return states;
}

void Tidy(CVTXpart_program* program) {
  auto it = States().find(program);
  if (it != States().end() && !it->second.serializing && !it->second.origin && !it->second.copyingById)
    States().erase(it);
}

// Holds the serialising switch and the origin for one call, restoring both on every
// exit, exceptions included.
class ReferenceScope {
 public:
  ReferenceScope(CVTXpart_program* program, CVTXcommand* holder) : m_program(program) {
    ReferenceState& s = States()[program];
    m_serializing = s.serializing;
    m_origin = s.origin;
    s.serializing = 1;
    s.origin = holder;
  }
  ~ReferenceScope() {
    ReferenceState& s = States()[m_program];
    s.serializing = m_serializing;
    s.origin = m_origin;
    Tidy(m_program);
  }

 private:
  CVTXpart_program* m_program;
  int m_serializing;
  CVTXcommand* m_origin;
};

int ClipboardActive(CVTXpart_program* program) {
  return CommandServices().ClipboardActive ? CommandServices().ClipboardActive(program) : 0;
}

CString IdOf(CVTXcommand* c) { return c ? c->get_id(0, 0) : CString(); }

void SerializeReference(CVTXpart_program* program, CArchive& ar, CVTXcommand*& pointer, CVTXcommand* holder,
                        bool widerSearch) {
  if (!program) return;
  ReferenceScope scope(program, holder);
  const int schema = GetPRGSchema(program);
  const bool hasFlag = SchemaHasReferenceFlag(schema);
  const int situation = (IsCopyingById(program) || ClipboardActive(program)) ? 1 : 0;
  if (ar.IsStoring()) {
    const BYTE byId = static_cast<BYTE>(situation);
    if (hasFlag) ar << byId;
    if (byId) {
      ar << IdOf(pointer);
    } else {
      ar << static_cast<ULONGLONG>(pointer ? pointer->get_UID() : 0);
    }
    return;
  }
  BYTE byId = static_cast<BYTE>(situation);
  if (hasFlag) ar >> byId;
  if (!byId) {
    ULONGLONG uid = 0;
    ar >> uid;
    pointer = uid ? search_UID(program, uid) : nullptr;
    return;
  }
  CString id;
  ar >> id;
  pointer = nullptr;
  if (id.IsEmpty()) return;
  const bool moveCurrent =
      widerSearch && (ClipboardActive(program) || (holder && holder->GetFlags().Intersects(INTERNALCMD)));
  if (!moveCurrent) {
    pointer = search_id(program, id, 1, 3, holder);
    return;
  }
  CVTXcommand* previous = program->GetCurrentCommand();
  program->CurrentCommand = holder;
  pointer = search_id(program, id, 1, 3, holder);
  program->CurrentCommand = previous;
  if (!pointer) pointer = search_id(program, id, 1, 3, previous);
}

}  // namespace

bool SchemaHasReferenceFlag(int schema) {
  return (schema >= 741 && schema <= 799) || (schema >= 844 && schema <= 899) || schema >= 930;
}

int IsSerializingReference(CVTXpart_program* program) {
  auto it = States().find(program);
  return it == States().end() ? 0 : it->second.serializing;
}

CVTXcommand* ReferenceOriginCommand(CVTXpart_program* program) {
  auto it = States().find(program);
  return it == States().end() ? nullptr : it->second.origin;
}

void SetCopyingById(CVTXpart_program* program, int on) {
  States()[program].copyingById = on;
  Tidy(program);
}

int IsCopyingById(CVTXpart_program* program) {
  auto it = States().find(program);
  return it == States().end() ? 0 : it->second.copyingById;
}

void SerializeCmdPtrAsUID(CVTXpart_program* program, CArchive& ar, CVTXcommand*& pointer, CVTXcommand* holder) {
  SerializeReference(program, ar, pointer, holder, false);
}

void SerializeCmdPtrAsUIDex(CVTXpart_program* program, CArchive& ar, CVTXcommand*& pointer, CVTXcommand* holder) {
  SerializeReference(program, ar, pointer, holder, true);
}

void SerializeString(CVTXpart_program* program, CArchive& ar, wchar_t* buffer, int count, bool forceSingleByte) {
  const bool singleByte = forceSingleByte || GetPRGSchema(program) < 714;
  if (ar.IsStoring()) {
    if (!singleByte) {
      ar << CString(buffer ? buffer : L"");
      return;
    }
    // At most count - 1 characters, then the zero byte the reader stops at.
    int written = 0;
    for (; buffer && written < count - 1 && buffer[written]; ++written) {
      const wchar_t c = buffer[written];
      ar << static_cast<BYTE>(c > 255 ? '?' : c);
    }
    ar << static_cast<BYTE>(0);
    return;
  }
  if (!singleByte) {
    CString text;
    ar >> text;
    if (buffer && count > 0) {
      const int n = text.GetLength() < count - 1 ? text.GetLength() : count - 1;
      for (int i = 0; i < n; ++i) buffer[i] = text[i];
      buffer[n] = L'\0';
    }
    return;
  }
  if (!buffer) {
    BYTE b = 0;
    do ar >> b;
    while (b != 0);
    return;
  }
  std::string bytes;
  for (int i = 0; i < count; ++i) {
    BYTE b = 0;
    ar >> b;
    if (b == 0) break;
    bytes.push_back(static_cast<char>(b));
  }
  if (static_cast<int>(bytes.size()) > count - 1) bytes.resize(count > 0 ? count - 1 : 0);
  // Bytes of the current code page: Latin-1 here.
  int n = 0;
  for (unsigned char b : bytes) buffer[n++] = static_cast<wchar_t>(b);
  if (count > 0) buffer[n] = L'\0';
}

CArchive& operator>>(CArchive& ar, CMyString& text) {
  if (GetPRGSchema(global_part_program_active) >= 50) {
    ar >> static_cast<CString&>(text);
    return ar;
  }
  CString s;
  for (int i = 0; i < 11; ++i) {
    BYTE b = 0;
    ar >> b;
    if (b == 0) break;
    s += static_cast<wchar_t>(b);
  }
  text = s;
  return ar;
}
