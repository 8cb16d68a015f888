#pragma once
// The running instance's side of the single-instance rule: a local socket in the user's
// run-time folder (readable by the user only) on which a second start asks for the main
// window's title, asks the instance to come to the front and hands over files to open.
// One request per line: "TITLE", "ACTIVATE", "OPEN <path>"; lines are at most 4096
// bytes and a longer one ends the connection.
#include <memory>
#include <string>

#include "platform/afx/CString.h"

class QLocalServer;

struct CInstanceHandlers {
  // The main window's title. Empty: an empty title.
  CString (*Title)() = nullptr;
  // Restores and raises the main window. Empty: nothing.
  void (*Activate)() = nullptr;
  // Opens a file handed over by another start. Empty: the file is not opened.
  void (*OpenFile)(const CString& path) = nullptr;
};

class CInstanceServer {
 public:
  CInstanceServer();
  ~CInstanceServer();
  CInstanceServer(const CInstanceServer&) = delete;
  CInstanceServer& operator=(const CInstanceServer&) = delete;

  // Starts listening; false when the socket could not be made.
  bool Listen(const CInstanceHandlers& handlers);

 private:
  std::unique_ptr<QLocalServer> m_server;
  CInstanceHandlers m_handlers;
};

// The path of the instance socket of this user.
std::string InstanceSocketPath();
