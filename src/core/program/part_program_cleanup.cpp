// Clean-up work of the program that must wait: field-group changes made through
// automation, commands deleted at the next idle moment, the constructed sets, the
// ATTACH commands of other programs that attach this one; and the "DATA" side stream.
#include <cstdio>
#include <cstdlib>

#include "core/helpers/search_UID.h"
#include "core/program/ProgramServices.h"
#include "core/program/TemplateData.h"
#include "core/program/part_program.h"
#include "core/command/command.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CException.h"
#include "platform/afx/CMemFile.h"
#include "platform/ole/Storage.h"

void CVTXpart_program::RecordFieldGroupChange(CVTXcommand* command, int fieldIndex) {
  if (!command) return;
  // Keyed by address and index as text, so one field is told once.
  wchar_t key[64];
  std::swprintf(key, 64, L"%p:%d", static_cast<void*>(command), fieldIndex);
  PendingFieldGroupChanges.emplace(std::wstring(key), std::make_pair(command, fieldIndex));
}

void CVTXpart_program::FlushFieldGroupChanges() {
  // Taken out first: a command told may change further fields.
  auto pending = std::move(PendingFieldGroupChanges);
  PendingFieldGroupChanges.clear();
  for (auto& [key, change] : pending) change.first->left_the_local_group(change.second);
}

void CVTXpart_program::AddDeferredDeletion(CVTXcommand* command) {
  if (command) DeferredCommands.insert(command->get_UID());
}

void CVTXpart_program::ProcessDeferredDeletions() {
  while (!DeferredCommands.empty()) {
    if (MainProgram->DeletingCommands) return;  // the next idle pass takes them
    ULONGLONG uid = *DeferredCommands.begin();
    // Out of the set before the removal, so that a command no longer found cannot
    // hold up the others.
    DeferredCommands.erase(DeferredCommands.begin());
    if (CVTXcommand* c = search_UID(this, uid)) c->Remove();
  }
}

void CVTXpart_program::AddConstructedSet(CVTXcommand* command) {
  if (!command) return;
  for (CVTXcommand* c : ConstructedSets)
    if (c == command) return;
  ConstructedSets.push_back(command);
}

CVTXcommand* CVTXpart_program::RemoveConstructedSet(CVTXcommand* command) {
  for (auto it = ConstructedSets.begin(); it != ConstructedSets.end(); ++it)
    if (*it == command) {
      ConstructedSets.erase(it);
      return command;
    }
  return nullptr;
}

void CVTXpart_program::ReleaseAttachingEntries() {
  auto entries = std::move(AttachingEntries);
  AttachingEntries.clear();
  auto reresolve = ProgramServices().ReresolveAttach;
  for (const auto& [uid, program] : entries) {
    bool open = false;
    for (CVTXpart_program* p = global_part_program_start ? global_part_program_start->NextProgram : nullptr; p;
         p = p->NextProgram)
      if (p == program && p != this) open = true;
    if (!open) continue;
    CVTXcommand* attach = search_UID(program, uid);
    if (attach && reresolve) reresolve(program, attach);
  }
}

int CVTXpart_program::AppendDataRecord(const CString& objectKey, const CString& propertyName, DWORD type,
                                       int integer, double value, const CString& text, IStorage* storage) {
  constexpr DWORD kMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
  IStream* s = nullptr;
  if (!storage || (FAILED(storage->CreateStream(L"DATA", kMode, 0, 0, &s)) &&
                   FAILED(storage->OpenStream(L"DATA", nullptr, kMode, 0, &s))) || !s)
    return 1;
  try {
    CMemFile mem;
    {
      CArchive ar(&mem, CArchive::store);
      ar << objectKey << propertyName << type;
      if (type == CTemplateProperty::INTEGER) ar << static_cast<DWORD>(integer);
      else if (type == CTemplateProperty::DOUBLE) ar << value;
      else if (type == CTemplateProperty::STRING) ar << text;
      ar.Close();
    }
    const ULONG n = static_cast<ULONG>(mem.GetLength());
    BYTE* data = mem.Detach();
    LARGE_INTEGER zero{};
    ULONG written = 0;
    if (SUCCEEDED(s->Seek(zero, STREAM_SEEK_END, nullptr))) s->Write(data, n, &written);
    free(data);
    s->Commit(0);
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
  s->Release();
  return 0;
}
