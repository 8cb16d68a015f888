// The program text in page headers, RTF and PDF files, read back by independent readers
// (unrtf, pdftotext and pdftoppm).
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "EDITORS/EWFontSet.h"
#include "EDITORS/tests/EditWinFixture.h"

namespace editwin_tests {
namespace {

class EditWinPrintTest : public EditWinTest {
 protected:
  void SetUp() override {
    EditWinTest::SetUp();
    ASSERT_TRUE(folder.isValid());
    program->Path = CString((folder.path() + QLatin1Char('/')).toStdWString().c_str());
    program->Name = L"BRACKET.";
  }
  QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
  void WriteFile(const char* name, const QByteArray& bytes) const {
    QFile f(Path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  static QString Run(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(30000)) return QStringLiteral("<no answer>");
    return QString::fromUtf8(p.readAllStandardOutput());
  }
  QTemporaryDir folder;
};

TEST_F(EditWinPrintTest, HeaderKeywordsAreReplacedAndUnknownWordsStay) {
  WriteFile("header.dat", "Page #PAGE of #FILENAME\n\n#NOSUCH stays\n");
  std::vector<CString> lines;
  ASSERT_EQ(edit->ReadHeaderFile(L"header.dat", &lines), 1);
  ASSERT_EQ(lines.size(), 2u);  // the empty line is skipped
  const CString file = program->Path + L"BRACKET.PRG";
  struct Case {
    int page, output;
    CString expected;
  };
  const Case cases[] = {
      {3, 1, L"Page 3 of " + file},                                           // a printed page
      {3, 0, L"Page 1 of " + file},                                           // the screen
      {3, 2, L"Page ~{~\\field ~{~\\*~\\fldinst PAGE~}~} of " + file},        // an RTF page field
  };
  for (const auto& c : cases) EXPECT_EQ(edit->ExpandLine(lines[0], nullptr, c.page, c.output), c.expected);
  EXPECT_EQ(edit->ExpandLine(lines[1], nullptr, 1, 1), CString(L"#NOSUCH stays"));
  EXPECT_EQ(edit->ReadHeaderFile(L"missing.dat", &lines), 0);
}

TEST_F(EditWinPrintTest, BitmapPicturesAreCheckedAgainstTheFileBeforeReading) {
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(Path("good.bmp"), "BMP"));
  QFile good(Path("good.bmp"));
  ASSERT_TRUE(good.open(QIODevice::ReadOnly));
  const QByteArray bytes = good.readAll();
  // Bits said to start far beyond the end of the file, a short header, another type.
  QByteArray lying = bytes;
  lying[10] = '\xff';
  lying[11] = '\xff';
  lying[12] = '\xff';
  lying[13] = '\x7f';
  WriteFile("lying.bmp", lying);
  WriteFile("short.bmp", bytes.left(9));
  WriteFile("other.bmp", "GIF89a" + bytes.mid(6));
  WriteFile("cut.bmp", bytes.left(60));
  struct Case {
    const char* name;
    int loaded;
  };
  const Case cases[] = {{"good.bmp", 1}, {"lying.bmp", 0}, {"short.bmp", 0}, {"other.bmp", 0}, {"cut.bmp", 0}, {"none.bmp", 0}};
  for (const auto& c : cases) {
    int number = -1;
    EXPECT_EQ(edit->LoadBitmapPicture(CString(Path(c.name).toStdWString().c_str()), &number), c.loaded) << c.name;
    if (c.loaded) {
      EXPECT_GE(number, CEWFontSet::kFirstPicture);
      EXPECT_EQ(edit->Fonts().PictureWidth(number), 4);
    }
  }
}

TEST_F(EditWinPrintTest, RtfSwitchesFontsWithFAndReadsBack) {
  Add<CPoint>(L"PNT1", 1.0, 2.0, 3.0);
  Add<CHungry>();
  WriteFile("header.dat", "Inspection of #FILENAME\n");
  const QString path = Path("report.rtf");
  ASSERT_TRUE(edit->WriteRtf(CString(path.toStdWString().c_str())));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray rtf = f.readAll();
  EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\deff0"));
  EXPECT_TRUE(rtf.contains("\\f0 "));          // a font switch, not a style switch
  EXPECT_TRUE(rtf.contains("\\red255\\green255\\blue255;}"));  // white ends the colour table
  EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));
  EXPECT_TRUE(rtf.contains("{\\header \\f0\\cf0\\fs16 Inspection of "));  // the page header, keyword replaced
  // unrtf's plain text joins runs of blanks.
  const QString text = Run(QStringLiteral("unrtf"), {QStringLiteral("--text"), path});
  EXPECT_TRUE(text.contains(QStringLiteral("PNT1 =FEAT/POINT,CARTESIAN"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("THEO/<1.0000,2.0000,3.0000>"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("COMMENT/OPER,measure the part"))) << text.toStdString();
}

TEST_F(EditWinPrintTest, PdfPagesCarryTheHeaderAndKeepCommandsWhole) {
  for (int i = 0; i < 60; ++i) Add<CPoint>(L"PNT1", i, 2.0 * i, 0.5);
  WriteFile("header.dat", "Page #PAGE of #FILENAME\n");
  const QString path = Path("report.pdf");
  const int pages = edit->WritePdf(CString(path.toStdWString().c_str()));
  ASSERT_GE(pages, 2);
  const QString text = Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of"))) << text.left(400).toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Page 2 of")));
  // Every page starts with a command's first row, never with its THEO row.
  for (const QString& page : text.split(QLatin1Char('\f'), Qt::SkipEmptyParts)) {
    const QStringList rows = page.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (rows.size() < 2) continue;
    EXPECT_TRUE(rows[1].trimmed().startsWith(QStringLiteral("PNT1"))) << rows[1].toStdString();
  }
  // The first page rendered: coloured text on white.
  Run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                   QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                   path, Path("page")});
  QDir dir(folder.path());
  const QStringList shots = dir.entryList({QStringLiteral("page*.png")});
  ASSERT_FALSE(shots.isEmpty());
  const QImage shot(dir.filePath(shots.first()));
  ASSERT_FALSE(shot.isNull());
  int blue = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      if (c.blue() > 120 && c.red() < 100) ++blue;
    }
  EXPECT_GT(blue, 20);
  QFile::remove(QStringLiteral(VTX_TEST_OUTPUT_DIR "/edit_window_page.png"));
  QFile::copy(dir.filePath(shots.first()), QStringLiteral(VTX_TEST_OUTPUT_DIR "/edit_window_page.png"));
}

}  // namespace
}  // namespace editwin_tests
