#include <gtest/gtest.h>

#include <vector>

#include "core/command/display_text_list.h"
#include "core/helpers/NumberFormat.h"
#include "core/program/CommandTextSink.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "core/program/tests/TestCommands.h"

using testcmd::CValue;

namespace {

// An edit window that keeps what it is given: one string per line, fields joined by "|".
class CRecordingSink : public CCommandTextSink {
 public:
  int NewCommand(CVTXcommand*) override { return ++commands; }
  LONGLONG AddField(const wchar_t* text, int, int kind, void*, int type, int index) override {
    if (lines.empty()) lines.emplace_back();
    lines.back() += CString(text) + L"|";
    kinds.push_back(kind);
    types.push_back(type);
    indexes.push_back(index);
    return static_cast<LONGLONG>(kinds.size());
  }
  int NewLine() override {
    lines.emplace_back();
    return 1;
  }
  int EndCommand() override { return 1; }
  void PostTextUpdate(ULONGLONG uid, int first) override { posted.push_back(uid); }
  int commands = 0;
  std::vector<CString> lines;
  std::vector<int> kinds, types, indexes;
  std::vector<ULONGLONG> posted;
};

class CommandTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testcmd::RegisterAll();
    global_part_program_active = &p;
    p.EditWindow = &edit;
  }
  CVTXpart_program p;
  CRecordingSink edit, generator;
};

TEST_F(CommandTextTest, WritersFollowExecutionStepModeAndRedirection) {
  CModalSettingsBase list(&p);
  list.ExecuteMode = 1;
  p.ActiveSettings = &list;
  EXPECT_EQ(add_field(&p, L"X", 0, 1, nullptr, 2, 0), -1);  // executing: nothing is written
  EXPECT_TRUE(edit.kinds.empty());
  list.StepMode = 1;  // stepping: the text is written
  EXPECT_GT(add_field(&p, L"X", 0, 1, nullptr, 2, 0), 0);
  list.StepMode = 0;
  p.EditTextDuringExecution = 1;
  EXPECT_GT(add_field(&p, L"Y", 0, 1, nullptr, 2, 0), 0);
  p.EditTextDuringExecution = 0;
  p.ActiveSettings = nullptr;

  p.TextGenerator = &generator;
  p.TextToGenerator = 1;
  CValue c(&p);
  EXPECT_EQ(new_command(&c), 0);
  EXPECT_EQ(begin_field_group(&c), 0);
  EXPECT_GT(add_field(&p, L"G", 0, 1, nullptr, 2, 0), 0);
  EXPECT_EQ(new_line(&p), 1);
  EXPECT_EQ(generator.commands, 1);
  EXPECT_EQ(edit.commands, 0);
  EXPECT_EQ(generator.kinds.size(), 1u);
  p.TextToGenerator = 0;
  p.EditWindow = nullptr;
  EXPECT_EQ(add_field(&p, L"Z", 0, 1, nullptr, 2, 0), -1);
}

TEST_F(CommandTextTest, ATextUpdateIsQueuedOnce) {
  CValue c(&p);
  EXPECT_EQ(QueueCommandTextUpdate(&c), 1);
  QueueCommandTextUpdate(&c);
  EXPECT_EQ(edit.posted.size(), 1u);
  p.SuppressTextUpdates = 1;
  CValue d(&p);
  EXPECT_EQ(QueueCommandTextUpdate(&d), 0);
}

TEST_F(CommandTextTest, DisplayListsBreakAfterEightValues) {
  struct Case {
    int count;
    int lines;
  };
  for (const Case& c : {Case{0, 1}, Case{8, 1}, Case{9, 2}, Case{17, 3}}) {
    std::vector<CValue*> values;
    std::vector<CVTXcommand*> items;
    for (int i = 0; i < c.count; ++i) {
      values.push_back(new CValue(&p));
      values.back()->Id.Format(L"F%d", i + 1);
      items.push_back(values.back());
    }
    if (c.count == 9) items[3] = nullptr;  // a missing command shows as an empty field
    Cdisplay_text_list list(3, c.count, items.data(), L"REF", 1);
    EXPECT_EQ(list.GetLastLine(), c.lines - 1) << c.count;
    edit.lines.clear();
    edit.kinds.clear();
    edit.indexes.clear();
    list.WriteText();
    ASSERT_EQ(static_cast<int>(edit.lines.size()), c.lines) << c.count;
    EXPECT_EQ(edit.lines[0].Left(15), CString(L"            REF"));
    EXPECT_EQ(edit.indexes.back(), 0);  // the closing separator
    // The free entry field answers the count.
    EXPECT_EQ(list.FindValueAt(c.lines - 1, c.count == 0 ? 1 : (c.count - 8 * (c.lines - 1)) * 2 + 1), c.count);
    if (c.count == 9) {
      EXPECT_EQ(list.FindValueAt(1, 0), 8);  // the indent of the second line
      EXPECT_EQ(list.FindValueAt(1, 1), 8);
      EXPECT_EQ(list.FindValueAt(0, 8), 3);  // the separator after the fourth value
      EXPECT_EQ(list.FindValueAt(0, 17), -1);
      EXPECT_EQ(edit.lines[1].Left(15), CString(L' ', 15));
      EXPECT_NE(edit.lines[0].Find(L"|F3|" + global_LocaleSeparator + L"||"), -1);
    }
    for (CValue* v : values) delete v;
  }
  Cdisplay_text_list empty(3, 0, static_cast<CVTXcommand* const*>(nullptr), L"REF", 1);
  EXPECT_EQ(empty.FindValueAt(0, 1), 0);
  EXPECT_EQ(empty.FindValueAt(0, 0), 0);
  Cdisplay_text_list_element e = empty.GetFirstElement();
  int n = 0;
  for (; e.kind != Cdisplay_text_list_element::NONE; e = empty.GetNextElement()) ++n;
  EXPECT_EQ(n, 3);  // label, free entry field, separator
}

}  // namespace
