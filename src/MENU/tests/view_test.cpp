// The graphics view in the started program: it makes the library view of the
// program's display data, shows it in a real widget (grabbed to a picture here), runs
// its graphics commands and leaves with the document's windows.
#include "MENU/VeltrixlDoc.h"
#include "MENU/VeltrixlView.h"
#include "SOURCE/DocumentFrameServices.h"
#include "SOURCE/testing/HeadlessApp.h"
#include "core/program/part_program.h"
#include "suite/PLOTKIT/CGDispData.h"
#include "suite/PLOTKIT/CGDispView.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class GraphicsView : public HeadlessAppTest {
 protected:
  void SetUp() override {
    program = new CVTXpart_program(L"view.prg");
    previous = global_part_program_active;
    global_part_program_active = program;
    doc = new CVeltrixlDoc;
    // A bracket outline in the features list and two hits in the hits list.
    CGDispData* data = program->GetDisplayData();
    ASSERT_NE(data, nullptr);
    GDrawParams line;
    line.Color = 0x0000FF;
    line.List = 0;
    const CPoint3 corners[] = {{0, 0, 0}, {100, 0, 0}, {100, 60, 0}, {40, 60, 0}, {0, 20, 0}, {0, 0, 0}};
    data->AddPolyline(line, corners, 6);
    GDrawParams hit;
    hit.Color = 0x00C000;
    hit.List = 1;
    data->AddPoint(hit, CPoint3(50, 30, 0), 4);
    data->AddPoint(hit, CPoint3(20, 10, 0), 4);
  }
  void TearDown() override {
    doc->m_bCloseWithoutSaving = 1;
    doc->OnCloseDocument();
    if (previous && previous != program) global_part_program_active = previous;
  }
  CVTXpart_program* program = nullptr;
  CVTXpart_program* previous = nullptr;
  CVeltrixlDoc* doc = nullptr;
};

TEST_F(GraphicsView, ShowsTheProgramsGraphicsInItsWidget) {
  CVeltrixlView* view = CVeltrixlView::Create(program, nullptr);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(CVeltrixlView::ForProgram(program), view);
  ASSERT_NE(view->Library(), nullptr);
  EXPECT_EQ(program->GraphicsView, view->Library());
  EXPECT_EQ(view->GetDocument(), doc);
  // The settings' screen colour (the registered default) is the background.
  EXPECT_EQ(view->Library()->GetBackgroundColor(), static_cast<COLORREF>(0xC0C0C0));

  QWidget* widget = view->Widget();
  widget->resize(480, 320);
  widget->show();
  ASSERT_TRUE(view->OnCmdMsg(101, CN_COMMAND, nullptr, nullptr));  // scale to fit
  const QImage picture = widget->grab().toImage();
  if (const char* out = std::getenv("VTX_SCREENSHOT_DIR")) picture.save(QString(out) + "/graphics_view.png");
  int red = 0, green = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++red;
      if (c.green() > 150 && c.red() < 80 && c.blue() < 80) ++green;
    }
  EXPECT_GT(red, 100) << "the outline is drawn";
  EXPECT_GT(green, 4) << "the hits are drawn";
}

TEST_F(GraphicsView, TogglingTheHitsListKeepsThePickListOnWhatCanBePicked) {
  CVeltrixlView* view = CVeltrixlView::Create(program, nullptr);
  ASSERT_NE(view, nullptr);
  program->HitsMode = 1;
  ASSERT_TRUE(view->OnCmdMsg(125, CN_COMMAND, nullptr, nullptr));
  EXPECT_TRUE(program->IsGraphicsListHidden(1));
  EXPECT_EQ(program->HitsMode, 0);  // the hidden hits cannot be picked
  ASSERT_TRUE(view->OnCmdMsg(125, CN_COMMAND, nullptr, nullptr));
  EXPECT_FALSE(program->IsGraphicsListHidden(1));
}

TEST_F(GraphicsView, GoesWithTheDocumentsWindows) {
  CVeltrixlView* view = CVeltrixlView::Create(program, nullptr);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(doc->GetViews().size(), 1u);
  doc->CloseLeavingProgram();  // the windows go, the program stays
  doc = new CVeltrixlDoc;      // the fixture closes a document at the end
  EXPECT_EQ(CVeltrixlView::ForProgram(program), nullptr);
  EXPECT_EQ(program->GraphicsView, nullptr);
}

TEST_F(GraphicsView, TheGraphicsAreSavedAsABitmapFile) {
  CVeltrixlView* view = CVeltrixlView::Create(program, nullptr);
  ASSERT_NE(view, nullptr);
  view->Widget()->resize(300, 200);
  view->Widget()->show();
  const CDocumentFrameServices saved = DocumentFrameServices();
  DocumentFrameServices().HasGraphicsFrame = [](CVTXpart_program*) { return true; };
  DocumentFrameServices().GraphicsTabActive = [](CVTXpart_program*) { return true; };
  static std::string target;
  target = (fs::temp_directory_path() / ("vtx-graphics-" + std::to_string(::getpid()) + ".bmp")).string();
  const BitmapFileChooser savedChooser = CVeltrixlDoc::ChooseBitmapFile();
  CVeltrixlDoc::ChooseBitmapFile() = [](const CString&, CString* path) {
    *path = CString::FromUtf8(target);
    return true;
  };
  ASSERT_TRUE(view->OnCmdMsg(101, CN_COMMAND, nullptr, nullptr));
  ASSERT_TRUE(doc->OnCmdMsg(24070, CN_COMMAND, nullptr, nullptr));
  CVeltrixlDoc::ChooseBitmapFile() = savedChooser;
  DocumentFrameServices() = saved;
  QImage file;
  ASSERT_TRUE(file.load(QString::fromStdString(target), "BMP"));
  EXPECT_EQ(file.size(), QSize(300, 200));
  EXPECT_EQ(file.pixelColor(0, 0), QColor(0xC0, 0xC0, 0xC0));  // the screen colour
  fs::remove(target);
}

TEST(NextNumberedFileName, TakesTheNumberAfterTheLargest) {
  const fs::path folder = fs::temp_directory_path() / ("vtx-numbered-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const char* name : {"run1.dmo", "run7.dmo", "runx.dmo", "run0.dmo", "walk3.dmo"}) std::ofstream(folder / name);
  const CString stem = CString::FromUtf8((folder / "run").string());
  EXPECT_EQ(NextNumberedFileName(stem + L".dmo"), stem + L"8.dmo");
  EXPECT_EQ(NextNumberedFileName(stem + L".mac"), stem + L"1.mac");
  EXPECT_EQ(NextNumberedFileName(stem), stem + L".dmo");
  fs::remove_all(folder);
}

}  // namespace
