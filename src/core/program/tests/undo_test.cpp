#include <gtest/gtest.h>

#include <memory>

#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/program/UndoAlignmentChange.h"
#include "core/program/UndoCommandChange.h"
#include "core/program/UndoDTypeChange.h"
#include "core/program/UndoMarker.h"
#include "core/program/UndoStack.h"
#include "core/program/part_program.h"
#include "core/program/ProgramServices.h"
#include "core/program/tests/TestCommands.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"

using testcmd::CValue;

namespace {

class UndoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testcmd::RegisterAll();
    CUndoCommandChange::ResetRemovalMemory();
    for (int i = 0; i < 6; ++i) {
      auto* c = new CValue(&p);
      c->Id.Format(L"V%d", i + 1);
      c->Value = i * 1.25;
      c->InsertAtEnd(0, 0);
      p.SetCurrentCommand(c);
    }
  }
  CValue* At(int i) {
    CVTXcommand* c = p.FirstCommand;
    while (c && i--) c = c->GetNext();
    return static_cast<CValue*>(c);
  }
  // The program as bytes: every command's own record, in list order.
  std::vector<BYTE> Image() {
    CMemFile mem;
    {
      CArchive ar(&mem, CArchive::store);
      for (CVTXcommand* c = p.FirstCommand; c; c = c->GetNext()) {
        ar << static_cast<WORD>(c->type());
        c->Serialize(ar);
      }
      ar.Close();
    }
    const size_t n = static_cast<size_t>(mem.GetLength());
    BYTE* data = mem.Detach();
    std::vector<BYTE> bytes(data, data + n);
    free(data);
    return bytes;
  }
  void Action() { p.UndoStack.Push(new CUndoMarker(&p)); }
  // Removes commands as the edit window does: the record first, then the command.
  void Delete(CVTXcommand* c) {
    p.UndoStack.Push(new CUndoCommandChange(&p, c, 0, 0));
    p.UndoStack.Disabled = 1;
    p.RemoveCommand(c);
    p.UndoStack.Disabled = 0;
  }
  CVTXpart_program p;
};

TEST_F(UndoTest, DeletingThreeAdjacentCommandsUndoesAndRedoesToTheSameProgram) {
  const std::vector<BYTE> before = Image();
  const ULONGLONG uid3 = At(2)->get_UID();
  Action();
  Delete(At(2));
  Delete(At(2));
  Delete(At(2));
  const std::vector<BYTE> after = Image();
  ASSERT_NE(after, before);

  RunUndoStep(&p, 0);
  EXPECT_EQ(Image(), before);
  EXPECT_EQ(At(2)->get_UID(), uid3);
  EXPECT_EQ(At(2)->Id, L"V3");
  EXPECT_FALSE(At(2)->bit(HALFWAYUNDONECOMMAND));
  EXPECT_EQ(p.UndoStack.HasChanges(), 0);
  EXPECT_EQ(p.RedoStack.GetTopType(), UNDO_COMMAND_CHANGE);

  RunUndoStep(&p, 1);
  EXPECT_EQ(Image(), after);
  EXPECT_EQ(p.RedoStack.HasChanges(), 0);
  RunUndoStep(&p, 0);
  EXPECT_EQ(Image(), before);
}

TEST_F(UndoTest, InsertionAndFieldEditsUndoInOrder) {
  const std::vector<BYTE> before = Image();
  Action();
  auto* added = new CValue(&p);
  added->Id = L"NEW";
  added->InsertAfter(At(1), 0, 0);
  p.UndoStack.Push(new CUndoCommandChange(&p, added, 1, 0));
  Action();
  CValue* v = At(4);
  p.UndoStack.Push(new CUndoDTypeChange(&p, v, 10, 0, L"3.7500", L"9.5000"));
  v->Value = 9.5;
  const std::vector<BYTE> edited = Image();

  RunUndoStep(&p, 0);  // the field edit
  EXPECT_EQ(v->Value, 3.75);
  RunUndoStep(&p, 0);  // the insertion
  EXPECT_EQ(Image(), before);
  RunUndoStep(&p, 0);  // nothing left: nothing changes
  EXPECT_EQ(Image(), before);
  RunUndoStep(&p, 1);
  RunUndoStep(&p, 1);
  EXPECT_EQ(Image(), edited);
  // A new change empties the redo stack.
  RunUndoStep(&p, 0);
  EXPECT_TRUE(p.RedoStack.HasChanges());
  Action();
  p.UndoStack.Push(new CUndoDTypeChange(&p, At(0), 10, 0, L"0.0000", L"1.0000"));
  EXPECT_FALSE(p.RedoStack.HasChanges());
}

TEST_F(UndoTest, FieldChangesOfOneListUndoInIndexOrder) {
  struct Case {
    const wchar_t* oldText;
    const wchar_t* newText;
    int firstUndone;  // the index the undo stack hands out first
    int firstRedone;
  };
  const Case cases[] = {
      {L"", L"x", 5, 2},   // entries added at 2 and 5: highest first on undo
      {L"x", L"", 2, 5},   // entries removed: lowest first
  };
  for (const Case& c : cases) {
    CUndoStack undo(&p, L"Undo"), redo(&p, L"Redo");
    for (CUndoStack* s : {&undo, &redo}) {
      s->Push(new CUndoMarker(&p));
      s->Push(new CUndoDTypeChange(&p, At(0), 10, 2, c.oldText, c.newText));
      s->Push(new CUndoDTypeChange(&p, At(0), 10, 5, c.oldText, c.newText));
    }
    // Redo reverses the order of the undo stack.
    std::unique_ptr<CUndoBaseClass> u(undo.Pop()), r(redo.Pop());
    EXPECT_EQ(static_cast<CUndoDTypeChange*>(u.get())->Index, c.firstUndone);
    EXPECT_EQ(static_cast<CUndoDTypeChange*>(r.get())->Index, c.firstRedone);
  }
}

TEST_F(UndoTest, AnAlignmentChangeComesOutAfterTheAlignmentRecords) {
  static int updates = 0;
  updates = 0;
  ProgramServices().UpdateBelowChangedAlignment = [](CVTXpart_program*, CVTXcommand*, CVTXcommand*, const CTransform&,
                                                      const CTransform&, const CTransform&, const CTransform&,
                                                      int) { ++updates; };
  CUndoStack s(&p, L"Undo");
  s.Push(new CUndoMarker(&p));
  s.Push(new CUndoDTypeChange(&p, At(1), 10, 0, L"1", L"2"));
  s.Push(new CUndoAlignmentChange(&p, At(0), At(1), CTransform(), CTransform(), CTransform(), CTransform(), 0));
  std::unique_ptr<CUndoBaseClass> first(s.Pop());
  EXPECT_EQ(first->GetKind(), UNDO_ALIGNMENT_CHANGE);  // no alignment command below it
  std::unique_ptr<CUndoBaseClass> second(s.Pop());
  EXPECT_EQ(second->GetKind(), UNDO_DTYPE_CHANGE);
  EXPECT_EQ(first->Undo(), 1);
  EXPECT_EQ(updates, 1);
  ProgramServices().UpdateBelowChangedAlignment = nullptr;
}

TEST_F(UndoTest, DisabledStacksAndTheGlobalSwitchTakeNothing) {
  p.UndoStack.Disabled = 1;
  EXPECT_EQ(p.UndoStack.Push(new CUndoMarker(&p)), 0);
  p.UndoStack.Disabled = 0;
  global_disable_summary_mode_and_undo = 1;
  EXPECT_EQ(p.UndoStack.Push(new CUndoMarker(&p)), 0);
  global_disable_summary_mode_and_undo = 0;
  EXPECT_EQ(p.UndoStack.GetCount(), 0u);
  EXPECT_EQ(p.UndoStack.Push(new CUndoMarker(&p)), 1);
  EXPECT_EQ(p.UndoStack.GetTopType(), UNDO_MARKER);
  EXPECT_EQ(p.UndoStack.HasChanges(), 0);
}

TEST_F(UndoTest, ARecordThatNeverWorksEndsOnTheRedoStack) {
  Action();
  // A field change of a command that no longer exists fails in every pass.
  CValue* gone = At(5);
  p.UndoStack.Push(new CUndoDTypeChange(&p, gone, 10, 0, L"1", L"2"));
  p.RemoveCommand(gone);
  RunUndoStep(&p, 0);
  EXPECT_EQ(p.UndoStack.HasChanges(), 0);
  EXPECT_EQ(p.RedoStack.GetTopType(), UNDO_DTYPE_CHANGE);
  EXPECT_EQ(p.UndoStack.UndoInProgress, 0);
  EXPECT_EQ(p.UndoStack.Disabled, 0);
}

}  // namespace
