// Embedded objects in the started program: the document's insert-object command keeps
// the chosen file's bytes and picture in a command of the program, the program file
// keeps them, marking cycles through printing, and executing or opening hands a copy to
// the desktop's program only after the operator agrees.
#include "MENU/ContainerItem.h"
#include "MENU/VeltrixlDoc.h"
#include "MENU/ole_container.h"
#include "SOURCE/testing/HeadlessApp.h"
#include "core/command/CommandFlags.h"
#include "core/files/file_io_object.h"
#include "core/helpers/MessageBox.h"
#include "core/program/part_program.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/CMemFile.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> g_opened;
std::vector<std::wstring> g_asked;
int g_answer = IDNO;

bool RecordOpen(const CString& path) {
  g_opened.push_back(path.ToUtf8());
  return true;
}

class EmbeddedObjects : public HeadlessAppTest {
 protected:
  void SetUp() override {
    savedOpener = ContainerObjectOpener();
    savedChooser = CVeltrixlDoc::ChooseObjectFile();
    savedPlain = MessageBoxServices().PresentPlain;
    ContainerObjectOpener() = &RecordOpen;
    MessageBoxServices().PresentPlain = [](LPCWSTR text, LPCWSTR, UINT) {
      g_asked.push_back(text);
      return g_answer;
    };
    g_opened.clear();
    g_asked.clear();
    g_answer = IDNO;
    // Each test runs in a process of its own: the picture's name is the process's.
    picture = fs::temp_directory_path() / ("bracket-drawing-" + std::to_string(::getpid()) + ".png");
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(QColor(20, 90, 200));
    image.save(QString::fromStdString(picture.string()), "PNG");
    program = new CVTXpart_program(L"objects.prg");
    previous = global_part_program_active;
    global_part_program_active = program;
    doc = new CVeltrixlDoc;
  }
  void TearDown() override {
    doc->m_bCloseWithoutSaving = 1;
    doc->OnCloseDocument();
    if (previous && previous != program) global_part_program_active = previous;
    ContainerObjectOpener() = savedOpener;
    CVeltrixlDoc::ChooseObjectFile() = savedChooser;
    MessageBoxServices().PresentPlain = savedPlain;
    fs::remove(picture);
  }
  CVTXole_container* InsertPicture() {
    static std::string chosen;
    chosen = picture.string();
    CVeltrixlDoc::ChooseObjectFile() = [](CString* path) {
      *path = CString::FromUtf8(chosen);
      return true;
    };
    if (!doc->OnCmdMsg(57856, CN_COMMAND, nullptr, nullptr)) return nullptr;
    CVTXcommand* c = program->GetCurrentCommand();
    return c && c->type() == 725 ? static_cast<CVTXole_container*>(c) : nullptr;
  }

  ObjectOpener savedOpener = nullptr;
  ObjectFileChooser savedChooser = nullptr;
  decltype(MessageBoxServices().PresentPlain) savedPlain = nullptr;
  fs::path picture;
  CVTXpart_program* program = nullptr;
  CVTXpart_program* previous = nullptr;
  CVeltrixlDoc* doc = nullptr;
};

TEST_F(EmbeddedObjects, TheInsertedObjectKeepsTheFilesBytesAndPicture) {
  CVTXole_container* object = InsertPicture();
  ASSERT_NE(object, nullptr);
  CContainerItem* item = object->GetItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->FileName, CString::FromUtf8(picture.filename().string()));
  EXPECT_EQ(item->Data.size(), fs::file_size(picture));
  EXPECT_FALSE(item->Picture.empty());
  // The rectangle is the picture and 3 units on every side, from where it starts.
  EXPECT_EQ(item->Rect.right - item->Rect.left, 46);
  EXPECT_EQ(item->Rect.bottom - item->Rect.top, 26);
  EXPECT_EQ(object->GetItemRect().left, item->Rect.left + 3);
  EXPECT_TRUE(g_opened.empty()) << "inserting opens nothing";
}

TEST_F(EmbeddedObjects, NothingIsInsertedWhenNoFileIsChosen) {
  CVeltrixlDoc::ChooseObjectFile() = [](CString*) { return false; };
  ASSERT_TRUE(doc->OnCmdMsg(57856, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(program->GetFirstCommand(), nullptr);
}

TEST_F(EmbeddedObjects, MarkingCyclesThroughPrinting) {
  CVTXole_container* object = InsertPicture();
  ASSERT_NE(object, nullptr);
  object->sbit(MARKED, 0);
  const struct {
    int marked, printed;
  } steps[] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
  for (const auto& s : steps) {
    object->markprivate(0);
    EXPECT_EQ(object->bit(MARKED) != 0, s.marked != 0);
    EXPECT_EQ(object->should_print(), s.printed);
  }
}

TEST_F(EmbeddedObjects, ExecutingOpensACopyOnlyWhenTheOperatorAgrees) {
  CVTXole_container* object = InsertPicture();
  ASSERT_NE(object, nullptr);
  object->sbit(MARKED, 0);
  object->executeprivate(0, 1);
  EXPECT_TRUE(g_asked.empty()) << "an unmarked object is not run";
  object->sbit(MARKED, 1);
  g_answer = IDNO;
  object->executeprivate(0, 1);
  ASSERT_EQ(g_asked.size(), 1u);
  EXPECT_NE(g_asked[0].find(picture.filename().wstring()), std::wstring::npos);
  EXPECT_TRUE(g_opened.empty());
  g_answer = IDYES;
  object->executeprivate(0, 1);
  ASSERT_EQ(g_opened.size(), 1u);
  EXPECT_EQ(fs::path(g_opened[0]).filename(), picture.filename());
  std::ifstream copy(g_opened[0], std::ios::binary), original(picture, std::ios::binary);
  EXPECT_EQ(std::vector<char>(std::istreambuf_iterator<char>(copy), {}),
            std::vector<char>(std::istreambuf_iterator<char>(original), {}));
  EXPECT_EQ(object->OpenFlag, 1);
  fs::remove(g_opened[0]);
}

TEST_F(EmbeddedObjects, TheProgramFileKeepsTheObject) {
  CVTXole_container* object = InsertPicture();
  ASSERT_NE(object, nullptr);
  object->PrintFlag = 1;
  object->GetItem()->Indent = 4;
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    object->Serialize(ar);
  }
  file.SeekToBegin();
  CVTXole_container copy(program);
  {
    CArchive ar(&file, CArchive::load);
    copy.Serialize(ar);
  }
  ASSERT_NE(copy.GetItem(), nullptr);
  EXPECT_EQ(copy.GetItem()->FileName, object->GetItem()->FileName);
  EXPECT_EQ(copy.GetItem()->Data, object->GetItem()->Data);
  EXPECT_EQ(copy.GetItem()->Picture, object->GetItem()->Picture);
  EXPECT_EQ(copy.GetItem()->Indent, 4);
  EXPECT_EQ(copy.PrintFlag, 1);
}

TEST_F(EmbeddedObjects, ADamagedObjectRecordFailsWithoutTakingWhatItClaims) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << CString(L"huge.bin") << static_cast<DWORD>(200u << 20);  // claims 200 MB, holds 4 bytes
    ar << static_cast<DWORD>(0x01020304);
  }
  file.SeekToBegin();
  CContainerItem item(nullptr);
  bool failed = false;
  try {
    CArchive ar(&file, CArchive::load);
    item.Serialize(ar, 3091);
  } catch (CArchiveException* e) {
    e->Delete();
    failed = true;
  }
  EXPECT_TRUE(failed);
  EXPECT_LT(item.Data.capacity(), size_t(1) << 20);
}

TEST_F(EmbeddedObjects, FileCommandsAreInsertedWithTheirOperation) {
  const struct {
    UINT id;
    int operation;
  } cases[] = {{8817, 0}, {8819, 3}, {8832, 15}, {8816, 16}};
  for (const auto& c : cases) {
    ASSERT_TRUE(doc->OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr)) << c.id;
    CVTXcommand* command = program->GetCurrentCommand();
    ASSERT_NE(command, nullptr);
    ASSERT_EQ(command->type(), 96) << c.id;
    EXPECT_EQ(static_cast<CVTXfile_io_object*>(command)->Operation, c.operation) << c.id;
  }
}

}  // namespace
