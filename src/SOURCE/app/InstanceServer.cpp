#include "SOURCE/app/InstanceServer.h"

#include <QLocalServer>
#include <QLocalSocket>

#include "SOURCE/app/ApplicationServices.h"
#include "SOURCE/app/StartupLock.h"

namespace {
constexpr qint64 kMaxLine = 4096;
}  // namespace

std::string InstanceSocketPath() { return InstanceRuntimeFolder() + "/instance"; }

CInstanceServer::CInstanceServer() = default;

CInstanceServer::~CInstanceServer() = default;

bool CInstanceServer::Listen() {
  const QString path = QString::fromStdString(InstanceSocketPath());
  m_server = std::make_unique<QLocalServer>();
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!m_server->listen(path)) {
    // A socket left by an instance that ended abnormally: nobody answers on it.
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(200)) return false;
    QLocalServer::removeServer(path);
    if (!m_server->listen(path)) return false;
  }
  QObject::connect(m_server.get(), &QLocalServer::newConnection, [this] {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
      auto serve = [this, socket] {
        while (socket->canReadLine()) {
          const QByteArray line = socket->readLine(kMaxLine + 1).trimmed();
          if (line == "TITLE") {
            auto& app = ApplicationServices();
            const CString title = app.MainWindowTitle ? app.MainWindowTitle() : CString();
            socket->write(QByteArray::fromStdString(title.ToUtf8()) + "\n");
            socket->flush();
          } else if (line == "ACTIVATE") {
            if (ApplicationServices().ActivateMainWindow) ApplicationServices().ActivateMainWindow();
          } else if (line.startsWith("OPEN ")) {
            const CString path(line.mid(5).toStdString().c_str());
            if (ApplicationServices().OpenHandedOverFile && !path.IsEmpty()) ApplicationServices().OpenHandedOverFile(path);
          }
        }
        if (socket->bytesAvailable() > kMaxLine) socket->abort();
      };
      QObject::connect(socket, &QLocalSocket::readyRead, socket, serve);
      // What arrived before the other side closed is still served.
      QObject::connect(socket, &QLocalSocket::disconnected, socket, [socket, serve] {
        serve();
        socket->deleteLater();
      });
      serve();
    }
  });
  return true;
}
