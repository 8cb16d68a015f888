#include "platform/win/CMessageQueue.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>
#include <QTimerEvent>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/afx/SystemTime.h"
#include "platform/win/CHandleMap.h"
#include "platform/win/CWinThread.h"
#include "platform/win/CWnd.h"

namespace {

using Clock = std::chrono::steady_clock;

const QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

struct WindowTimer {
  HWND hWnd;
  UINT_PTR nID;
  UINT uElapse;          // ms
  TIMERPROC lpTimerFunc;  // null: WM_TIMER goes to the window
  int qtTimerId;
  Clock::time_point due;
};

}  // namespace

struct CMessageQueue::Impl {
  // Shared with posting threads.
  std::mutex lock;
  std::condition_variable posted;   // waited on only while no application exists
  std::deque<MSG> queue;
  bool quit = false;
  int quitCode = 0;
  QObject* bridge = nullptr;        // on the GUI thread; lives as long as the process

  // GUI thread only.
  std::vector<WindowTimer> timers;
  unsigned long dispatched = 0;     // messages delivered from the queue so far
  MSG lastDispatched{};

  QObject* Bridge();
  void Wake();
  bool TakeNext(MSG* pMsg, bool allowQuit);
  bool HasWaiting();
  void DispatchQueued(const MSG& msg);
  void OnWake();
  void OnQtTimer(int qtTimerId);
  void QueueTick(WindowTimer& timer, Clock::time_point now);
  bool QueueDueTimers();
  void DropQueued(HWND hWnd, UINT message, WPARAM wParam, bool anyMessage);
  WindowTimer* FindTimer(HWND hWnd, UINT_PTR nID);
};

namespace {

// Receives the wake-up events and the Qt timers on the GUI thread.
class CQueueBridge : public QObject {
 public:
  explicit CQueueBridge(CMessageQueue::Impl* queue) : m_queue(queue) {}

 protected:
  bool event(QEvent* e) override {
    if (e->type() == kWakeEvent) {
      m_queue->OnWake();
      return true;
    }
    return QObject::event(e);
  }
  void timerEvent(QTimerEvent* e) override { m_queue->OnQtTimer(e->timerId()); }

 private:
  CMessageQueue::Impl* m_queue;
};

MSG MakeMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return MSG{hWnd, message, wParam, lParam, GetTickCount(), POINT{0, 0}};
}

}  // namespace

QObject* CMessageQueue::Impl::Bridge() {
  int pending = 0;
  QObject* b = nullptr;
  {
    std::lock_guard<std::mutex> guard(lock);
    if (bridge == nullptr) {
      QCoreApplication* app = QCoreApplication::instance();
      if (app == nullptr) return nullptr;
      auto* created = new CQueueBridge(this);
      if (created->thread() != app->thread()) created->moveToThread(app->thread());
      bridge = created;
      pending = static_cast<int>(queue.size());
    }
    b = bridge;
  }
  for (int i = 0; i < pending; ++i) QCoreApplication::postEvent(b, new QEvent(kWakeEvent));
  return b;
}

void CMessageQueue::Impl::Wake() {
  posted.notify_all();
  if (QObject* b = Bridge()) QCoreApplication::postEvent(b, new QEvent(kWakeEvent));
}

bool CMessageQueue::Impl::TakeNext(MSG* pMsg, bool allowQuit) {
  for (int pass = 0; pass < 2; ++pass) {
    {
      std::lock_guard<std::mutex> guard(lock);
      if (!queue.empty()) {
        *pMsg = queue.front();
        queue.pop_front();
        return true;
      }
      if (allowQuit && quit) {
        quit = false;
        *pMsg = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0);
        return true;
      }
    }
    if (pass == 0 && !QueueDueTimers()) break;
  }
  return false;
}

bool CMessageQueue::Impl::HasWaiting() {
  std::lock_guard<std::mutex> guard(lock);
  return !queue.empty() || quit;
}

void CMessageQueue::Impl::DispatchQueued(const MSG& msg) {
  ++dispatched;
  lastDispatched = msg;
  CWinThread* thread = AfxGetThread();
  if (thread != nullptr) thread->m_msgCur = msg;
  if (msg.message == WM_KICKIDLE) return;
  MSG copy = msg;
  if (thread != nullptr && thread->PreTranslateMessage(&copy)) return;
  CMessageQueue::Instance().Dispatch(&copy);
}

void CMessageQueue::Impl::OnWake() {
  MSG msg;
  if (TakeNext(&msg, false)) DispatchQueued(msg);
}

void CMessageQueue::Impl::OnQtTimer(int qtTimerId) {
  auto it = std::find_if(timers.begin(), timers.end(), [&](const WindowTimer& t) { return t.qtTimerId == qtTimerId; });
  if (it == timers.end()) return;
  if (!CHandleMap::IsLive(it->hWnd)) {   // its window went away off the GUI thread
    if (bridge != nullptr) bridge->killTimer(qtTimerId);
    timers.erase(it);
    return;
  }
  // A tick that Peek queued early moved the due time on; Qt's own tick for the same
  // period must not queue a second one right after it.
  Clock::time_point now = Clock::now();
  if (now + std::chrono::milliseconds(it->uElapse / 2) >= it->due) QueueTick(*it, now);
}

void CMessageQueue::Impl::QueueTick(WindowTimer& timer, Clock::time_point now) {
  timer.due = now + std::chrono::milliseconds(timer.uElapse);
  {
    std::lock_guard<std::mutex> guard(lock);
    for (const MSG& m : queue)
      if (m.message == WM_TIMER && m.hwnd == timer.hWnd && m.wParam == timer.nID) return;
    queue.push_back(MakeMessage(timer.hWnd, WM_TIMER, timer.nID, reinterpret_cast<LPARAM>(timer.lpTimerFunc)));
  }
  Wake();
}

bool CMessageQueue::Impl::QueueDueTimers() {
  if (!CMessageQueue::IsGuiThread()) return false;
  Clock::time_point now = Clock::now();
  bool any = false;
  for (WindowTimer& t : timers) {
    if (t.due <= now) {
      QueueTick(t, now);
      any = true;
    }
  }
  return any;
}

void CMessageQueue::Impl::DropQueued(HWND hWnd, UINT message, WPARAM wParam, bool anyMessage) {
  std::lock_guard<std::mutex> guard(lock);
  queue.erase(std::remove_if(queue.begin(), queue.end(),
                             [&](const MSG& m) {
                               return m.hwnd == hWnd && (anyMessage || (m.message == message && m.wParam == wParam));
                             }),
              queue.end());
}

WindowTimer* CMessageQueue::Impl::FindTimer(HWND hWnd, UINT_PTR nID) {
  for (WindowTimer& t : timers)
    if (t.hWnd == hWnd && t.nID == nID) return &t;
  return nullptr;
}

// Never destroyed: posting threads and Qt may still reach it during shut-down.
CMessageQueue& CMessageQueue::Instance() {
  static CMessageQueue* instance = new CMessageQueue;
  return *instance;
}

CMessageQueue::CMessageQueue() : d(std::make_unique<Impl>()) {}
CMessageQueue::~CMessageQueue() = default;

bool CMessageQueue::IsGuiThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return app == nullptr || QThread::currentThread() == app->thread();
}

void CMessageQueue::AttachToApplication() { d->Bridge(); }

BOOL CMessageQueue::Post(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hWnd != nullptr && !CHandleMap::IsLive(hWnd)) return FALSE;
  {
    std::lock_guard<std::mutex> guard(d->lock);
    d->queue.push_back(MakeMessage(hWnd, message, wParam, lParam));
  }
  d->Wake();
  return TRUE;
}

void CMessageQueue::PostQuit(int nExitCode) {
  {
    std::lock_guard<std::mutex> guard(d->lock);
    d->quit = true;
    d->quitCode = nExitCode;
  }
  d->Wake();   // a pump waiting inside Qt returns to see it
  QCoreApplication::exit(nExitCode);
}

LRESULT CMessageQueue::Send(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto call = [=]() -> LRESULT {
    CWnd* pWnd = CHandleMap::Lookup(hWnd);
    return pWnd != nullptr ? AfxCallWndProc(pWnd, hWnd, message, wParam, lParam) : 0;
  };
  if (IsGuiThread()) return call();
  QObject* b = d->Bridge();
  if (b == nullptr) return 0;
  LRESULT result = 0;
  QMetaObject::invokeMethod(b, [&] { result = call(); }, Qt::BlockingQueuedConnection);
  return result;
}

BOOL CMessageQueue::Peek(MSG* pMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  if (pMsg == nullptr || !IsGuiThread()) return FALSE;
  bool anyMessage = wMsgFilterMin == 0 && wMsgFilterMax == 0;
  auto matches = [&](const MSG& m) {
    return (hWnd == nullptr || m.hwnd == hWnd) &&
           (anyMessage || (m.message >= wMsgFilterMin && m.message <= wMsgFilterMax));
  };
  for (int pass = 0; pass < 2; ++pass) {
    {
      std::lock_guard<std::mutex> guard(d->lock);
      auto it = std::find_if(d->queue.begin(), d->queue.end(), matches);
      if (it != d->queue.end()) {
        *pMsg = *it;
        if (wRemoveMsg & PM_REMOVE) d->queue.erase(it);
        return TRUE;
      }
      if (d->quit) {   // the quit message passes every filter
        *pMsg = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(d->quitCode), 0);
        if (wRemoveMsg & PM_REMOVE) d->quit = false;
        return TRUE;
      }
    }
    if (pass == 0 && !d->QueueDueTimers()) break;
  }
  return FALSE;
}

BOOL CMessageQueue::PumpOne(MSG* pMsg) {
  if (!IsGuiThread()) {
    *pMsg = MakeMessage(nullptr, WM_NULL, 0, 0);
    return FALSE;
  }
  for (;;) {
    MSG msg;
    if (d->TakeNext(&msg, true)) {
      *pMsg = msg;
      if (msg.message == WM_QUIT) {
        if (CWinThread* thread = AfxGetThread()) thread->m_msgCur = msg;
        return FALSE;
      }
      d->DispatchQueued(msg);
      return TRUE;
    }
    if (QCoreApplication::instance() == nullptr) {
      // Nothing but another thread's post can end the wait.
      std::unique_lock<std::mutex> guard(d->lock);
      d->posted.wait(guard, [&] { return !d->queue.empty() || d->quit; });
      continue;
    }
    d->Bridge();
    unsigned long before = d->dispatched;
    // Deliver what Qt has pending (wake-ups deliver messages, timers queue ticks),
    // and only then wait for something new.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (d->dispatched == before && !d->HasWaiting())
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    if (d->dispatched != before) {
      *pMsg = d->lastDispatched;
      return TRUE;
    }
  }
}

LRESULT CMessageQueue::Dispatch(const MSG* pMsg) {
  if (pMsg == nullptr || pMsg->hwnd == nullptr || !IsGuiThread()) return 0;
  if (pMsg->message == WM_TIMER) {
    // The callback comes from the timer table, never from lParam: a posted WM_TIMER
    // could carry any number there.
    WindowTimer* timer = d->FindTimer(pMsg->hwnd, pMsg->wParam);
    if (timer != nullptr && timer->lpTimerFunc != nullptr) {
      timer->lpTimerFunc(pMsg->hwnd, WM_TIMER, pMsg->wParam, GetTickCount());
      return 0;
    }
  }
  CWnd* pWnd = CHandleMap::Lookup(pMsg->hwnd);
  if (pWnd == nullptr) return 0;
  return AfxCallWndProc(pWnd, pMsg->hwnd, pMsg->message, pMsg->wParam, pMsg->lParam);
}

UINT_PTR CMessageQueue::SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
  if (!IsGuiThread() || !CHandleMap::IsLive(hWnd)) return 0;
  QObject* b = d->Bridge();
  if (b == nullptr) return 0;
  uElapse = std::clamp<UINT>(uElapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  int qtTimerId = b->startTimer(static_cast<int>(uElapse));
  if (qtTimerId == 0) return 0;
  Clock::time_point due = Clock::now() + std::chrono::milliseconds(uElapse);
  if (WindowTimer* old = d->FindTimer(hWnd, nIDEvent)) {
    b->killTimer(old->qtTimerId);
    d->DropQueued(hWnd, WM_TIMER, nIDEvent, false);
    *old = WindowTimer{hWnd, nIDEvent, uElapse, lpTimerFunc, qtTimerId, due};
  } else {
    d->timers.push_back(WindowTimer{hWnd, nIDEvent, uElapse, lpTimerFunc, qtTimerId, due});
  }
  return nIDEvent != 0 ? nIDEvent : 1;
}

BOOL CMessageQueue::KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
  if (!IsGuiThread()) return FALSE;
  WindowTimer* timer = d->FindTimer(hWnd, uIDEvent);
  if (timer == nullptr) return FALSE;
  if (QObject* b = d->Bridge()) b->killTimer(timer->qtTimerId);
  d->timers.erase(d->timers.begin() + (timer - d->timers.data()));
  // A tick already queued is not delivered after the timer was killed.
  d->DropQueued(hWnd, WM_TIMER, uIDEvent, false);
  return TRUE;
}

void CMessageQueue::ForgetWindow(HWND hWnd) {
  if (IsGuiThread()) {
    QObject* b = d->Bridge();
    for (const WindowTimer& t : d->timers)
      if (t.hWnd == hWnd && b != nullptr) b->killTimer(t.qtTimerId);
    std::erase_if(d->timers, [&](const WindowTimer& t) { return t.hWnd == hWnd; });
  }
  d->DropQueued(hWnd, 0, 0, true);
}
