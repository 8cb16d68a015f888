// One instance per user: a second start brings the running instance to the front,
// hands it the files named on its command line and ends.
#include <QLocalSocket>

#include "SOURCE/app/ApplicationServices.h"
#include "SOURCE/app/CommandLineInfo.h"
#include "SOURCE/app/InstanceServer.h"
#include "SOURCE/app/StartupLock.h"
#include "SOURCE/app/VeltrixlApp.h"
#include "core/helpers/MessageBox.h"
#include "core/settings/Terminal.h"

namespace {

constexpr int kAutomationOverride = 0x20;

bool Send(QLocalSocket& socket, const std::string& line) {
  socket.write(QByteArray::fromStdString(line + "\n"));
  return socket.waitForBytesWritten(2000);
}

}  // namespace

bool CVeltrixlApp::FirstInstance() {
  m_pStartupLock->Take(300, 200);  // goes on without it after a minute
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(InstanceSocketPath()));
  if (!socket.waitForConnected(1000)) {
    m_pStartupLock->Release();
    return true;
  }
  if (NamedLockHeld("SettingsEditor")) {
    CString text = AfxLoadString(578);
    text.Replace(L"%1", L"Veltrix");
    text.Replace(L"%2", L"the Settings Editor");
    if (!text.IsEmpty()) VTXMessageBox(nullptr, text, MB_OK);
    m_pStartupLock->Release();
    return false;
  }
  const bool embedded = m_pCmdInfo && (m_pCmdInfo->m_bRunEmbedded || m_pCmdInfo->m_bRunAutomated);
  CString title;
  if (Send(socket, "TITLE") && socket.waitForReadyRead(2000)) {
    while (!socket.canReadLine() && socket.waitForReadyRead(500)) {
    }
    title = CString(socket.readLine(4097).trimmed().toStdString().c_str());
  }
  if (title == L"Automation Override") {
    CString line;
    line.Format(L"CVeltrixlApp::FirstInstance. global_automated.SetData %X\n", kAutomationOverride);
    debug.PutString(line);
    global_automated |= kAutomationOverride;
    m_bOtherInstanceRunning = true;
    line.Format(L"CGlobalAutomationInfo::SetFlag: Flag = %X; m_iAutomated =%X\n", kAutomationOverride, global_automated);
    debug.PutString(line);
    m_pStartupLock->Release();
    return true;
  }
  if (!embedded && !global_automated) Send(socket, "ACTIVATE");
  if (m_pCmdInfo && m_pCmdInfo->m_nShellCommand == CVTXCommandLineInfo::FileOpen) {
    for (INT_PTR i = 0; i < global_CommandLineFiles.GetSize(); ++i) {
      std::string path = global_CommandLineFiles[i].ToUtf8();
      if (path.find('\n') != std::string::npos) continue;
      Send(socket, "OPEN " + path);
    }
  }
  global_CommandLineFiles.RemoveAll();
  socket.disconnectFromServer();
  m_pStartupLock->Release();
  return false;
}

bool CVeltrixlApp::ListenForOtherStarts() {
  if (!m_pInstanceServer) m_pInstanceServer = std::make_unique<CInstanceServer>();
  return m_pInstanceServer->Listen();
}
