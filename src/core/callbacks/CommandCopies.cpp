#include "core/callbacks/CommandCopies.h"
#include "core/callbacks/ProgramMessages.h"

#include <map>
#include <vector>

#include "core/callbacks/ArchiveReferences.h"
#include "core/command/CommandServices.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/command.h"
#include "core/program/part_program.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/CFileException.h"
#include "platform/afx/CMemFile.h"

namespace {

std::map<CVTXpart_program*, int>& CopyFlags() {
  static std::map<CVTXpart_program*, int> flags;
  return flags;
}

std::map<CVTXpart_program*, CDialogCopyState>& States() {
  static std::map<CVTXpart_program*, CDialogCopyState> states;
  return states;
}

bool InProgram(CVTXpart_program* program, CVTXcommand* c) {
  return c && (c->GetPrev() || c->GetNext() || program->GetFirstCommand() == c);
}

// The last command a copy of `first` covers when no last command is given.
CVTXcommand* LastOfBlock(CVTXcommand* first) {
  if (!first->is_start_block()) return first;
  CVTXcommand* c = first->GetNext();
  while (c && !c->is_end_block()) c = c->GetNext();
  return c;  // null: to the end of the list
}

void DeleteChain(CVTXcommand* c) {
  while (c) {
    CVTXcommand* next = c->GetNext();
    delete c;
    c = next;
  }
}

CString ProgramFileName(CVTXpart_program* program) {
  return program ? program->Path + program->Name + L"PRG" : CString();
}

void Show(UINT id, const CString& text) {
  ShowProgramMessage(nullptr, id, text, 0);
}

}  // namespace

int IsCopyInProgress(CVTXpart_program* program) {
  auto it = CopyFlags().find(program);
  return it == CopyFlags().end() ? 0 : it->second;
}

CVTXcommand* duplicate_objects(CVTXpart_program* target, CVTXcommand* first, CVTXcommand* last,
                               CVTXcommand*** sourcesOut, CVTXcommand*** copiesOut, int* countOut, int** marksOut,
                               int copyById) {
  if (countOut) *countOut = 0;
  if (!target) return nullptr;
  if (!first) first = target->GetFirstCommand();
  if (!first) return nullptr;
  const CVTXcommand* end = last ? last : LastOfBlock(first);
  CVTXpart_program* source = first->GetOwner() ? first->GetOwner() : target;

  // Write. The source commands are kept beside the archive: the archive never leaves
  // this process, and a command's address does not fit the record's 32 bits.
  CMemFile file(1024);
  std::vector<CVTXcommand*> written;
  const int previousById = IsCopyingById(source);
  SetCopyingById(source, copyById);
  try {
    CArchive out(&file, CArchive::store, 4096);
    for (CVTXcommand* c = first; c; c = c->GetNext()) {
      out << static_cast<WORD>(c->type());
      const bool foreign = c->GetOwner() && c->GetOwner() != target;
      if (foreign) c->MakeUIDUniqueToPartProgram(target);
      c->Serialize(out);
      if (foreign) c->MakeUIDUniqueToPartProgram(target);
      written.push_back(c);
      if (c == end) break;
    }
    out.Close();
  } catch (CException* e) {
    SetCopyingById(source, previousById);
    report_archive_error(target, e, 0, CString());
    e->Delete();
    return nullptr;
  }
  SetCopyingById(source, previousById);

  const int n = static_cast<int>(written.size());
  CVTXcommand** sources = sourcesOut ? new CVTXcommand*[static_cast<size_t>(n)]() : nullptr;
  CVTXcommand** copies = copiesOut ? new CVTXcommand*[static_cast<size_t>(n)]() : nullptr;
  int* marks = marksOut ? new int[static_cast<size_t>(n)]() : nullptr;

  // Read back as new objects.
  CVTXcommand* remembered = target->GetCurrentCommand();
  CVTXcommand* predecessor = first->GetPrev();
  CVTXcommand* firstCopy = nullptr;
  CVTXcommand* previous = nullptr;
  int made = 0;
  const int savedAutoUID = target->AutoUID;
  CopyFlags()[target] = 1;
  target->AutoUID = 0;
  SetCopyingById(target, copyById);
  file.SeekToBegin();
  try {
    CArchive in(&file, CArchive::load, 4096);
    for (int i = 0; i < n; ++i) {
      WORD type = 0;
      in >> type;
      CVTXcommand* copy = CreateCommandByType(target, type, nullptr);
      if (!copy) break;
      copy->Serialize(in);
      // Link after the previous copy (the first after the original's predecessor, so
      // that references by id text find the copies).
      copy->SetPrevLink(previous ? previous : predecessor);
      if (previous) previous->SetNextLink(copy);
      if (!firstCopy) firstCopy = copy;
      previous = copy;
      if (sources) sources[made] = written[static_cast<size_t>(i)];
      if (copies) copies[made] = copy;
      ++made;
      target->CurrentCommand = copy;
    }
    in.Close();
  } catch (CException* e) {
    report_archive_error(target, e, 0, CString());
    e->Delete();
  }
  SetCopyingById(target, 0);
  CopyFlags().erase(target);
  target->AutoUID = savedAutoUID;
  target->CurrentCommand = remembered;
  if (firstCopy) firstCopy->SetPrevLink(nullptr);
  if (predecessor) predecessor->SetNextLink(first);
  if (countOut) *countOut = made;
  if (sourcesOut) *sourcesOut = sources;
  if (copiesOut) *copiesOut = copies;
  if (marksOut) *marksOut = marks;
  return firstCopy;
}

CDialogCopyState& DialogCopyState(CVTXpart_program* program) { return States()[program]; }

void command_dialog_cleanup(CVTXpart_program* program) {
  auto it = States().find(program);
  if (it == States().end()) return;
  CDialogCopyState& s = it->second;
  DeleteChain(s.saved);
  delete[] s.sources;
  delete[] s.copies;
  delete[] s.marks;
  States().erase(it);
}

void command_dialog_init(CVTXpart_program* program, CVTXcommand* command) {
  command_dialog_cleanup(program);
  CDialogCopyState& s = DialogCopyState(program);
  s.command = command;
  if (InProgram(program, command))
    s.saved = duplicate_objects(program, command, command->is_start_block() ? nullptr : command, &s.sources, &s.copies,
                                &s.count, &s.marks, 1);
}

void command_dialog_cancel(CVTXpart_program* program) {
  CDialogCopyState& s = DialogCopyState(program);
  CVTXcommand* edited = s.command;
  if (edited && !InProgram(program, edited)) {
    if (edited->type() != 191) delete edited;
  } else if (edited && s.saved) {
    CVTXcommand* lastCopy = s.saved;
    while (lastCopy->GetNext()) lastCopy = lastCopy->GetNext();
    CVTXcommand* lastEdited = edited->is_start_block() ? LastOfBlock(edited) : edited;
    if (!lastEdited) {
      lastEdited = edited;
      while (lastEdited->GetNext()) lastEdited = lastEdited->GetNext();
    }
    // The copies take the place of the edited commands.
    CVTXcommand* before = edited->GetPrev();
    CVTXcommand* after = lastEdited->GetNext();
    s.saved->SetPrevLink(before);
    lastCopy->SetNextLink(after);
    if (before) before->SetNextLink(s.saved);
    if (after) after->SetPrevLink(lastCopy);
    if (program->GetFirstCommand() == edited) program->SetFirstCommand(s.saved);
    CVTXcommand* current = program->GetCurrentCommand();
    edited->SetPrevLink(nullptr);
    lastEdited->SetNextLink(nullptr);
    for (int i = 0; i < s.count; ++i) {
      if (s.sources && s.sources[i] == current) program->CurrentCommand = s.copies[i];
      if (s.copies && s.copies[i]->is_pointed_to()) {
        for (CVTXcommand* c = after; c; c = c->GetNext())
          if (c->use_pointer(s.sources[i])) c->replace_ptr(s.sources[i], s.copies[i], 0);
      }
    }
    // The edited commands go; the copies take back their unique identifiers.
    std::vector<ULONGLONG> uids;
    for (int i = 0; i < s.count; ++i) uids.push_back(s.sources ? s.sources[i]->get_UID() : 0);
    DeleteChain(edited);
    for (int i = 0; i < s.count; ++i)
      if (s.copies && uids[static_cast<size_t>(i)]) s.copies[i]->SetUID(uids[static_cast<size_t>(i)]);
    s.saved = nullptr;
  }
  command_dialog_cleanup(program);
}

void command_dialog_ok(CVTXpart_program* program) {
  CDialogCopyState& s = DialogCopyState(program);
  if (s.command && !InProgram(program, s.command)) s.command->InsertAtEnd(0, 1, 1);
  command_dialog_cleanup(program);
}

int report_file_error(CVTXpart_program* program, UINT stringId) {
  CString reason;
  reason.LoadString(stringId == 50 ? 3537 : stringId);
  CString text;
  text.Format(3477, ProgramFileName(program).GetString(), reason.GetString());
  Show(3477, text);
  return 0;
}

int report_archive_error(CVTXpart_program* program, CException* exception, int error, const CString& extra) {
  CString reason;
  if (exception) {
    if (auto* fe = dynamic_cast<CFileException*>(exception); fe && fe->m_strFileName.IsEmpty())
      fe->m_strFileName = ProgramFileName(program);
    wchar_t buffer[257] = {};
    exception->GetErrorMessage(buffer, 256);
    reason = buffer;
  } else {
    reason.Format(L"%d", error);
  }
  CString text;
  text.Format(3477, (program ? program->Path + extra : extra).GetString(), reason.GetString());
  Show(3477, text);
  return 0;
}
