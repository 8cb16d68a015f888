#pragma once
// What a subroutine call shows the copy of the subroutine start it runs: the argument
// expressions and values it passes, where the copied body lies and whether it came from
// another program file. The execution folder derives the call command from it.
#include <vector>

#include "core/command/command.h"
#include "core/values/RiruVar.h"

class CSubroutineCallBase : public CVTXcommand {
 public:
  using CVTXcommand::CVTXcommand;

  // Frees the other file's program that the body was copied from; with `keep` set the
  // copy stays in this program.
  virtual void ReleaseSubroutineSource(int keep) {}

  int PassedArgumentCount = 0;
  std::vector<CString> ArgumentExpressions;  // entry i-1: the text passed for argument i
  std::vector<CRiruVar> ArgumentValues;      // entry i-1: its value, evaluated before the call
  int SubroutineInThisProgram = 1;           // 0: the body came from another program file
  CVTXcommand* CopyFirst = nullptr;          // not owned: the copied body, first command
  CVTXcommand* CopyLast = nullptr;           // not owned: the command after the copied body
};
