#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/helpers/MessageBox.h"
#include "core/program/CommandTextSink.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/EditWindowServices.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "core/program/tests/TestCommands.h"
#include "suite/CxImage/CxImage.h"

using testcmd::CValue;

namespace {

// An edit window (or text generator) that records the calls the services forward.
class CWindowSink : public CCommandTextSink {
 public:
  int NewCommand(CVTXcommand*) override { return 1; }
  LONGLONG AddField(const wchar_t*, int, int, void*, int, int) override { return 1; }
  int NewLine() override { return 1; }
  int EndCommand() override { return 1; }
  int AddPicture(const BYTE*, int size, int) override {
    pictureBytes = size;
    return 7;
  }
  int AddGeneratorPicture(std::unique_ptr<CxImage>& image) override {
    ++offeredImages;
    if (!acceptImages) return 0;
    images.push_back(std::move(image));
    return 1;
  }
  RECT GetFieldRect(int line, int, int, int) override {
    ++rectQuestions;
    return RECT{0, line, 40, line + 10};
  }
  const wchar_t* GetFieldText(int, int) override { return L"FIELD"; }
  void RemoveCommandLines(CVTXcommand* c) override { removed.push_back(c); }
  int ClearLines() override { return ++clears; }
  void SetMessageBoxOpen(int open) override { boxOpen = open; }
  void ReplaceCommandInLines(CVTXcommand* from, CVTXcommand* to, int) override { replaced.push_back({from, to}); }
  void RebuildText(int) override { ++rebuilds; }
  void RewriteCommandRange(CVTXcommand* first, CVTXcommand* last, int) override { rewritten.push_back({first, last}); }
  int RunCommand(UINT) override { return valueDuringRun = value; }
  int GetCommandValue() override { return value; }
  void SetCommandValue(int v) override { value = v; }
  int DeleteCommand(CVTXcommand* c) override {
    deleted.push_back(c);
    return 1;
  }
  int GetFieldTextCopy(int, int, wchar_t* buffer, int size, int*) override {
    wcsncpy(buffer, L"A LONG FIELD TEXT", size);
    return 12;
  }

  int pictureBytes = 0, offeredImages = 0, acceptImages = 1, rectQuestions = 0, clears = 0, boxOpen = 0;
  int rebuilds = 0, value = 0, valueDuringRun = -1;
  std::vector<std::unique_ptr<CxImage>> images;
  std::vector<CVTXcommand*> removed, deleted;
  std::vector<std::pair<CVTXcommand*, CVTXcommand*>> replaced, rewritten;
};

// A packed 2 x 2 bitmap of 24 bits a pixel: header and two rows of 8 bytes.
std::vector<BYTE> SmallDib() {
  std::vector<BYTE> dib(40 + 16, 0);
  auto put = [&](size_t at, DWORD v, int bytes) {
    for (int i = 0; i < bytes; ++i) dib[at + i] = static_cast<BYTE>(v >> (8 * i));
  };
  put(0, 40, 4);
  put(4, 2, 4);
  put(8, 2, 4);
  put(12, 1, 2);
  put(14, 24, 2);
  for (size_t i = 40; i < dib.size(); ++i) dib[i] = 0x80;
  return dib;
}

class EditWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testcmd::RegisterAll();
    global_part_program_active = &p;
    p.EditWindow = &edit;
  }
  void Redirect() {
    p.TextGenerator = &generator;
    p.TextToGenerator = 1;
  }
  CWindowSink edit, generator;  // outlive the program, which reports its deletions to them
  CVTXpart_program p;
};

TEST_F(EditWindowTest, PicturesReachTheGeneratorAsImagesAndTheEditWindowAsData) {
  const std::vector<BYTE> dib = SmallDib();
  const int size = static_cast<int>(dib.size());
  EXPECT_EQ(add_picture(&p, dib.data(), size, 2), 7);  // the edit window's answer
  EXPECT_EQ(edit.pictureBytes, size);

  Redirect();
  edit.pictureBytes = 0;
  EXPECT_EQ(add_picture(&p, dib.data(), size, 2), 0);
  ASSERT_EQ(generator.images.size(), 1u);
  EXPECT_EQ(generator.images[0]->GetWidth(), 2);
  EXPECT_EQ(edit.pictureBytes, 0);
  p.EditTextDuringExecution = 1;  // the edit window gets the picture as well
  EXPECT_EQ(add_picture(&p, dib.data(), size, 2), 7);
  EXPECT_EQ(edit.pictureBytes, size);

  // A refused image is freed (the sanitizer build reports a leak otherwise); a block
  // that is no bitmap makes no image.
  generator.acceptImages = 0;
  EXPECT_EQ(add_picture(&p, dib.data(), size, 2), 7);
  const BYTE junk[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  const int offered = generator.offeredImages;
  add_picture(&p, junk, 8, 2);
  EXPECT_EQ(generator.offeredImages, offered);
}

TEST_F(EditWindowTest, GeneratorPicturesAreCopiesAndOnlyGoToTheGenerator) {
  CxImage image;
  ASSERT_TRUE(image.Create(3, 2, 24));
  EXPECT_EQ(add_generator_picture(&p, &image), 0);  // not redirected: nothing
  EXPECT_TRUE(generator.images.empty());
  Redirect();
  EXPECT_EQ(add_generator_picture(&p, &image), 0);
  ASSERT_EQ(generator.images.size(), 1u);
  EXPECT_NE(generator.images[0].get(), &image);
  EXPECT_EQ(generator.images[0]->GetWidth(), 3);
  EXPECT_TRUE(image.IsValid());
}

TEST_F(EditWindowTest, FieldRectsAndTextsComeFromTheEditWindowOnly) {
  EXPECT_EQ(get_field_rect(&p, 3, 1, 0, 0).top, 3);
  EXPECT_EQ(std::wstring(get_field_text(&p, 1, 3)), L"FIELD");

  CModalSettingsBase list(&p);
  list.ExecuteMode = 1;
  p.ActiveSettings = &list;
  p.EditTextDuringExecution = 1;  // rectangles follow it, field texts do not
  EXPECT_EQ(get_field_rect(&p, 3, 1, 0, 0).top, 3);
  EXPECT_EQ(get_field_text(&p, 1, 3), nullptr);
  p.EditTextDuringExecution = 0;
  EXPECT_EQ(get_field_rect(&p, 3, 1, 0, 0).bottom, 0);
  p.ActiveSettings = nullptr;

  Redirect();
  const RECT r = get_field_rect(&p, 3, 1, 0, 0);
  EXPECT_EQ(generator.rectQuestions, 1);  // the generator reserves the field
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.bottom, 0);
  EXPECT_EQ(get_field_text(&p, 1, 3), nullptr);
}

TEST_F(EditWindowTest, ServicesAnswerNeutrallyWithoutAnEditWindow) {
  p.EditWindow = nullptr;
  CValue c(&p);
  wchar_t buffer[4] = L"abc";
  EXPECT_EQ(ClearEditWindow(&p), 0);
  EXPECT_EQ(RemoveCommandText(&c), 0);
  EXPECT_EQ(GetCommandLine(&c, 0), -1);
  EXPECT_EQ(GetEditCursorCommand(&p), nullptr);
  EXPECT_EQ(GetEditFieldText(&p, 0, 0, buffer, 4, nullptr), 0);
  EXPECT_EQ(DeleteCommandWithConfirmation(&c), 0);
  EXPECT_EQ(RunEditWindowCommand(&p, 1, 1, 0, 4431), 0);
  EXPECT_EQ(GetEditWindow(&p), nullptr);
}

TEST_F(EditWindowTest, RemovingABlocksTextMovesTheCurrentCommandBeforeIt) {
  auto* a = new CValue(&p);
  auto* b = new CValue(&p);
  auto* c = new CValue(&p);
  for (CValue* x : {a, b, c}) x->InsertAtEnd(0, 0);
  p.SetCurrentCommand(b);
  EXPECT_EQ(RemoveCommandText(c), 1);  // the cursor is not in it
  EXPECT_EQ(p.GetCurrentCommand(), b);
  EXPECT_EQ(RemoveCommandText(b), 1);
  EXPECT_EQ(p.GetCurrentCommand(), a);
  ASSERT_EQ(edit.removed.size(), 2u);
  EXPECT_EQ(edit.removed[1], b);
  // Removing a command through the edit window drops its lines and deletes it.
  EXPECT_EQ(RemoveCommand(c), 1);
  EXPECT_EQ(edit.removed.back(), c);
  EXPECT_EQ(b->GetNext(), nullptr);
}

TEST_F(EditWindowTest, ClearingDropsLinesAndQueuedUpdates) {
  CValue c(&p);
  c.SetUID(41);
  ASSERT_EQ(QueueCommandTextUpdate(&c), 1);
  EXPECT_EQ(ClearEditWindow(&p), 1);
  EXPECT_EQ(edit.clears, 1);
  EXPECT_TRUE(p.PendingTextUpdates.empty());
  EXPECT_EQ(p.PendingTextUpdateCount, 0);
  EXPECT_EQ(QueueCommandTextUpdate(&c), 1);  // queued afresh
}

TEST_F(EditWindowTest, MessageBoxesAreOwnedByTheEditWindowWhileOpen) {
  auto& box = MessageBoxServices();
  auto saved = box;
  static int openDuringBox = -1;
  static CWindowSink* window = nullptr;
  window = &edit;
  box.PresentPlain = [](LPCWSTR, LPCWSTR, UINT) {
    openDuringBox = window->boxOpen;
    return IDYES;
  };
  box.Present = [](HWND, LPCWSTR, LPCWSTR, UINT, CVTXpart_program*, CWnd*, UINT, UINT, UINT) {
    openDuringBox = window->boxOpen;
    return IDYES;
  };
  EXPECT_EQ(EditWindowMessageBox(&p, L"Text", L"Caption", MB_YESNO), IDYES);
  EXPECT_EQ(openDuringBox, 1);
  EXPECT_EQ(edit.boxOpen, 0);

  // A feature with a later dimension on it is deleted only after Yes.
  struct CFeature : CValue {
    using CValue::CValue;
    int feature() override { return 1; }
  };
  struct CDimension : CValue {
    CDimension(CVTXpart_program* p, CVTXcommand* f) : CValue(p), Feature(f) {}
    int type() override { return 1001; }
    int use_pointer(CVTXcommand* c) override { return c == Feature; }
    CVTXcommand* Feature;
  };
  auto* f = new CFeature(&p);
  f->InsertAtEnd(0, 0);
  auto* d = new CDimension(&p, f);
  d->InsertAtEnd(0, 0);
  openDuringBox = -1;
  EXPECT_EQ(DeleteCommandWithConfirmation(d), 1);  // nothing depends on a dimension
  EXPECT_EQ(openDuringBox, -1);
  EXPECT_EQ(DeleteCommandWithConfirmation(f), 1);
  EXPECT_EQ(openDuringBox, 1);
  box.PresentPlain = [](LPCWSTR, LPCWSTR, UINT) { return IDNO; };
  box.Present = [](HWND, LPCWSTR, LPCWSTR, UINT, CVTXpart_program*, CWnd*, UINT, UINT, UINT) { return IDNO; };
  edit.deleted.clear();
  EXPECT_EQ(DeleteCommandWithConfirmation(f), 0);
  EXPECT_TRUE(edit.deleted.empty());
  box = saved;
}

TEST_F(EditWindowTest, RangesReplacementsAndCommandsAreForwarded) {
  CValue a(&p), b(&p), c(&p), d(&p);
  RewriteCommandText(&a, 1);
  RefreshCommandRangeText(&a, &b, 0);
  RefreshCommandRangeText(&c, nullptr, 0);
  ASSERT_EQ(edit.rewritten.size(), 3u);
  EXPECT_EQ(edit.rewritten[0].first, &a);
  EXPECT_EQ(edit.rewritten[0].second, &a);
  EXPECT_EQ(edit.rewritten[1].second, &b);
  EXPECT_EQ(edit.rewritten[2].second, &c);

  CVTXcommand* olds[] = {&a, &b};
  CVTXcommand* news[] = {&c, &d};
  ReplaceCommandPointers(&p, olds, news, 2);
  ASSERT_EQ(edit.replaced.size(), 2u);
  EXPECT_EQ(edit.replaced[1].first, &b);
  EXPECT_EQ(edit.replaced[1].second, &d);

  // The command runs with the temporary value, which is restored unless kept.
  edit.value = 5;
  RunEditWindowCommand(&p, 9, 1, 0, 8799);
  EXPECT_EQ(edit.valueDuringRun, 9);
  EXPECT_EQ(edit.value, 5);
  EXPECT_EQ(edit.rebuilds, 1);  // reset: all lines written again
  RunEditWindowCommand(&p, 9, 0, 1, 8799);
  EXPECT_EQ(edit.value, 9);
  EXPECT_EQ(edit.rebuilds, 1);

  wchar_t buffer[5];
  int type = 0;
  EXPECT_EQ(GetEditFieldText(&p, 0, 0, buffer, 5, &type), 12);
  EXPECT_EQ(type, 12);
  EXPECT_EQ(std::wstring(buffer), L"A LO");  // cut to the buffer
}

}  // namespace
