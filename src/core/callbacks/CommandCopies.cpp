#include "core/callbacks/CommandCopies.h"
#include "core/callbacks/ProgramMessages.h"

#include <map>
#include <vector>

#include "core/callbacks/ArchiveReferences.h"
#include "core/callbacks/CallbackServices.h"
#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/command.h"
#include "core/helpers/DialogFeatureLists.h"
#include "core/helpers/FeatureIds.h"
#include "core/helpers/Marking.h"
#include "core/helpers/UpdateGlobalParameters.h"
#include "core/helpers/WindowPlacement.h"
#include "core/helpers/search_id.h"
#include "core/program/EditWindowServices.h"
#include "core/program/part_program.h"
#include "core/settings/ProgramSettings.h"
#include "platform/ui/CDialog.h"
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
  // The dimension-list dialog and the frame editor stay registered while open.
  if (s.dimensionListDialog || s.frameEditor) {
    CDialogCopyState kept;
    kept.dimensionListDialog = s.dimensionListDialog;
    kept.frameEditor = s.frameEditor;
    kept.frameEditorDimensions = s.frameEditorDimensions;
    s = kept;
    return;
  }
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

namespace {

bool InRange(int t, int lo, int hi) { return t >= lo && t <= hi; }

bool IsConstruction(int t) { return InRange(t, 505, 599) || t == 38 || t == 39; }

// A command the dialog has not put into the program yet.
bool IsNewCommand(CVTXpart_program* program, CVTXcommand* c) {
  if (c == program->GetFirstCommand() || c->GetPrev()) return false;
  if (c->is_start_block()) {
    CVTXcommand* end = LastOfBlock(c);
    return !end || !end->GetNext();
  }
  return !c->GetNext();
}

// The replacement takes the edited command's place; the edited command is deleted.
void Replace(CVTXpart_program* program, CVTXcommand* edited, CVTXcommand* replacement) {
  CVTXcommand* before = edited->GetPrev();
  CVTXcommand* after = edited->GetNext();
  replacement->SetPrevLink(before);
  replacement->SetNextLink(after);
  if (before) before->SetNextLink(replacement);
  if (after) after->SetPrevLink(replacement);
  if (program->GetFirstCommand() == edited) program->SetFirstCommand(replacement);
  if (program->GetCurrentCommand() == edited) program->CurrentCommand = replacement;
  edited->MatchExecutionArmsToMine(replacement);
  replace_pointer(program, edited, replacement);
  RemoveCommandText(edited);
  edited->SetPrevLink(nullptr);
  edited->SetNextLink(nullptr);
  delete edited;
}

// The top-left corner of a closing command dialog is where the next one opens.
void StoreDialogPosition(CVTXpart_program* program, CDialog* dialog) {
  if (!dialog) return;
  RECT rect{};
  dialog->GetWindowRect(&rect);
  CProgramSettings& settings = ProgramSettings(program);
  settings.dialog_x = rect.left;
  settings.dialog_y = rect.top;
}

// The commands of the dialog (a block from its start) and the extra commands go.
void DropCommands(CVTXcommand* command, CVTXcommand* extra) {
  if (command && !command->GetPrev()) DeleteChain(command);
  DeleteChain(extra);
}

// Redraws what the command's graphics depend on or what depends on them.
void RedrawAfterDialog(CVTXpart_program* program, CVTXcommand* c) {
  if (!c) return;
  if (c->does_draw_element_depend()) {
    RedrawElementsFollowing(program, c, 1, 1, 1);
    return;
  }
  if (!c->is_dimension() && !c->feature()) return;
  CVTXcommand* related = c;
  if (c->is_dim_location_axis() || c->is_dim_tp_location_axis()) {
    const int header = c->is_dim_location_axis() ? 1000 : 1200;
    while (related && related->type() != header) related = related->GetPrev();
    if (!related) related = c;
  }
  RedrawRelatedElements(program, related);
}

}  // namespace

CVTXcommand* command_dialog_ok(CVTXpart_program* program, CDialog* dialog, int* keepOpen, int* takenOver) {
  if (!program) return nullptr;
  program->SuspendUpdates(true);
  auto finish = [program](CVTXcommand* answer) {
    program->SuspendUpdates(false);
    return answer;
  };
  if (takenOver) *takenOver = 0;
  CDialogCopyState& s = DialogCopyState(program);
  StoreDialogPosition(program, dialog);
  s.pendingAlignments.clear();
  const bool keep = keepOpen && *keepOpen == 1;
  const bool frameEditorOnFrame = s.frameEditor && !s.frameEditorDimensions;

  CVTXcommand* command = s.command;
  CVTXcommand* replacement = nullptr;
  if (command) {
    const int type = command->type();
    bool isNew = IsNewCommand(program, command);

    // A dimension needs the features its dialog picked.
    if (InRange(type, 1000, 1999) && type != 1113 && type != 1300) {
      if (dialog && dialog == s.dimensionListDialog) return finish(nullptr);
      if (frameEditorOnFrame) {
        isNew = false;
      } else {
        CVTXcommand** picked = nullptr;
        if (get_dialog_features(program, dialog, &picked) <= 0) {
          decrement_id_count(program, type, 0);
          command_dialog_cancel(program);
          return finish(nullptr);
        }
      }
    }

    CVTXcommand* extra = nullptr;
    CVTXcommand* read = command->read_dialog(dialog, &extra);
    if (read && read != command) replacement = read;
    // Reading may end the dialog; a start of alignment stays the dialog command.
    CVTXcommand* const previousDialogCommand = s.command;
    const bool keptAlignment = !s.command && type == 1;
    if (keptAlignment) s.command = command;

    if (IsConstruction(type) && command->bit(BADMATHOPN)) {
      command->sbit(BADMATHOPN, 0);
      if (isNew && !replacement && !extra) return finish(nullptr);
    }
    CVTXcommand* firstChanged = isNew ? nullptr : command;

    if (replacement) {
      Replace(program, command, replacement);
      if (firstChanged == command) firstChanged = replacement;
      command = replacement;
      s.command = replacement;
    }
    CVTXcommand* last = command->is_start_block() ? LastOfBlock(command) : command;
    if (!last) last = command;

    if (isNew) {
      const int t = command->type();
      bool dropped = false;
      if (t == 1 && !InProgram(program, command)) {
        dropped = true;
      } else if (t == 1) {
        s.refreshComboBoxes = 1;
      } else {
        if (t == 50 || t == 61) s.refreshComboBoxes = 1;
        auto collect = CallbackServices().CollectLearnedCommand;
        if ((t == 150 || t == 154) && collect && collect(program, command)) {
          // The learn-mode collection holds it now.
        } else if (command->InsertAtEnd(0, 1, 1)) {
          dropped = true;
        }
      }
      if (dropped) {
        DropCommands(command, extra);
        if (takenOver) *takenOver = 1;
        command_dialog_cleanup(program);
        update_global_parameters(program, program->GetCurrentCommand(), 0, 1);
        return finish(replacement == command ? nullptr : replacement);
      }
    }

    if (extra) {
      if (extra->InsertAtEnd(firstChanged ? 1 : 0, 1, 1)) {
        DeleteChain(extra);
        if (takenOver) *takenOver = 1;
      } else if (program->GetCurrentCommand()) {
        last = program->GetCurrentCommand();
      }
    }

    // The edit window shows the commands' new text.
    const bool textWritten = !(IsConstruction(command->type()) && !command->GetPrev()) &&
                             !(command->is_dimension() && frameEditorOnFrame);
    if (textWritten) {
      if (isNew) {
        if (command->GetPrev()) MoveEditCursorToCommand(command->GetPrev(), 1);
        const int mode = program->GetEditViewOption() ? 1 : 4;
        for (CVTXcommand* c = command; c; c = c->GetNext()) {
          c->CallCreateText(mode);
          if (c == last || keep) break;
        }
        RefreshCommandText(program, command);
      } else {
        RefreshCommandRangeText(firstChanged ? firstChanged : command, last, 1);
      }
    }
    if (keptAlignment) s.command = previousDialogCommand;
  }

  RedrawAfterDialog(program, s.command ? s.command : command);
  update_global_parameters(program, program->GetCurrentCommand(), 0, 1);
  if (keep) return finish(nullptr);
  const bool refresh = s.refreshComboBoxes != 0;
  command_dialog_cleanup(program);
  if (refresh) refresh_global_combo_boxes(program);
  return finish(replacement);
}

int report_file_error(CVTXpart_program* program, UINT stringId) {
  CString reason;
  reason.LoadString(stringId == 50 ? 3537 : stringId);
  report_program_file_error(program, ProgramFileName(program), reason);
  return 0;
}

void report_program_file_error(CVTXpart_program* program, const CString& fileName, const CString& reason) {
  CString text;
  text.Format(3477, fileName.GetString(), reason.GetString());
  Show(3477, text);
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
  report_program_file_error(program, program ? program->Path + extra : extra, reason);
  return 0;
}
