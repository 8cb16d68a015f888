#pragma once
// The open part program: owner of the command list and of the state commands read
// through their owner pointer. This holds the part the command model needs; the
// program's windows, machines and files join it as they are built.
#include <memory>
#include <set>

#include "core/command/CommandIndex.h"
#include "core/program/UndoStack.h"
#include "platform/afx/WinTypes.h"

class CVTXcommand;

class CVTXpart_program {
 public:
  CVTXpart_program();
  ~CVTXpart_program();
  CVTXpart_program(const CVTXpart_program&) = delete;
  CVTXpart_program& operator=(const CVTXpart_program&) = delete;

  // ---- command list ----
  CVTXcommand* GetFirstCommand() const { return FirstCommand; }
  void SetFirstCommand(CVTXcommand* c) { FirstCommand = c; }
  CVTXcommand* GetCurrentCommand() const { return CurrentCommand; }
  void SetCurrentCommand(CVTXcommand* c) { CurrentCommand = c; }
  CVTXcommand* GetLastCommand() const;
  // Unlinks the command and deletes it (the edit window's removal route).
  int RemoveCommand(CVTXcommand* c);
  // Removes a start-block command together with its whole block.
  int RemoveCommandRecursively(CVTXcommand* c);
  // Deletes every command of the list.
  void DeleteAllCommands();

  CVTXcommand* GetDialogCommand() const { return DialogCommand; }
  void SetDialogCommand(CVTXcommand* c) { DialogCommand = c; }
  int GetCurrentArmNumber() const;
  CVTXcommand* GetArmCommand(int arm) const { return arm >= 1 && arm <= 4 ? ArmCommand[arm - 1] : nullptr; }
  void SetArmCommand(int arm, CVTXcommand* c) { if (arm >= 1 && arm <= 4) ArmCommand[arm - 1] = c; }

  // ---- list state ----
  CVTXcommand* FirstCommand = nullptr;    // owns the whole command list
  CVTXcommand* CurrentCommand = nullptr;  // edit cursor and insertion point; null: before the first
  int ModifiedFlag = 0;                   // the two list-changed flags
  int CommandsChanged = 0;
  int Closing = 0;                        // set while the program deletes its commands
  CVTXcommand* PendingCommand = nullptr;
  CVTXcommand* InsertRangeFirst = nullptr;  // commands inserted during an execution
  CVTXcommand* InsertRangeLast = nullptr;
  CVTXcommand* DialogCommand = nullptr;
  CVTXcommand* RecalcCommand = nullptr;
  CVTXcommand* ArmCommand[4] = {};

  // ---- identity ----
  int AutoUID = 1;             // off while commands are read from an archive
  ULONGLONG HighestUID = 0;    // the UID counter
  CCommandIndex UIDIndex{CCommandIndex::BY_UID};
  CCommandIndex AutomationIdIndex{CCommandIndex::BY_AUTOMATION_ID};
  CCommandIndex TextIndex{CCommandIndex::BY_TEXT};
  std::set<ULONGLONG> DeferredCommands;
  std::set<ULONGLONG> PendingTextUpdates;
  UINT HighestSequenceNumber = 0;  // the sequence counter
  int SchemaNumber;
  int SavingProgram = 0;   // writing the whole program file
  int LoadingProgram = 0;  // reading the whole program file
  int LastBundleStationIndex = 0;
  int ActiveStationIndex = 0;

  // ---- marking and undo ----
  DWORD MarkMode = 0;  // bit 30: by arm (low bits: arms); bit 31 alone: pass marking
  int LockMarkedSets = 0;
  int EWMarkDependMode = 1;
  int EWMarkChildMode = 0;
  CCommandIndex* PassSet = nullptr;  // owned by the outermost mark call of a pass
  CUndoStack UndoStack;
  CUndoStack RedoStack;

  // ---- arms ----
  int MultiArmMode = 0;
  int ActiveArmCount = 1;
  int CurrentLearnArm = 1;

  // ---- the current execute list, as far as the command model reads it ----
  int ExecuteMode = 0;     // 0 while learning
  int InsertionMode = 0;
  int PathMode = 0;
  int ExecutingArm = 1;
  CVTXcommand* ExecutingCommand = nullptr;
  CVTXcommand* NextCommandToExecute = nullptr;
  CVTXcommand* EndCommand = nullptr;

  // ---- options ----
  double ArrowMultiplier = 1.0;
  int RiruActuals = 0;

  // ---- open programs ----
  CVTXpart_program* NextProgram = nullptr;
  CVTXpart_program* PrevProgram = nullptr;
};

extern CVTXpart_program* global_part_program_start;
extern CVTXpart_program* global_part_program_end;
extern CVTXpart_program* global_part_program_active;

// The program-file schema of this build.
constexpr int global_VTXSCHEMA = 3091;
