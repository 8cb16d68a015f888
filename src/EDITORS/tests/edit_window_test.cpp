// The edit window in the started program: commands write their rows, the operator edits
// fields and the commands read them back, the window finds and replaces text and keeps
// the program when its text cannot be rebuilt.
#include <QFontMetrics>

#include "EDITORS/EWFontSet.h"
#include "EDITORS/SearchPattern.h"
#include "EDITORS/tests/EditWinFixture.h"
#include "core/program/UndoStack.h"

namespace editwin_tests {
namespace {

TEST_F(EditWinTest, CommandsWriteAlignedRowsWithTriplesAndChoices) {
  Add<CPoint>(L"PNT1", 1.0, 2.0, 3.0);
  Add<CPoint>(L"PNT22", 4.0, 5.0, 6.0);
  ASSERT_EQ(edit->Count(), 4);
  EXPECT_EQ(RowText(0), CString(L"PNT1      =FEAT/POINT,CARTESIAN"));
  EXPECT_EQ(RowText(1), CString(L"THEO/<1.0000,2.0000,3.0000>"));
  EXPECT_EQ(RowText(2), CString(L"PNT22     =FEAT/POINT,CARTESIAN"));
  // The '=' of every identifier stands in column 10, the statement after it.
  EXPECT_EQ(ColumnOf(0, L"="), 10);
  EXPECT_EQ(ColumnOf(2, L"="), 10);
  // Each row knows its command; the fields keep their kinds and codes.
  const CEditRow* first = edit->Row(0);
  EXPECT_EQ(first->command, program->GetFirstCommand());
  int field = 0;
  EXPECT_EQ(edit->FieldAt(0, ColumnOf(0, L"CART"), &field, nullptr), 5);
  EXPECT_EQ(first->fields[field].typeCode, 40);
  ASSERT_EQ(first->fields[field].choices.size(), 2u);
  EXPECT_EQ(edit->FieldAt(1, ColumnOf(1, L"2.0"), &field, nullptr), 2);
  EXPECT_EQ(edit->Row(1)->fields[field].typeCode, 8);
  EXPECT_EQ(edit->FirstLineOfCommand(1), 0);
  EXPECT_EQ(edit->LastLineOfCommand(2), 3);
  EXPECT_EQ(edit->FindCommandLine(program->GetFirstCommand()->GetNext(), 0), 2);
}

TEST_F(EditWinTest, GroupsIndentTheirCommandsAndNestingStopsAt255) {
  Add<CGroup>(true);
  Add<CPoint>(L"PNT1");
  Add<CGroup>(false);
  ASSERT_EQ(edit->Count(), 4);
  EXPECT_EQ(edit->Row(1)->groupLevel, 1);
  EXPECT_EQ(RowText(1).Left(4), CString(L"    "));  // one level of four blanks
  EXPECT_EQ(edit->Row(3)->groupLevel, 0);
  EXPECT_EQ(RowText(3), CString(L"END GROUP"));

  CVTXpart_program deep;
  CEditWin window(&deep);
  for (int i = 0; i < 300; ++i) {
    auto* g = new CGroup(&deep, true);
    deep.SetCurrentCommand(deep.GetLastCommand());
    ASSERT_EQ(g->InsertAtEnd(), 0);
  }
  EXPECT_EQ(window.Row(window.Count() - 1)->groupLevel, 255);
  deep.DeleteAllCommands();
}

struct GrowthCase {
  int first, second;
  int afterFirst, afterSecond;
};

TEST_F(EditWinTest, LineStoreGrowsByAQuarterOrToTheRowAskedFor) {
  const GrowthCase cases[] = {
      {1000, 2000, 1250, 2001},  // a quarter more, then the row asked for
      {999, 1000, 1000, 1250},   // a row inside the store needs nothing
      {1300, 1301, 1301, 1626},
  };
  for (const auto& c : cases) {
    CEditWin window(nullptr);
    ASSERT_EQ(window.Capacity(), 1000);
    ASSERT_TRUE(window.GrowTable(c.first));
    EXPECT_EQ(window.Capacity(), c.afterFirst) << c.first;
    ASSERT_TRUE(window.GrowTable(c.second));
    EXPECT_EQ(window.Capacity(), c.afterSecond) << c.second;
  }
}

TEST_F(EditWinTest, AnEditedNominalIsReadBackWhenTheCursorLeavesTheField) {
  auto* point = Add<CPoint>(L"PNT1", 1.0, 2.0, 3.0);
  Add<CPoint>(L"PNT2");
  const int x = ColumnOf(1, L"1.0000");
  edit->SetCursorPosition(1, x, false, false, false, true);
  // Replace "1.0000" by "12.5": delete six characters, type four.
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(edit->DeleteChar(false));
  for (wchar_t c : std::wstring(L"12.5")) ASSERT_TRUE(edit->TypeChar(c));
  EXPECT_EQ(RowText(1), CString(L"THEO/<12.5,2.0000,3.0000>"));
  // Later fields moved with the edit: Y still starts after the comma.
  int field = 0;
  edit->FieldAt(1, ColumnOf(1, L"2.0000"), &field, nullptr);
  EXPECT_EQ(edit->Row(1)->fields[field].typeCode, 8);
  // Moving inside the field does not commit; moving to another row does.
  edit->SetCursorPosition(1, x + 1, false, false, false, true);
  EXPECT_EQ(edit->ApplyPendingEdits(0), 1);
  EXPECT_EQ(point->Reads, 0);
  edit->SetCursorPosition(2, 0, false, false, false, true);
  EXPECT_EQ(edit->ApplyPendingEdits(0), 1);
  EXPECT_EQ(point->Reads, 1);
  EXPECT_DOUBLE_EQ(point->X, 12.5);
  // The command wrote its text again: the value in its own format.
  EXPECT_EQ(RowText(1), CString(L"THEO/<12.5000,2.0000,3.0000>"));
  // The edit is one undo step: undone, the command has its old value again.
  RunUndoStep(program.get(), 0);
  EXPECT_DOUBLE_EQ(point->X, 1.0);
}

TEST_F(EditWinTest, ANumberFieldRefusesTextThatIsNoNumber) {
  auto* point = Add<CPoint>(L"PNT1", 1.0, 2.0, 3.0);
  const int y = ColumnOf(1, L"2.0000");
  edit->SetCursorPosition(1, y, false, false, false, true);
  ASSERT_TRUE(edit->TypeChar(L'.'));  // ".2.0000": two points
  EXPECT_EQ(edit->ApplyPendingEdits(1), 0);
  EXPECT_EQ(point->Reads, 0);
  EXPECT_TRUE(edit->HasPendingEdit());
  EXPECT_EQ(edit->CursorRow(), 1);
  EXPECT_EQ(edit->CursorColumn(), y);
}

TEST_F(EditWinTest, KeywordFieldsCompleteAsTyped) {
  auto* units = Add<CUnits>();
  const int at = ColumnOf(0, L"MILLIMETER");
  edit->SetCursorPosition(0, at, false, false, false, true);
  struct Step {
    wchar_t typed;
    const wchar_t* shown;
  };
  // IN and INCH both begin with "IN": the whole choice is shown with a blank after it.
  const Step steps[] = {{L'I', L"UNITS/IN"}, {L'N', L"UNITS/IN "}, {L'C', L"UNITS/INCH"}};
  for (const auto& s : steps) {
    ASSERT_TRUE(edit->TypeChar(s.typed));
    EXPECT_EQ(RowText(0), CString(s.shown)) << static_cast<int>(s.typed);
  }
  edit->ApplyPendingEdits(1);
  EXPECT_EQ(units->Choice, 1);
  EXPECT_EQ(RowText(0), CString(L"UNITS/INCH"));
  // A letter that starts no choice is dropped.
  edit->SetCursorPosition(0, at, false, false, false, true);
  ASSERT_TRUE(edit->TypeChar(L'Q'));
  EXPECT_EQ(RowText(0), CString(L"UNITS/INCH"));
}

TEST_F(EditWinTest, PlainTextIsNotTypedInto) {
  Add<CPoint>(L"PNT1");
  edit->SetCursorPosition(0, ColumnOf(0, L"FEAT"), false, false, false, true);
  EXPECT_FALSE(edit->TypeChar(L'X'));
  EXPECT_EQ(RowText(0), CString(L"PNT1      =FEAT/POINT,CARTESIAN"));
}

TEST_F(EditWinTest, FindTakesTextLiterallyUnlessAskedForPatternsAndWraps) {
  Add<CPoint>(L"A.B");
  Add<CPoint>(L"AXB");
  Add<CPoint>(L"PNT10");
  struct FindCase {
    const wchar_t* text;
    int fromRow;
    bool regex;
    int row, column;
  };
  const FindCase cases[] = {
      {L"A.B", 0, false, 0, 0},          // the full stop is a full stop
      {L"AXB", 0, false, 2, 0},
      {L"A.B", 1, true, 2, 0},           // any character between
      {L"^PNT1", 0, true, 4, 0},
      {L"PNT10", 5, false, 4, 0},        // from the last row it wraps to the top
      {L"THEO/<\\(", 0, false, -1, -1},  // literal: no such text
      {L"\\(", 0, true, -1, -1},         // quoted parenthesis: none in the text
  };
  for (const auto& c : cases) {
    const bool found = edit->Find(c.text, c.fromRow, 0, 'F', true, c.regex);
    EXPECT_EQ(found, c.row >= 0) << QString::fromWCharArray(c.text).toStdString();
    if (found) {
      EXPECT_EQ(edit->CursorRow(), c.row) << QString::fromWCharArray(c.text).toStdString();
      EXPECT_EQ(edit->CursorColumn(), c.column) << QString::fromWCharArray(c.text).toStdString();
    }
  }
  // Backward from row 4 finds the row above it.
  ASSERT_TRUE(edit->Find(L"AXB", 4, 0, 'B', true, false));
  EXPECT_EQ(edit->CursorRow(), 2);
}

TEST(SearchPattern, TranslatesTheClassicSyntax) {
  struct Case {
    const char* pattern;
    const char* subject;
    bool valid;
    bool matches;
  };
  const Case cases[] = {
      {"PNT[0-9]+", "PNT12", true, true},
      {"a{2}", "a{2}", true, true},  // braces are characters
      {"a{2}", "aa", true, false},
      {"\\.", ".", true, true},
      {"\\.", "x", true, false},
      {"(ab|cd)e", "cde", true, true},
      {"[]x]", "]", true, true},     // "]" first in a set is a member
      {"[\\d]", "\\", true, true},   // a backslash in a set is a backslash
      {"[\\d]", "5", true, false},
      {"a**", "", false, false},     // nested *?+
      {"*a", "", false, false},      // *+? follows nothing
      {"(ab", "", false, false},     // unmatched ()
      {"ab)", "", false, false},
      {"ab\\", "", false, false},    // trailing backslash
      {"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)", "", false, false},  // too many ()
  };
  for (const auto& c : cases) {
    QString out, error;
    const bool valid = TranslateSearchPattern(QString::fromLatin1(c.pattern), &out, &error);
    EXPECT_EQ(valid, c.valid) << c.pattern << " " << error.toStdString();
    if (valid)
      EXPECT_EQ(QRegularExpression(out).match(QString::fromLatin1(c.subject)).hasMatch(), c.matches) << c.pattern;
  }
  EXPECT_TRUE(IsAnchoredText(QStringLiteral("\\(\\(^A")));
  EXPECT_FALSE(IsAnchoredText(QStringLiteral("A^")));
}

TEST_F(EditWinTest, ReplaceAllRewritesEditableFieldsAndLeavesPlainText) {
  auto* a = Add<CPoint>(L"PNT1", 2.0, 2.0, 7.0);
  auto* b = Add<CPoint>(L"PNT2", 2.0, 0.0, 0.0);
  // "2.0000" in the values becomes "5.5"; the "2" in "PNT2" is outside the pattern.
  const int n = edit->ReplaceAll(L"2\\.0+", L"5.5", true, true);
  EXPECT_EQ(n, 3);
  EXPECT_DOUBLE_EQ(a->X, 5.5);
  EXPECT_DOUBLE_EQ(a->Y, 5.5);
  EXPECT_DOUBLE_EQ(a->Z, 7.0);
  EXPECT_DOUBLE_EQ(b->X, 5.5);
  EXPECT_EQ(b->Id, CString(L"PNT2"));
  // Groups of the match go into the replacement.
  const int m = edit->ReplaceAll(L"(5)\\.(5)0*", L"\\2\\1", true, true);
  EXPECT_EQ(m, 3);
  EXPECT_DOUBLE_EQ(a->X, 55.0);
}

TEST_F(EditWinTest, ATextThatCannotBeAllocatedFailsTheRebuildAndKeepsTheProgram) {
  Add<CPoint>(L"PNT1");
  auto* hungry = Add<CHungry>();
  const int rows = edit->Count();
  const CString before = edit->AllText();
  hungry->Fail = true;
  edit->RebuildText(1);
  EXPECT_TRUE(edit->LastRebuildFailed());
  EXPECT_EQ(edit->Count(), rows);
  EXPECT_EQ(edit->AllText(), before);
  EXPECT_EQ(program->GetFirstCommand()->GetNext(), hungry);  // the program is untouched
  hungry->Fail = false;
  edit->RebuildText(1);
  EXPECT_FALSE(edit->LastRebuildFailed());
  EXPECT_EQ(edit->AllText(), before);
}

TEST_F(EditWinTest, ColumnsAndPixelsUseMeasuredAdvancesOfEachCharacter) {
  Add<CPoint>(L"PNT1");
  CEWFontSet& fonts = edit->Fonts();
  const QFontMetrics metrics(*fonts.Font(0));
  // Characters that share their low byte are measured each for itself.
  for (char16_t ch : {u'A', u'\u0141', u'\u4E00', u'\u0000', u'M'})
    EXPECT_EQ(fonts.FontCharWidth(0, static_cast<wchar_t>(ch)), metrics.horizontalAdvance(QChar(ch)));
  int x = 0;
  for (int c = 0; c <= edit->Row(0)->Length(); ++c) {
    EXPECT_EQ(edit->ColumnToX(c, 0), x);
    EXPECT_EQ(edit->XToColumn(x, 0), c);
    if (c < edit->Row(0)->Length()) x += fonts.FontCharWidth(0, edit->Row(0)->text[c]);
  }
  // Past the end of a row the columns go on in blanks.
  const int end = edit->ColumnToX(edit->Row(0)->Length(), 0);
  EXPECT_EQ(edit->ColumnToX(edit->Row(0)->Length() + 2, 0), end + 2 * fonts.FontCharWidth(0, L' '));
}

TEST_F(EditWinTest, TheCursorScrollsIntoViewByOneRowOrToTheMiddle) {
  for (int i = 0; i < 40; ++i) Add<CPoint>(L"PNT1");
  const int rowHeight = edit->LineHeight(0);
  edit->OnSize(600, rowHeight * 10);
  edit->SetCursorPosition(30, 0, true, false, false, true);
  const int top = edit->TopRow();
  EXPECT_GT(top, 20);
  edit->SetCursorPosition(top - 1, 0, true, false, false, true);  // just above: one row
  EXPECT_EQ(edit->TopRow(), top - 1);
  edit->SetCursorPosition(top - 6, 0, true, false, false, true);  // farther: centred
  EXPECT_LT(edit->TopRow(), top - 6);
  EXPECT_GT(edit->TopRow(), top - 12);
  // Every row 16 pixels high: the range is one more than the summed heights.
  edit->UpdateScrollBars();
  int total = 1;
  for (int i = 0; i < edit->Count(); ++i) total += edit->Row(i)->height;
  EXPECT_EQ(edit->VerticalRange(), total);
}

TEST_F(EditWinTest, ADeletedCommandLeavesNoRowAndNoReference) {
  Add<CPoint>(L"PNT1");
  auto* second = Add<CPoint>(L"PNT2");
  Add<CPoint>(L"PNT3");
  edit->sge = second;
  ASSERT_EQ(edit->DeleteCommand(second), 1);
  EXPECT_EQ(edit->Count(), 4);
  EXPECT_EQ(edit->sge, nullptr);
  for (int i = 0; i < edit->Count(); ++i) EXPECT_NE(RowText(i).Left(4), CString(L"PNT2"));
  // Undone, the command and its rows come back.
  RunUndoStep(program.get(), 0);
  edit->RebuildText(1);
  EXPECT_EQ(edit->Count(), 6);
  EXPECT_EQ(RowText(2).Left(4), CString(L"PNT2"));
}

TEST_F(EditWinTest, UndoAndRedoOfEditsComeBackToTheSameText) {
  auto* point = Add<CPoint>(L"PNT1", 1.0, 2.0, 3.0);
  Add<CPoint>(L"PNT2", 4.0, 5.0, 6.0);
  const CString original = edit->AllText();
  edit->SetCursorPosition(1, ColumnOf(1, L"2.0000"), false, false, false, true);
  ASSERT_TRUE(edit->TypeChar(L'7'));
  edit->ApplyPendingEdits(1);
  const CString edited = edit->AllText();
  ASSERT_NE(edited, original);
  EXPECT_DOUBLE_EQ(point->Y, 72.0);
  edit->OnUndo();
  EXPECT_EQ(edit->AllText(), original);
  EXPECT_DOUBLE_EQ(point->Y, 2.0);
  edit->OnRedo();
  EXPECT_EQ(edit->AllText(), edited);
  // A deleted command comes back with its rows in their place.
  edit->DeleteCommandsInLines(2, 2, 0);
  EXPECT_EQ(edit->Count(), 2);
  edit->OnUndo();
  EXPECT_EQ(edit->AllText(), edited);
}

// A quoted RIRU text field: "Part 'A'" followed by a line break and a statement.
class CRiruText : public CVTXcommand {
 public:
  explicit CRiruText(CVTXpart_program* p) : CVTXcommand(p) {}
  int type() override { return 170; }
  void create_text(int) override {
    CVTXpart_program* p = GetOwner();
    new_command(this);
    add_field(p, L"TEXT/OPER,", 0, 0, nullptr, 0, 0);
    add_field(p, Text.GetString(), 0, 1, reinterpret_cast<void*>(0x04), 189, 0);
    end_command(p);
  }
  CString Text = L"Part 'A'\r\nGOTO/0,0,0";
};

TEST_F(EditWinTest, QuotedRiruTextCannotEndItsLiteralOrStatement) {
  edit->SetViewOption(1);
  auto* c = new CRiruText(program.get());
  ASSERT_EQ(c->InsertAtEnd(), 0);
  ASSERT_EQ(edit->Count(), 1);
  EXPECT_EQ(RowText(0), CString(L"TEXT/OPER,'Part ''A''  GOTO/0,0,0'"));
  for (int i = 0; i < RowText(0).GetLength(); ++i) EXPECT_GE(RowText(0)[i], L' ');
  edit->SetViewOption(0);
}

}  // namespace
}  // namespace editwin_tests
