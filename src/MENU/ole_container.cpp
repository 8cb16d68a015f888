#include "MENU/ole_container.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <fstream>

#include "MENU/ContainerItem.h"
#include "MENU/VeltrixlDoc.h"
#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/search_UID.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/EditWindowServices.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/afx/CArchive.h"

namespace {

const bool registered = RegisterCommandClass<CVTXole_container>(725);

// The question before an object is handed to the desktop's program.
constexpr UINT kOpenObjectQuestion = 1579;

bool OpenWithDesktop(const CString& path) {
  return QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromStdString(path.ToUtf8())});
}

// A private folder of this run for the copies of opened objects.
QString CopyFolder() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
  const QString folder = base + QStringLiteral("/vtx-objects-%1").arg(QCoreApplication::applicationPid());
  QDir().mkpath(folder);
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return folder;
}

// The object's name without any folder part, never empty or a dot name.
QString SafeName(const CString& name) {
  QString file = QString::fromStdString(name.ToUtf8());
  file = file.mid(std::max(file.lastIndexOf('/'), file.lastIndexOf('\\')) + 1);
  if (file.isEmpty() || file.startsWith('.')) file.prepend(QStringLiteral("object"));
  return file;
}

}  // namespace

ObjectOpener& ContainerObjectOpener() {
  static ObjectOpener opener = &OpenWithDesktop;
  return opener;
}

CVTXole_container::CVTXole_container(CVTXpart_program* program, CBitVector flags) : CVTXcommand(program, flags) {}

CVTXole_container::~CVTXole_container() {
  if (m_item) m_item->Owner = nullptr;
  m_item.reset();
  OpenFlag = 0;
  SelectedFlag = 0;
}

void CVTXole_container::SetItem(std::unique_ptr<CContainerItem> item) {
  if (m_item) m_item->Owner = nullptr;
  m_item = std::move(item);
  if (m_item) m_item->Owner = this;
}

CString CVTXole_container::TypeDescription() { return S_TV_EXTERNAL_OBJECT; }

RECT CVTXole_container::GetItemRect() const { return m_item ? m_item->GetObjectRect() : RECT{0, 0, 0, 0}; }

void CVTXole_container::Serialize(CArchive& ar) {
  CVTXcommand::Serialize(ar);
  CVTXpart_program* p = GetOwner();
  const int schema = GetPRGSchema(p);
  if (ar.IsLoading()) {
    // A program read without a window gets its document here.
    CVeltrixlDoc* doc = CVeltrixlDoc::ForProgram(p);
    auto item = std::make_unique<CContainerItem>(doc);
    item->Serialize(ar, schema);
    item->EditWindow = p ? p->EditWindow : nullptr;
    SetItem(std::move(item));
    PrintFlag = 0;
    if (schema >= 312) {
      LONG print = 0;
      ar >> print;
      PrintFlag = print ? 1 : 0;
    }
    return;
  }
  if (m_item) {
    m_item->Serialize(ar, schema);
  } else {
    CContainerItem empty(nullptr);
    empty.Serialize(ar, schema);
  }
  ar << static_cast<LONG>(PrintFlag);
}

void CVTXole_container::markprivate(int) {
  const bool marked = bit(MARKED) != 0;
  if (!marked && !PrintFlag) sbit(MARKED, 1);
  else if (marked && !PrintFlag) PrintFlag = 1;
  else if (marked && PrintFlag) sbit(MARKED, 0);
  else PrintFlag = 0;
  QueueCommandTextUpdate(this);
}

bool CVTXole_container::OpenItem() {
  if (!m_item || m_item->Data.empty()) return false;
  CVTXpart_program* p = GetOwner();
  CString question;
  question.Format(AfxLoadString(kOpenObjectQuestion).GetString(), m_item->FileName.GetString());
  if (VTXMessageBox(p, question, S_TV_EXTERNAL_OBJECT, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, nullptr, 0,
                    IDNO) != IDYES)
    return false;
  const QString path = CopyFolder() + '/' + SafeName(m_item->FileName);
  {
    std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(m_item->Data.data()), static_cast<std::streamsize>(m_item->Data.size()));
    if (!out) return false;
  }
  if (!ContainerObjectOpener()(CString::FromUtf8(path.toStdString()))) return false;
  OpenFlag = 1;
  return true;
}

int CVTXole_container::create_dialog(CDialog*&) {
  CVTXpart_program* p = GetOwner();
  if (p && p->GetEditViewState() != 0) return 0;  // the summary tree opens nothing
  OpenItem();
  return 0;
}

int CVTXole_container::executeprivate(int step, int) {
  if (!bit(MARKED) || !m_item || step != 0) return 0;
  RefreshCommandText(GetOwner(), this);
  OpenItem();
  return 0;
}

void CVTXole_container::create_text(int) {
  CVTXpart_program* p = GetOwner();
  if (!m_item || !p) return;
  if (!(p->CurrentDisplayState() & 0x1) && !PrintFlag) return;
  new_command(this);
  add_field(p, (S_TV_EXTERNAL_OBJECT + L" " + m_item->FileName).GetString(), 0, 0, nullptr, 0, 0);
  if (OpenFlag) m_item->UpdateFromServerExtent();
  get_field_rect(p, m_item->Rect.right - m_item->Rect.left, m_item->Rect.bottom - m_item->Rect.top,
                 GetMeasureCount(COUNT_OWN), 0);
  end_command(p);
}
