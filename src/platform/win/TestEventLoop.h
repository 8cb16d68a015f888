#pragma once

// For tests that need the event loop: the application object and a bounded run of
// the loop. Tests of widgets create their QApplication first; these then use it.

#include <functional>

// Creates a QCoreApplication when no application object exists. It is kept for the
// rest of the process, so that every test of an executable shares it.
void EnsureEventLoopApplication();

// Runs the GUI thread's event loop (queued messages, timers, Qt events) until cond()
// holds or timeoutMs ms have passed; returns cond() at the end.
bool RunEventLoopUntil(const std::function<bool()>& cond, int timeoutMs = 5000);

// Runs the event loop for ms ms.
void RunEventLoopFor(int ms);
