#pragma once
// The running instance's side of the single-instance rule: a local socket in the user's
// run-time folder (readable by the user only) on which a second start asks for the main
// window's title, asks the instance to come to the front and hands over files to open.
// One request per line: "TITLE", "ACTIVATE", "OPEN <path>"; lines are at most 4096
// bytes and a longer one ends the connection. The requests are answered by the main
// window's entries of ApplicationServices().
#include <memory>
#include <string>

#include "platform/afx/CString.h"

class QLocalServer;

class CInstanceServer {
 public:
  CInstanceServer();
  ~CInstanceServer();
  CInstanceServer(const CInstanceServer&) = delete;
  CInstanceServer& operator=(const CInstanceServer&) = delete;

  // Starts listening; false when the socket could not be made.
  bool Listen();

 private:
  std::unique_ptr<QLocalServer> m_server;
};

// The path of the instance socket of this user.
std::string InstanceSocketPath();
