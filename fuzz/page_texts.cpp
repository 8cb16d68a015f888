// The edit window's page-header files and bitmap pictures, read by name from the
// program's folder, with their keywords expanded; and find patterns in the classic
// syntax translated for the matcher.
#include <QGuiApplication>
#include <QRegularExpression>

#include <cstdlib>
#include <memory>
#include <vector>

#include "EDITORS/EditWin.h"
#include "EDITORS/SearchPattern.h"
#include "core/program/part_program.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ClearFolder();
  fuzz::WriteFile("header.dat", data, size);
  fuzz::WriteFile("pic.bmp", data, size);
  CVTXpart_program program;
  program.Path = CString::FromUtf8(fuzz::Folder());
  CEditWin edit(&program);
  std::vector<CString> lines;
  edit.ReadHeaderFile(L"header.dat", &lines);
  std::vector<std::pair<int, int>> pictures;
  for (const CString& l : lines)
    for (int output = 0; output < 3; ++output) edit.ExpandLine(l, &pictures, 2, output);
  int number = 0;
  edit.LoadBitmapPicture(fuzz::WPathOf("pic.bmp"), &number);
  QString out, error;
  const QString pattern = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(std::min<size_t>(size, 512)));
  if (TranslateSearchPattern(pattern, &out, &error)) (void)QRegularExpression(out).isValid();
  return 0;
}
