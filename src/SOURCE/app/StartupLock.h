#pragma once
// The start-up lock: a lock file in the user's run-time folder that serialises the
// search for a running instance between programs that start at the same moment.
#include <string>

class CStartupLock {
 public:
  CStartupLock() = default;
  ~CStartupLock() { Release(); }
  CStartupLock(const CStartupLock&) = delete;
  CStartupLock& operator=(const CStartupLock&) = delete;

  // Tries every `periodMs` up to `tries` times; false when it was not taken.
  bool Take(int periodMs, int tries);
  void Release();
  bool Held() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
};

// The user's run-time folder of the program (created when missing): where the lock
// files and the instance socket live.
std::string InstanceRuntimeFolder();
// Whether another process holds the named lock (the settings editor's "SettingsEditor").
bool NamedLockHeld(const char* name);
