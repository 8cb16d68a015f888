#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>

#include "platform/ui/CDialog.h"

// The system's font configuration keeps a cache for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

class Probe : public CDialog {
 public:
  Probe() : CDialog(L"Probe") {
    AddEdit(10, L"Path");
    AddCheckBox(11, L"Option");
    AddCheckListBox(12);
    AddButton(1, L"OK");
    AddButton(2, L"Cancel");
    AddButton(13, L"Other");
  }
  BOOL OnInitDialog() override {
    SetDlgItemText(10, L"/tmp/a");
    AddListItem(12, L"first", true, 7);
    return TRUE;
  }
  void OnCommand(int id) override { commands.push_back(id); }
  std::vector<int> commands;
};

}  // namespace

TEST(Dialog, ControlsByIdAndModalResult) {
  Probe dialog;
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(dialog.GetDlgItemText(10), CString(L"/tmp/a"));
    dialog.CheckDlgButton(11, 1);
    EXPECT_EQ(dialog.IsDlgButtonChecked(11), 1u);
    EXPECT_EQ(dialog.GetListCount(12), 1);
    EXPECT_TRUE(dialog.GetCheck(12, 0));
    EXPECT_EQ(dialog.GetItemData(12, 0), 7u);
    dialog.EnableDlgItem(13, FALSE);
    EXPECT_FALSE(dialog.IsDlgItemEnabled(13));
    dialog.OnOK();
  });
  EXPECT_EQ(dialog.DoModal(), 1);
}

#include <QImage>

#include "platform/ui/PicturePopup.h"

TEST(PicturePopup, ShowsAReadablePictureOnly) {
  EXPECT_FALSE(ShowPicturePopup(L"/nonexistent/picture.png"));
  EXPECT_FALSE(IsPicturePopupVisible());
  const QString file = QString::fromStdString(::testing::TempDir()) + "vtx_popup.png";
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::darkBlue);
  ASSERT_TRUE(image.save(file));
  EXPECT_TRUE(ShowPicturePopup(CString(file.toStdWString().c_str())));
  EXPECT_TRUE(IsPicturePopupVisible());
  ClosePicturePopup();
  EXPECT_FALSE(IsPicturePopupVisible());
}
