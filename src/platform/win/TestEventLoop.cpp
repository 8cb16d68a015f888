#include "platform/win/TestEventLoop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include "platform/win/CMessageQueue.h"

void EnsureEventLoopApplication() {
  if (QCoreApplication::instance() == nullptr) {
    static int argc = 1;
    static char name[] = "vtx_test";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);   // kept until the process ends
  }
  CMessageQueue::Instance().AttachToApplication();
}

bool RunEventLoopUntil(const std::function<bool()>& cond, int timeoutMs) {
  EnsureEventLoopApplication();
  QDeadlineTimer deadline(timeoutMs);
  QTimer tick;   // wakes the wait now and then to look at the condition again
  tick.start(5);
  while (!cond()) {
    if (deadline.hasExpired()) return cond();
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

void RunEventLoopFor(int ms) {
  RunEventLoopUntil([] { return false; }, ms);
}
