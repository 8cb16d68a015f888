#pragma once
// The link through which an outside inspection program (Mirdex) drives the machine:
// after "CH" it is in remote mode and sends short commands (two capital letters and
// their parameters) to move, turn the wrist or the table, measure a point, take a
// manual hit, read the position, set units and speeds, or ask the operator. Each is
// answered with "CS", the measured coordinates, or an error text beginning "EF".
// Every message ends with a carriage return and, when checksums are on, carries two
// hexadecimal digits of checksum before it.
//
// The link listens over TCP/IP when MirdexTCPIPPort names a port, else it talks over
// the serial port MirdexCommPort (9600 baud, 8 data bits, no parity, one stop bit).
// Over TCP/IP the link listens on the loopback address unless an address is set, and
// takes a connection only from the configured peer. A message longer than the line
// bound is dropped; with checksums on, a message whose checksum is wrong is answered
// as an error and nothing moves.
#include <memory>
#include <string>

#include "geometry/core/Point3.h"
#include "suite/SERX32/SERX32.h"
#include "platform/afx/CString.h"

class CVTXpart_program;

// What the link asks of the machine: the machine interface of arm 1 and the requests it
// queues into the program's current execute list.
class CMirdexMachine {
 public:
  virtual ~CMirdexMachine() = default;
  virtual int ExecuteMode() = 0;  // non-zero while the program executes
  virtual void DeleteRequests() = 0;
  virtual bool HasRequests() = 0;
  virtual void GoManual() = 0;  // manual mode, without a request
  virtual void StopProbe() = 0;
  virtual bool HasActiveTip() = 0;
  virtual bool HasWrist() = 0;
  virtual double ProbeRadius() = 0;  // of the active tip, when probe compensation is on; else 0
  // Each queues one request; false when it cannot be queued (no tip at those wrist
  // angles, for the wrist move).
  virtual bool QueueMoveAbsolute(const CPoint3& point) = 0;
  virtual bool QueueMeasurePoint(const CPoint3& target, const CPoint3& approach, double prehit, double check) = 0;
  virtual bool QueueWristMove(double a, double b) = 0;
  virtual bool QueueTableMove(double degrees) = 0;
  virtual bool QueueReadPosition() = 0;
  virtual bool QueueManualHit(const CString& prompt) = 0;
  virtual bool QueueGoManual() = 0;
  virtual int ToolSlots() = 0;  // of the active tool changer; -1 without one
  virtual double MoveSpeed() = 0;
  virtual double TouchSpeed() = 0;
  virtual void SetSpeeds(double move, double touch) = 0;
  virtual double UnitFactor() = 0;
  virtual void SetUnitFactor(double factor) = 0;
  // The operator's answer to a prompt; false when cancelled.
  virtual bool AskOperator(const CString& prompt, CString& answer) = 0;
  virtual void ShowStatus(const CString& text) = 0;
};

struct CMirdexServices {
  // The machine of a program's arm 1 as the link sees it (owned by the caller of the
  // link). Empty: null, and the link answers every command with an error and moves
  // nothing. Provided by: the machine interface.
  CMirdexMachine* (*MachineOf)(CVTXpart_program* program) = nullptr;
  // The operator's answer to the outside program's prompt; false when cancelled.
  // Empty: false (cancelled). Provided by: the program files.
  bool (*AskOperator)(CVTXpart_program* program, const CString& prompt, CString& answer) = nullptr;
};
CMirdexServices& MirdexServices();

class CMirdexLink {
 public:
  // The longest message taken; a longer one is dropped whole.
  static constexpr size_t MAX_MESSAGE = 256;
  static constexpr int MAX_SENT = 79;
  enum PendingReply : int { NONE = 0, WRIST = 1, MOVE = 2, TABLE = 3, MEASURE = 5, POSITION = 6, MANUAL_HIT = 7,
                            GO_MANUAL = 11 };

  explicit CMirdexLink(CVTXpart_program* program);
  ~CMirdexLink();
  CMirdexLink(const CMirdexLink&) = delete;
  CMirdexLink& operator=(const CMirdexLink&) = delete;

  // Listens for the outside program: on MirdexAddress (the loopback address when
  // empty) at MirdexTCPIPPort; without a TCP/IP port, opens the serial port
  // MirdexCommPort. False when neither can be opened.
  bool Open();
  void Close();
  // The port listened on (0 when closed).
  int ListeningPort() const;
  // Accepts the configured peer, reads what arrived and handles every complete
  // message; waits at most `timeoutMs` for something to happen. On the serial line
  // messages are read until the line is idle.
  void Poll(int timeoutMs);
  bool IsSerial() const { return m_serial != nullptr; }
  // How long the serial line may stay silent in the middle of a message (ms).
  int SerialTimeoutMs = 5000;

  // A message as it goes out: cut to 79 characters, the checksum when asked, a
  // carriage return.
  static std::string Frame(const CString& text, bool checksum);
  static unsigned Checksum(const std::string& text);
  // Takes the first complete message out of `buffer` (up to a carriage return, or up
  // to and including an ETX). A buffer past the bound without an end is emptied.
  static bool TakeMessage(std::string& buffer, std::string& message);

  // Frames and sends a text to the peer.
  void Send(const CString& text);
  // Handles one received message (without its carriage return).
  void Receive(const std::string& message);
  // A queued request completed: answers the peer as its pending reply asks.
  void RequestCompleted(const CPoint3* point, double a = 0, double b = 0);

  bool IsRemote() const { return m_remote; }
  int Pending() const { return m_pending; }
  // Ends remote mode once the request queue is empty; false when it must be tried
  // again later.
  bool EndRemoteMode();

  // Where sent text goes besides the socket (tests, the debug terminal).
  void (*Sent)(const std::string& framed) = nullptr;

 private:
  bool UseChecksum();
  bool OpenSerial();
  void ReadSerial();
  void Report(UINT messageId);
  void StartRemoteMode(CMirdexMachine* machine);
  void Dispatch(CMirdexMachine* machine, const CString& upper, const CString& received);
  void Cancel(CMirdexMachine* machine);

  CVTXpart_program* m_program;  // not owned
  COMMINFO* m_serial = nullptr;  // owned: the serial connection, when the link uses one
  int m_listen = -1;
  int m_connection = -1;
  std::string m_buffer;
  int m_checksum = -1;  // the setting, read on first use after opening
  bool m_remote = false;
  int m_pending = NONE;
  double m_savedUnit = 0.0, m_savedMove = 0.0, m_savedTouch = 0.0;
  CPoint3 m_lastMoveTo;
  double m_checkDistance = 0.0;
  bool m_degrees = true;
};
