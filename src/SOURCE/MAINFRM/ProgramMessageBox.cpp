#include "SOURCE/MAINFRM/ProgramMessageBox.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

#include "core/helpers/MessageBox.h"
#include "core/vocabulary/Vocabulary.h"

std::vector<std::pair<int, CString>> MessageBoxButtons(UINT type) {
  switch (type & 0xF) {
    case MB_OKCANCEL: return {{IDOK, S_MBB_OK}, {IDCANCEL, S_MBB_CANCEL}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, S_MBB_ABORT}, {IDRETRY, S_MBB_RETRY}, {IDIGNORE, S_MBB_IGNORE}};
    case MB_YESNOCANCEL: return {{IDYES, S_MBB_YES}, {IDNO, S_MBB_NO}, {IDCANCEL, S_MBB_CANCEL}};
    case MB_YESNO: return {{IDYES, S_MBB_YES}, {IDNO, S_MBB_NO}};
    case MB_RETRYCANCEL: return {{IDRETRY, S_MBB_RETRY}, {IDCANCEL, S_MBB_CANCEL}};
    default: return {{IDOK, S_MBB_OK}};
  }
}

int MessageBoxAnswer(int button, bool ticked, UINT type) {
  if (!ticked) return button;
  if (type & MB_DONT_ASK_AGAIN) return button | static_cast<int>(MB_DONT_ASK_AGAIN);
  if (type & MB_DONT_TELL_AGAIN) return button | static_cast<int>(MB_DONT_TELL_AGAIN);
  return button;
}

int ShowProgramMessageBox(QWidget* parent, const CString& text, const CString& caption, UINT type) {
  QMessageBox box(parent);
  box.setText(QString::fromWCharArray(text.GetString()));
  box.setWindowTitle(QString::fromWCharArray(caption.GetString()));
  switch (type & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  const auto buttons = MessageBoxButtons(type);
  std::vector<std::pair<QPushButton*, int>> made;
  for (const auto& [answer, word] : buttons) {
    QPushButton* b = box.addButton(QString::fromWCharArray(word.GetString()), QMessageBox::ActionRole);
    made.emplace_back(b, answer);
  }
  const size_t defaultIndex = (type & 0xF00) >> 8;
  if (defaultIndex < made.size()) box.setDefaultButton(made[defaultIndex].first);
  QCheckBox* check = nullptr;
  if (type & (MB_DONT_ASK_AGAIN | MB_DONT_TELL_AGAIN)) {
    const CString& label = (type & MB_DONT_ASK_AGAIN) ? S_MBB_DONOTASKAGAIN : S_MBB_DONOTTELLAGAIN;
    check = new QCheckBox(QString::fromWCharArray(label.GetString()));
    box.setCheckBox(check);
  }
  box.exec();
  int answer = IDCANCEL;
  for (const auto& [b, id] : made)
    if (box.clickedButton() == b) answer = id;
  // Closed without a button: Cancel where the box has one, else its only answer.
  if (!box.clickedButton()) {
    answer = made.size() == 1 ? made[0].second : IDCANCEL;
    bool hasCancel = false;
    for (const auto& [b, id] : made) hasCancel = hasCancel || id == IDCANCEL;
    if (made.size() > 1 && !hasCancel) answer = made.back().second;
  }
  return MessageBoxAnswer(answer, check && check->isChecked(), type);
}
