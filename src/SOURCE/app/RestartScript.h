#pragma once
// Starting the program again after this instance has ended, without a shell: a child
// process waits until this process is gone (and with it the single-instance lock and
// socket), then runs the program directly with its argument vector.
#include <string>
#include <vector>

// Forks a child that waits for this process to end, then runs `before` (when not empty)
// to its end and after it `program` with its arguments. False when no child could be
// made.
bool StartAfterExit(const std::vector<std::string>& before, const std::vector<std::string>& program);
// Splits a command line into arguments: blanks separate, double quotes group.
std::vector<std::string> SplitCommandLine(const std::string& line);
