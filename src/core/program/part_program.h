#pragma once
// The open part program: owner of the command list, of the per-arm execution state,
// of the undo and redo stacks and of the state commands read through their owner
// pointer. It executes its commands tick by tick and writes and reads its program file.
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/command/BitVector.h"
#include "core/command/CommandIndex.h"
#include "core/helpers/MachineDrawing.h"
#include "core/program/FieldExpressionTableBase.h"
#include "core/program/ProgramOptions.h"
#include "core/program/UVRange.h"
#include "core/program/VisionTME.h"
#include "core/program/GraphicsDrawRequest.h"
#include "core/program/UndoStack.h"
#include "geometry/core/Point3.h"
#include "geometry/core/Transform.h"
#include "platform/afx/CObject.h"
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"
#include "platform/ole/OleTypes.h"
#include "suite/PLOTKIT/CGDispData.h"
#include "suite/PLOTKIT/CGDispView.h"

class CVTXcommand;
class CAutoFeature;
struct CUiChanges;
class CVTXtip_data;
class CVTXsearch_id;
class CModalSettingsBase;
class CBoundRiruVarTree;
class CMachineInterfaceBase;
class CMachineRequestBase;
class IStorage;
class IStream;
class CTime;
class CArchive;
class BundledStation;
class CCommandTextSink;
class PostOutFile;
class CProgramEventSink;
struct CProgramEventArgs;
struct CRiruImportTables;
class CReportWindow;
class CadReportingImageCache;
class IDispatch;
struct CMainFrameLists;

// DisplayState bit: a command dialog started an execution of its own commands.
constexpr DWORD DIALOG_EXECUTION = 0x100000;

// Default feature-ID prefix and counters of one kind of command.
struct IDsOfEachType {
  CString Prefix;
  int Next = 1;
  int Second = 0;
};

class CVTXpart_program {
 public:
  // fileName: the program's file name with or without folder (null stands for ".").
  // createdHidden: the program a Basic script builds for itself.
  explicit CVTXpart_program(const wchar_t* fileName = nullptr, BYTE createdHidden = 0);
  ~CVTXpart_program();
  CVTXpart_program(const CVTXpart_program&) = delete;
  CVTXpart_program& operator=(const CVTXpart_program&) = delete;

  // ---- command list ----
  CVTXcommand* GetFirstCommand() const { return FirstCommand; }
  void SetFirstCommand(CVTXcommand* c) { FirstCommand = c; }
  CVTXcommand* GetCurrentCommand() const { return CurrentCommand; }
  void SetCurrentCommand(CVTXcommand* c);
  // The end of the list walked from the current command (from the first without one).
  CVTXcommand* GetLastCommand() const;
  CVTXpart_program* GetMainProgram() const { return MainProgram; }
  // Unlinks the command and deletes it (the edit window's removal route).
  int RemoveCommand(CVTXcommand* c);
  // Removes a start-block command together with its whole block.
  int RemoveCommandRecursively(CVTXcommand* c);
  // Deletes every command of the list.
  void DeleteAllCommands();
  // Deletes the commands and the execution state derived from them, so that the
  // program is empty again (a failed open leaves it so).
  void ClearProgramState();

  CVTXcommand* GetDialogCommand() const { return DialogCommand; }
  void SetDialogCommand(CVTXcommand* c) { DialogCommand = c; }
  int GetCurrentArmNumber() const;
  CVTXcommand* GetArmCommand(int arm) const { return arm >= 1 && arm <= 4 ? ArmCommand[arm - 1] : nullptr; }
  void SetArmCommand(int arm, CVTXcommand* c) { if (arm >= 1 && arm <= 4) ArmCommand[arm - 1] = c; }

  // ---- RIRU output ----
  // Writes the program as a RIRU output file; 0 when the file cannot be opened.
  int ExportRiruFile(int executedOrder, const wchar_t* path, int lastInstanceOnly);
  bool IsRiruWritable(CVTXcommand* c) const;
  PostOutFile* RiruOutputFile = nullptr;  // the file while an export runs, not owned
  int ImportMode = 0;          // non-zero while a translator creates commands
  int LabelReferenceMode = 0;  // RIRU labels become feature references
  CRiruImportTables* RiruImport = nullptr;  // the translator's tables while it reads, not owned

  // ---- automation events ----
  void RegisterAutomationWrapper(CProgramEventSink* sink, int add);
  void FireEvent(int event, const CProgramEventArgs& args);
  void FireObjectAboutToExecute(CVTXcommand* c, int arm);
  void FireObjectExecuted(CVTXcommand* c, int arm);
  void FireAddObject(CVTXcommand* c);
  void FireStartExecution();
  void FireEndExecution(int code);
  // Stores a speed override of 0 to 100 percent; answers the override in force.
  int OverrideExecuteSpeed(double percent);
  std::vector<CProgramEventSink*> AutomationWrappers;  // not owned
  void FireExecuteDialogErrorMsg(const CString& text);
  void FireExecuteDialogStatusMsg(const CString& text);
  // The offset events pass the texts first and the values in reverse order.
  void FireWorkOffset(double a, double b, double c, double d, double e, double f, const CString& t1,
                      const CString& t2, const CString& t3);
  void FireToolOffset(double a, double b, const CString& t1, const CString& t2, const CString& t3);
  void FireWriteCncVar(int variable, double value);
  // A client may write the answer into *value.
  void FireReadCncVar(int variable, double* value);
  // Runs the main program and returns 1 once the run has ended.
  int ExecuteAndWait();
  void SetExecuteDialogVisible(int visible);
  // Posts the file-close command to the program's graphics window.
  void CloseProgram();
  // Sends the application's quit command with the automation flag set; 1.
  int PostQuit();
  // Stops the running arms and, when they were running, starts them again.
  void RestartArmsForSpeed(CModalSettingsBase* list);

  // Writes the program in another format; false when refused or without an exporter.
  bool Export(const CString& targetName, int exportCode);
  // The exporter code of a target file (by extension) or of the caller's code; 0 for none.
  static int ExportCodeFor(const CString& targetName, int exportCode);

  // ---- command references ----
  // Slots 0 to 35 of the program's pointers to commands; -1 for a UID no slot holds.
  int FindCommandReference(ULONGLONG uid) const;
  void ClearCommandReference(int slot);
  CVTXcommand* CommandInSlot(int slot) const;
  // A command is being destroyed: every pointer of the program to it is cleared.
  void ForgetCommand(CVTXcommand* c);

  // ---- search-ID proxies ----
  void InvalidateSearchIds();
  void ResetSearchIds() { InvalidateSearchIds(); }
  // Invalidates the proxies a command points to and clears its display ID.
  void InvalidateSearchIdsUsedBy(CVTXcommand* c);
  void ResetSearchIdsUsedByScript(CVTXcommand* script);
  void ReplacePointerInSearchIds(CVTXcommand* oldCommand, CVTXcommand* newCommand);
  // The idle sweep: examines one proxy (all: every proxy) and deletes it when unused.
  void SweepUnusedSearchIds(int all);

  // ---- skip marks ----
  void PropagateInputSkip(CVTXcommand* c);
  void ClearSkipMarks();
  int IsDeferredReporting() const;
  int IsUndoInProgress() const { return UndoStack.UndoInProgress; }
  int GetUndoStackFlag() const { return UndoStack.UndoInProgress; }
  // Adds a command's UID to ChangedCommands and marks the program modified and due for
  // an automatic save; 1. While the main list executes nothing is recorded and its
  // execute mode is returned.
  int NoteChangedCommand(CVTXcommand* c);

  // ---- per-arm state ----
  // Makes a list the current settings of an arm (arm 0 or less: the list's own arm) and
  // the active settings; `tag` identifies the caller in the trace.
  int SetCurrentSettings(CModalSettingsBase* list, int arm, int tag);
  // The same for the time being; the caller switches back. A null list with an arm
  // clears that arm's record.
  void SetTemporarySettings(CModalSettingsBase* list, int arm, int tag);
  // Switches the program to an arm: its execute list, or the learn settings.
  void SetActiveArm(int arm, int tag);
  // The same for the time being; answers the arm to hand back to switch back.
  int TemporarySetActiveArm(int arm, int tag);
  // Saves the main program's active settings on the settings stack of the innermost
  // execution context and makes `list` current; the token (0: the stack is full and
  // nothing was switched) gives them back through PopActiveSettings.
  int PushActiveSettings(CModalSettingsBase* list);
  // The same with an arm's settings (cached, else found in the execution stack); 0
  // when the arm has none.
  int PushArmSettings(int arm);
  // Makes the settings saved under the token current again and answers them; null
  // when nothing matches.
  CModalSettingsBase* PopActiveSettings(int token);
  CMachineInterfaceBase* GetCurrentMachineInterface() const;
  // The cached execute list of an arm; arm 1 is never set to null, and a list of
  // another arm is refused. `depth` identifies the caller in the trace.
  void SetCurrentSettingsForArm(int arm, CModalSettingsBase* list, int depth = 0);
  // For an arm outside 1 to 4 the active settings.
  CModalSettingsBase* GetCurrentSettingsForArm(int arm) const;
  // The cached list of an arm unless `force`, else the one found in the execution stack.
  CModalSettingsBase* GetArmSettings(int arm, int force) const;
  CModalSettingsBase* GetLearnSettings() const { return LearnSettings; }
  int SetCurrentLearnArm(int arm, int depth);
  int TemporarySetCurrentLearnArm(int arm, int depth);
  int SetUserSelectedLearnArm(int arm, int depth);
  int SetPreferredArm(int arm);
  int GetArmEnabled(int arm) const { return arm >= 1 && arm <= 4 ? ArmEnabled[arm - 1] : 0; }
  int SetArmEnabled(int arm, int on);
  int GetArmModeRequest(int arm) const;
  int SetArmModeRequest(int arm, int value);
  // Refuses an interface of a third program and arms outside 1 to 4.
  int SetMachineInterfaceForArm(int arm, CMachineInterfaceBase* mi);
  CMachineInterfaceBase* GetMachineInterface(int arm) const { return GetMachineInterfaceForArm(arm); }
  CVTXcommand* GetActiveTempCompForArm(int arm) const { return arm >= 1 && arm <= 4 ? ActiveTempCompForArm[arm - 1] : nullptr; }
  void SetActiveTempCompForArm(int arm, CVTXcommand* c) { if (arm >= 1 && arm <= 4) ActiveTempCompForArm[arm - 1] = c; }
  CVTXcommand* GetMeasuringFeatureForArm(int arm) const { return arm >= 1 && arm <= 4 ? MeasuringFeatureForArm[arm - 1] : nullptr; }
  int IsConnectedToSlave() const { return MainProgram->MultipleArms; }
  // Objects the probe code registers per arm; -1 when no entry is free.
  int RegisterArmObject(void* object, void* owner);
  void UnregisterArmObject(void* object);
  void* FindArmObjectFor(void* owner) const;
  int IsOwnerTakenByOtherArmObject(void* owner, void* object, int* index) const;
  // The block of the active range that holds a command: back and forward to the nearest
  // alignment or probe load, within the range's start and end.
  void GetEnclosingBlock(CVTXcommand* c, CVTXcommand*& first, CVTXcommand*& last) const;
  // Forgets a list that is being deleted wherever the program holds it.
  void ForgetSettings(CModalSettingsBase* list);
  // Clears EXECUTING and the arm's executed marks from a command up to the executing one.
  void ResetExecutionFrom(CVTXcommand* c);
  void SetMeasuringFeatureForArm(int arm, CVTXcommand* c);
  CMachineInterfaceBase* GetMachineInterfaceForArm(int arm) const;
  // Sets or restores a StateFlags bit on the execute lists of all arms.
  void SetExecuteListFlagOnAllArms(DWORD bits, int on, int remember);
  void RestoreExecuteListFlagOnAllArms(DWORD bits);
  // Copies the active list's state into the fields the command model reads.
  void SyncActiveState();

  // ---- execution ----
  void execute_program_loop();
  int AdvanceRequestQueue();
  int IsCommandDoneOnAllArms(bool withReporting);
  int CheckStepMode();
  int CommandNeedsToBeExecuted(CVTXcommand* c);
  bool ReportNextCommand(std::vector<CVTXcommand*>* collected);
  void FlushReportQueue(std::vector<CVTXcommand*>* collected) {}
  int AdvanceToNextCommand();
  void OutOfOrderExecution(CVTXcommand* c);
  int StartOutOfOrderExecution(CVTXcommand* c);
  void ReExecuteDependents(CVTXcommand* x);
  bool NoteExecutingFeature() { return false; }
  // Completes a request with the cancellation marker.
  static void CompleteCancelled(CMachineRequestBase* r);
  // Scale factor: 0 when unchanged or refused (a zero or non-finite factor); while a
  // recalculation runs the request is queued.
  int SetScaleFactor(double value, CVTXcommand* requester);
  int AddRecalculatePartProgramRequest(CVTXcommand* requester);
  CVTXcommand* RemoveRecalculatePartProgramRequest(double* scale);
  // Whether a hit (in the alignment's frame) lies within the out-of-order tolerance of
  // a feature's nominal geometry.
  int IsHitInToleranceOfFeature(CVTXcommand* feature, CVTXcommand* alignment, const CPoint3& hit, int anyCommand);
  // The candidate feature nearest to a hit in the block round `context` (the whole
  // program without one); null without candidates.
  CVTXcommand* FindNearestFeatureForHit(CVTXcommand* context, CVTXcommand* alignment, const CPoint3& hit,
                                        int anyCommand);

  // ---- stations ----
  int getActiveStationIndex() const { return ActiveStationIndex; }
  BundledStation* FindStation(int number) const;
  const CTransform* getTransformForStation(int number) const;
  int SetStationTransform(int number, const CTransform& t);
  int CommitStationTransform(int number);
  void CommitStationTransforms();
  // The change of a station since its transforms were last committed (identity, 0,
  // without such station).
  int GetStationDelta(int number, CTransform& out) const;
  void GetStationLabel(int number, CString& out) const;
  // A new station with the smallest free number; answers the number.
  int AddStation();
  bool EnsureFirstStation();
  int SetActiveStation(int number);
  void ResetStationMarkers();
  bool CheckStartStation();
  int DeleteStation(int index);

  // ---- program file ----
  // Writes the program file; 1 when written. `result` gets 1 or the answer to the
  // older-version question (6 Yes, 7 No, 2 Cancel).
  int Serialize(int& result, int clearAfterSave, int saveCadModel, int storeCurrentViewSet, CVTXcommand* viewSet);
  // Reads the program file into the program after its current command; 1 when read.
  int LoadFromFile(int withoutCadModel, int commandsOnly);
  int SaveProgram(int& result);
  int SaveProgramAs(const wchar_t* fileName, int schemaPreset);
  void AutoSave();
  int LoadProgram(const wchar_t* fileName);
  // Path + Name + "PRG".
  CString GetProgramFileName() const;
  // Sets Path and Name from a file name with or without folder.
  void SetPath(const wchar_t* fileName);
  // ---- options ----
  // Reads every option from the settings store with its default (construction).
  void ReadOptions();
  double GetOptionNumber(const wchar_t* key) const;
  CString GetOptionText(const wchar_t* key) const;
  int GetExecutionSpeed() const;
  int GetUnits() const { return MainProgram->Units; }
  int GetExecuteDialogVisible() const { return ExecuteDialogVisible; }
  double GetRiruImportVersion() const { return RiruImportVersion; }
  double GetRiruExportVersion() const { return RiruExportVersion; }
  int GetRiruExportMode() const { return RiruExportMode; }
  // Only 3.0, 4.0 and 5.0 are taken; other versions are ignored.
  void SetRiruImportVersion(double v);
  void SetRiruExportVersion(double v);
  // Only 0 to 2.
  void SetRiruExportMode(int mode);
  BYTE SetAnimatingProbe(BYTE on);

  // Auto-feature defaults: lengths in program units here, millimetres in the settings.
  void LoadDccDefaults();
  void SaveDccDefaults() const;
  double GetDccDefault(const wchar_t* key) const;

  // ---- names and storage ----
  CString GetPartName() const;
  CString GetRevisionNumber() const;
  CString GetSerialNumber() const;
  LONG GetStatsCount() const;
  // 0 and no change when the program has no header command first.
  int SetPartName(const CString& text);
  int SetRevisionNumber(const CString& text);
  int SetSerialNumber(const CString& text);
  int SetStatsCount(LONG count);
  // "A - B - C." with characters a file name cannot hold replaced by "_".
  static CString BuildNameFromTexts(const CString& a, const CString& b, const CString& c);
  // The name of the automatic-save copy of a program file.
  static CString GetAutoSaveFileName(const CString& path);
  // The schema at the start of a program file's "PARTPROG" stream; -1 when unreadable.
  static int GetProgramFileSchema(const wchar_t* path);
  bool IsProbeFileWarned(const CString& name) const;
  void AddWarnedProbeFile(const CString& name);
  void CopyWarnedProbeFiles(const CVTXpart_program& other) { WarnedProbeFiles = other.WarnedProbeFiles; }
  static int IsSchemaAbove525(int schema) { return schema > 525 ? 1 : 0; }
  // 0 on success, 1 on the first failure.
  static int CopyStorage(IStorage* source, IStorage* destination);
  int CopyProgramStorageTo(const wchar_t* path);
  static CString GetCustomReportName(const CString& reportPath);
  bool HasCustomReport(const CString& reportPath) const;
  // Destroys every element of the storage, sub-storages emptied first.
  static void ClearStorage(IStorage* storage);
  // Opens (with `create`, makes) the "CUSTOMREPORTS" storage, the report's sub-storage
  // and its "RawBytes" and "Date" streams in the main program's file or, when
  // `otherFile` is given, in that file; 1 when "RawBytes" is open. The caller releases
  // what was handed out (null where nothing opened).
  int OpenCustomReport(const CString& reportPath, int create, const wchar_t* otherFile, IStorage** reports,
                       IStorage** report, IStream** rawBytes, IStream** date);
  // The date the report was stored; 1 when it was read.
  int GetCustomReportDate(const CString& reportPath, CTime& date);

  // ---- windows and automation objects (part_program_names.cpp) ----
  LONG GetEditViewOption();
  void SetEditViewOption(LONG value);
  LONG GetEditViewState();
  void SetEditViewState(LONG value);
  // Stores where the edit window and the graphics frame stand in the placements below.
  void SaveWindowPlacements();
  void SelectLIV();
  void ActivateProgram();
  // New automation objects (one reference each); null when none can be made.
  IDispatch* GetApplicationDispatch();
  IDispatch* GetPartProgramsDispatch();
  IDispatch* GetCadWindowsDispatch();
  IDispatch* GetEditWindowDispatch();
  IDispatch* GetCommandsDispatch();
  IDispatch* GetToolsDispatch();
  IDispatch* GetMasterSlaveDialogDispatch();
  IDispatch* GetPartProgramSettingsDispatch();
  IDispatch* GetOldBasicDispatch();
  // The edit window's text as a new automation string (the caller frees it).
  BSTR GetEditWindowText();
  int IsEditWindowVisible();
  int IsVisible();
  void SetVisible(int on);
  // The analog-probe value of arms 1 to 4; 0 for any other arm.
  int IsProbeAnalog(int arm) const { return arm >= 1 && arm <= 4 ? AnalogProbeForArm[arm - 1] : 0; }
  int GetExecutionWasCancelled() const;
  // 1 and a new GUID; 0 when none could be made.
  static int CreateGuid(GUID* out);
  int AnalogProbeForArm[4] = {};
  // Placement of a window as kept with the program: the rectangle as texts (edit
  // window: left, top, right, bottom; graphics frame: left, top, width, height), the
  // show state and the minimised position (-1, -1 when unset).
  struct CStoredPlacement {
    CString Rect[4] = {L"0", L"0", L"0", L"0"};
    int ShowState = 0;
    POINT MinPosition = {-1, -1};
  };
  CStoredPlacement EditWindowPlacement;
  CStoredPlacement CadWindowPlacement;

  // The names of the program's subroutines, read from a program file's "SUBROUTINES"
  // stream without touching this program; 0 when the file has none.
  static int ReadSubroutineIndex(const wchar_t* fileName, std::vector<CString>& names, int& units);

  // ---- list state ----
  CVTXcommand* FirstCommand = nullptr;    // owns the whole command list
  CVTXcommand* CurrentCommand = nullptr;  // edit cursor and insertion point; null: before the first
  // The variables expressions see while nothing executes (made and freed by the
  // outermost evaluation), owned; and the switch that lets expressions evaluate while
  // the edit window rebuilds its text.
  CBoundRiruVarTree* TemporaryVariables = nullptr;
  int ForceEvaluation = 0;
  int QuietEvaluation = 0;  // 1: expression warnings are not shown
  // The expressions that drive command fields, owned; made by the expression language
  // on first use. Freed after the commands, whose destructors remove their entries.
  std::unique_ptr<class CFieldExpressionTableBase> FieldExpressions;
  // The edit-window timer that follows a move of the current command (1.5 s after the
  // last move the status window shows the commands the cursor rests on).
  static constexpr UINT_PTR kCurrentCommandTimer = 999999996;
  UINT_PTR CurrentCommandTimerId = 0;
  int DeletingCommands = 0;
  BYTE SuppressCurrentCommandUpdates = 0;
  BYTE SkipNextSetCurrentCommand = 0;
  int ModifiedFlag = 0;                   // the two list-changed flags
  int CommandsChanged = 0;
  int Closing = 0;                        // set while the program deletes its commands
  CVTXcommand* PendingCommand = nullptr;
  CVTXcommand* InsertRangeFirst = nullptr;  // commands inserted during an execution
  CVTXcommand* InsertRangeLast = nullptr;
  CVTXcommand* DialogCommand = nullptr;
  CVTXcommand* RecalcCommand = nullptr;
  CVTXcommand* ArmCommand[4] = {};
  IDsOfEachType IDsOfEachTypeRecords[33];

  // ---- identity, names and storage ----
  CVTXpart_program* MainProgram;  // always this program
  CString Name;                   // file name without folder and extension, ending in "."
  CString Path;                   // folder with a trailing separator
  CString MachineName;
  double InchFactor = 1.0;        // program units per inch
  int SchemaNumber;               // the schema every command's Serialize consults
  int FileSchema;                 // the schema the program was read from and is written in
  long long CreationTime = 0;     // seconds
  IStorage* Storage = nullptr;    // the open compound file, owned reference
  int IsSecondaryProgram = 0;
  BYTE CreatedHidden = 0;
  int MachineStateMarker = 0;
  CTransform ExecutionTransform;
  CTransform QuickFixTransform;
  CTransform QuickFixStartTransform;
  CPoint3 HandlePoints[4];
  int AutoUID = 1;             // off while commands are read from an archive
  ULONGLONG HighestUID = 0;    // the UID counter
  CCommandIndex UIDIndex{CCommandIndex::BY_UID};
  CCommandIndex AutomationIdIndex{CCommandIndex::BY_AUTOMATION_ID};
  CCommandIndex TextIndex{CCommandIndex::BY_TEXT};
  std::set<ULONGLONG> DeferredCommands;
  std::set<ULONGLONG> PendingTextUpdates;
  std::set<ULONGLONG> ChangedCommands;  // noted by undo and redo for the edit window
  UINT HighestSequenceNumber = 0;  // the sequence counter
  int LastBundleStationIndex = 0;
  int ActiveStationIndex = 0;

  // ---- program file ----
  int SavingProgram = 0;   // writing the whole program file
  int LoadingProgram = 0;  // reading the whole program file
  int LoadingCadModel = 0;
  int SavedFlag = 0;
  int AutoSavePending = 0;
  int AutoSaveInProgress = 0;
  int AutoSaveRunning = 0;
  int SaveAsSchemaChosen = 0;
  int SaveInOlderSchema = 0;
  int OlderSchemaQuestionAsked = 0;
  int DropFirstOptionProbe = 0;
  int EditCopyFlag = 0;
  std::vector<ULONGLONG> TrackedCommandUids;
  std::vector<CString> ReadTexts;
  CString HeaderText1, HeaderText2, HeaderText3;
  // The identity of the program file: made once (when the program is created, first
  // saved or read from a file that has none) and kept in the file from then on.
  GUID ProgramGuid{};
  int HasProgramGuid = 0;
  int Units = 0;  // 0 inch, 1 millimetre
  CString LastFileError;  // the reason of the last reported program-file error
  int ReadingStopped = 0;  // the last read stopped at a command record that failed
  CVTXcommand* StartupViewSet = nullptr;  // owned; the view set read from the file
  CVTXcommand* OtherCommandReferences[36] = {};  // slots kept for other parts of the program
  std::vector<BYTE> ProgramData;  // the program data block, kept as read
  int SaveArm1CommandsOnly = 0;
  int SaveArm2CommandsOnly = 0;
  int MainFrameExists = 1;
  std::vector<CString> WarnedProbeFiles;

  // ---- marking and undo ----
  DWORD MarkMode = 0;  // bit 30: by arm (low bits: arms); bit 31 alone: pass marking
  int LockMarkedSets = 0;
  int EWMarkDependMode = 1;
  int EWMarkChildMode = 0;
  CCommandIndex* PassSet = nullptr;  // owned by the outermost mark call of a pass
  CUndoStack UndoStack{this, L"Undo"};
  CUndoStack RedoStack{this, L"Redo"};

  // ---- jump set-up (global helpers) ----
  // Set while a full reset found no command that can branch: the run goes straight
  // from the first command to the last.
  int StraightRun = 0;
  // ---- end of jump set-up ----

  // ---- auto trigger (global helpers) ----
  CPoint3 AutoTriggerPoint;              // reference point of the radius mode, program units
  double LastAutoFeatureZoneDepth = 0.0; // item 21 of the auto feature whose parameters were taken over last
  // ---- end of auto trigger ----

  // ---- machine selection (global helpers) ----
  // The readout and the probe animation follow the live image only while it is 0.
  int GetVisionMode() const { return VisionMode; }
  int VisionMode = 0;
  // Set by a change of current settings; a settings guard restores only while it is 0.
  int SettingsChangedWord = 0;
  // ---- end of machine selection ----

  // ---- new-program defaults ----
  int Online = 0;          // the machine is online
  double FlyRadius = 3.0;  // fly-mode radius, millimetres
  // ---- end of new-program defaults ----

  // ---- arms ----
  int MultiArmMode = 0;
  int ActiveArmCount = 1;
  int CurrentLearnArm = 1;
  int UserSelectedLearnArm = 1;
  int PreferredArm = 1;
  int ArmModeRequest[4] = {};
  BYTE ArmEnabled[4] = {1, 0, 0, 0};
  int MultipleArms = 0;  // a second arm is set up
  CVTXcommand* ActiveTempCompForArm[4] = {};
  CVTXcommand* MeasuringFeatureForArm[4] = {};
  CMachineInterfaceBase* MachineInterfaceForArm[4] = {};  // not owned
  CModalSettingsBase* CurrentSettingsForArm[4] = {};      // not owned: the execution stack owns them
  CModalSettingsBase* ActiveSettings = nullptr;           // the settings commands use now
  CModalSettingsBase* LearnSettings = nullptr;            // owned
  int StopAtMarkedCommand[4] = {};
  void* ArmObjects[4] = {};       // not owned: the probe code's
  void* ArmObjectOwners[4] = {};
  int ArmObjectCount = 0;
  DWORD SavedListFlags[4] = {};
  UINT TimerCounter = 1;

  // ---- the active execute list as the command model reads it (kept by SyncActiveState) ----
  int ExecuteMode = 0;     // 0 while learning
  int InsertionMode = 0;
  int PathMode = 0;
  int ExecutingArm = 1;
  CVTXcommand* ExecutingCommand = nullptr;
  CVTXcommand* NextCommandToExecute = nullptr;
  CVTXcommand* EndCommand = nullptr;

  // ---- execution ----
  int IppConnected = 0;
  int IppRunning = 0;
  int BundleAlignmentActive = 0;
  int AutoScaleView = 0;
  DWORD DisplayState = 1;
  DWORD SetupOptions = 3;
  DWORD SetupOptions2 = 0;
  int ExecutionWasCancelled = 0;
  std::vector<ULONGLONG> ExecutedCommandUids;
  int InspectionPlanImport = 0;
  CVTXcommand* StepCommand = nullptr;
  CVTXcommand* StepFromCommand = nullptr;
  CVTXcommand* StepToCommand = nullptr;
  double ToleranceForExecutingOutOfOrderInMM = 10.0;
  CVTXcommand* CurrentRecalculationRequest = nullptr;
  std::list<CVTXcommand*> RecalculationRequests;
  std::list<double> RecalculationScales;
  std::vector<std::unique_ptr<BundledStation>> Stations;  // owned, sorted by number
  // The fixtures placed in the program: each a component tree of the probes area (its
  // own archive form), with its placement and whether it is fixed; one linked flag for
  // all. The program file keeps them in its settings block.
  struct Fixture {
    std::unique_ptr<CObject> Component;  // owned
    CTransform Placement;
    DWORD Fixed = 0;
  };
  std::vector<Fixture> Fixtures;
  DWORD FixturesLinked = 0;
  double ScaleFactor = 1.0;
  double PreviousScaleFactor = 1.0;
  int ScaleFactorEnabled = 1;
  BYTE RecalculationBusy = 0;
  int ReExecutingDependents = 0;
  int SequenceCounter = 0;
  int EditTextDuringExecution = 0;
  // ---- command text ----
  CCommandTextSink* EditWindow = nullptr;     // not owned: the edit window enters itself
  CCommandTextSink* TextGenerator = nullptr;  // not owned: the report window's generator
  int TextToGenerator = 0;
  int SuppressTextUpdates = 0;
  int PendingTextUpdateCount = 0;
  // ---- messages to the operator ----
  int MessageBoxNesting = 0;           // message boxes open over this program
  int QuietOperation = 0;              // set while an operation runs without questions
  BYTE MessageSuppression = 0;         // while set, feature math errors are not reported
  unsigned short ChangeConfirmationWord = 0;  // masks 2, 0x10, 0x20: answers kept during one edit
  int RemoveDependents = 0;    // a learned feature goes with the commands that use it, unasked
  int ConfirmRemoval = 0;      // removing an unused learned feature is asked first
  int SoundOptions = 0;        // bit 4: driver messages sound the warning beep
  DWORD ProgramFlags = 0;      // 0x10000: lines are fitted in two dimensions
  int ArmContactFlag[4] = {};  // per arm: the contact flag that the probe kind takes into account
  DWORD GeneratorDisplayState = 0;  // the copy of DisplayState in force while redirected
  DWORD CurrentDisplayState() const { return TextToGenerator ? GeneratorDisplayState : DisplayState; }

  // ---- search-ID proxies (owned) ----
  CVTXsearch_id* FirstSearchId = nullptr;
  CVTXsearch_id* LastSearchId = nullptr;
  int SearchIdCount = 0;
  CVTXsearch_id* SearchIdSweepCursor = nullptr;
  int SearchIdCountAtSweep = 0;

  CUVRange UVRange;
  CVisionTME VisionTME{this};
  // The graphics display data asks through this whether a command is marked (kind 3).
  static int DisplayTextCallBack(CVTXcommand* command, int kind);

  // ---- options ----
  std::map<CString, COptionValue> Options;  // by key name
  std::map<CString, double> DccDefaults;     // by key name
  CBitVector DccFlagword;
  double ArrowMultiplier = 1.0;
  int AutoLabelPosition = 0;
  BYTE AnimatingProbe = 0;
  int ExecuteDialogVisible = 1;
  double ExecutionSpeed = 0.0;
  double RiruImportVersion = 4.0;
  double RiruExportVersion = 4.0;
  int RiruExportMode = 1;
  DWORD SetupOptions3 = 0;
  int DimensionColorNumZones = 12;
  DWORD DimensionColors[12] = {0x00FFFF, 0x646400, 0x64C800, 0x32FF32, 0x64FF64, 0x96FF96,
                               0xC8C896, 0xC89696, 0xC86496, 0xC83296, 0x0000FF, 0xFF0000};
  int WindowLayoutValues[10] = {0, 1700, 188, 388, 200, 0, 0, 0, 384, 288};
  int RiruActuals = 0;

  // ---- copy pattern (set by the pattern dialog, read by the offset alignment) ----
  CPoint3 PatternOffset{0.0, 0.0, 0.0};  // program units, from one copy to the next
  double PatternAngle = 0.0;             // degrees, from one copy to the next
  int PatternCount = 1;
  int PatternMode = 0;                   // 0 offset and rotation; 1, 2, 3 mirror about X, Y, Z
  int PatternAccepted = 0;               // 1 once the dialog was closed with OK
  class CUtilPattDlg* PatternDialog = nullptr;  // the open modeless dialog, not owned

  // ---- offset alignment and alignment evaluation (kept by the alignments) ----
  // PatternAccepted above is the pattern's on switch. The two hidden START ALIGNMENT
  // objects of the repetition being shown: owned, outside the command list, without
  // an owner program, unique id or alignment id; null when no repetition is shown.
  std::unique_ptr<CVTXcommand> OffsetAlignment;
  std::unique_ptr<CVTXcommand> OffsetTransform;
  CTransform PatternBaseAlignment;  // the current alignment's CAD-to-part when they were built
  CTransform GraphicsTransform;     // places machine positions in the graphics
  CTransform StartupTransform;      // an alignment block without a recall starts from its inverse
  int CadEqualsPart = 0;            // alignment results keep CAD-to-part the identity
  int PartEqualsCad = 0;            // fold CAD-to-part into machine-to-part
  int UseRecordedAlignment = 0;     // map recorded commands through their recorded alignment
  int AlignmentListSelection = -1;  // the alignment list entry last selected (-1: none)
  int AlignmentIdChanged = 0;       // an alignment id was edited in the text
  CVTXcommand* EditedAlignment = nullptr;  // the alignment whose dialog is open, not owned
  int AlignmentDialogEvaluation = 0;       // the dialog evaluates while it is open
  // The item on each line of a new POINT INFO label (1 number, 2 position, 3 vector,
  // 4 deviation; anything else leaves the line empty).
  int PointInfoDefaultOrder[4] = {1, 2, 3, 4};
  // ---- end of offset alignment and alignment evaluation ----

  // ---- auto-feature kinds (part_program_autofeature.cpp) ----
  // Fills the list with one descriptor of each kind, in menu order; the count.
  int BuildAutoFeatureKinds(std::list<CAutoFeature*>& kinds);
  void ClearAutoFeatureKinds();
  // By toolbar id or command type, the first in list order; with onlyActive only
  // a kind that the active probe can measure.
  CAutoFeature* FindAutoFeatureKind(UINT toolbarId, bool onlyActive) const;
  CAutoFeature* FindAutoFeatureKindByType(int commandType, bool onlyActive) const;
  int GetKindProbeKinds(UINT toolbarId) const;
  bool IsAutoFeatureKindOffered(UINT toolbarId) const;
  // The upper-cased names of the kinds offered for the active probe, sorted, each
  // but the last followed by U+0001.
  void GetSortedKindNames(CString& names) const;
  // Rebuilds SortedKindTypes; the sorted index of the first kind of the command type,
  // or the number of entries when none has it.
  int BuildSortedKindList(int commandType);
  int GetSortedKindType(int index) const;
  bool CanUseAutoFeatureButton(UINT toolbarId) const;
  std::list<CAutoFeature*> AutoFeatureKinds;  // owned
  std::vector<int> SortedKindTypes;

  // ---- notices for the next idle moment (shown by the application's idle work) ----
  // Code that may not show a message box when it notices something sets these.
  int PendingMessage31144 = 0;
  int PendingMessage50618 = 0;
  int PendingWarning[4] = {};         // strings 636, 5725, 5726 and 5153
  CString PendingComposedWarning;     // replaces the four when not empty
  std::vector<CString> DimensionsWithoutFeatureId;
  int TipCheckRequested = 0;
  int ArmRequestState[4] = {};        // arms 2 to 4: 1 asks for command 8524, 2 asked

  // ---- deferred clean-up (part_program_cleanup.cpp) ----
  // Records that automation changed a field of a command; the command is told that
  // the field's group was left when the changes are flushed, once per field.
  void RecordFieldGroupChange(CVTXcommand* command, int fieldIndex);
  void FlushFieldGroupChanges();
  // Commands removed at the next idle moment (not while commands are being deleted).
  void AddDeferredDeletion(CVTXcommand* command);
  void ProcessDeferredDeletions();
  void AddConstructedSet(CVTXcommand* command);
  CVTXcommand* RemoveConstructedSet(CVTXcommand* command);  // null when absent
  // Lets each ATTACH command of another open program that attaches this one find its
  // program again; empties the entries.
  void ReleaseAttachingEntries();
  // Appends one property record to the storage's "DATA" stream; 1 without a stream.
  int AppendDataRecord(const CString& objectKey, const CString& propertyName, DWORD type, int integer, double value,
                       const CString& text, IStorage* storage);
  std::map<std::wstring, std::pair<CVTXcommand*, int>> PendingFieldGroupChanges;  // key "%p:%d"
  std::list<CVTXcommand*> ConstructedSets;                                      // not owned
  std::vector<std::pair<ULONGLONG, CVTXpart_program*>> AttachingEntries;        // ATTACH UID, its program
  CVTXcommand* DefaultVariableScope = nullptr;  // automation's variables without a list scope

  // ---- active tip (part_program_tip.cpp) ----
  // While an execute list runs the tips live in the lists; while learning, in the
  // arms' machine interfaces.
  CVTXtip_data* GetActiveTip() const;
  // callerTag only names the caller in the trace.
  CVTXtip_data* GetActiveTipForArm(int arm, int callerTag) const;
  // A tip of another arm than the current one is refused (0). allLevels: the outer
  // lists of the same arm take the tip too.
  int SetActiveTip(CVTXtip_data* tip, int allLevels);
  void SetActiveTipForArm(int arm, CVTXtip_data* tip);

  // ---- automation refresh (part_program_refresh.cpp) ----
  // Brings the views up to date after a script changed commands; level -1 redraws
  // everything.
  void RefreshPart(int level);
  // Rewrites the text of each changed command, smallest UID first, and empties
  // ChangedCommands; the current command stays.
  void ApplyAutomationChanges();
  void ForgetDeferredDeletion(ULONGLONG uid);
  // The edit window's display-mode command for what its frame shows.
  int EditWindowDisplayCommand(bool riruShown, bool summaryShown, bool hasLastExecutionReport) const;

  // ---- UI refresh (part_program_ui.cpp) ----
  // Refreshes the windows for the update flags (UiRefresh.h) and for what really
  // changed; while updates are held or one runs, the flags are only collected.
  void UpdateUI(int flags, int force);
  // Clears the executed-once marks of every command and the loop copies, for a new run.
  void ResetExecutionMarks();
  // The auto-feature command whose dialog is open; with search also the executing
  // marked auto feature of the main list.
  CVTXcommand* GetDialogAutoFeature(int search) const;
  int UiHoldCount = 0;
  BYTE UiUpdateRunning = 0;
  BYTE UiPendingForce = 0;
  int UiPendingFlags = 0;
  std::list<int> ProbeTypeHistory;    // the last two non-zero probe types, oldest first
  std::list<int> ModeHistory;         // the last MODE value
  std::list<int> ExecuteModeHistory;  // the last execute mode
  int PreviousProbeType = 0;
  int PreviousMode = 0;
  int PreviousExecuteMode = 0;

  // ---- picture capture ----
  int AnalysisSizeChoice = 0;  // the analysis-window size dialog: radio choice
  int AnalysisSizeCheck = 0;   // and its check box
  CString ImportCommandText;   // RIRU input: the line of command text being read
  // The files the FILE commands opened, by file-pointer name; closed at the end of a
  // run and with the program.
  std::shared_ptr<class CVTXFilePointerTable> FilePointers;

  // ---- execution layout of the editor (part_program_execute_layout.cpp) ----
  // An execute list of mode 1 starts from the editor: the report windows are prepared
  // and the operator's execution layout is loaded (not in step mode, not with the
  // layout kept, not for a dialog's own execution).
  void StartExecuteInEditor();
  // The execution ended (endMode 2: cancelled): the layout is saved and left.
  void EndExecuteInEditor(int endMode);
  int ExecutionWindowsShown = 0;  // from the start to the end of an execution in the editor
  DWORD LayoutOptions = 0;        // KEEP_LAYOUT_DURING_EXECUTION

  // ---- report window (part_program_report_window.cpp) ----
  // Opens the report window from the report template (a missing template file is
  // looked for by its name in the user's default reporting folder); always 1.
  int OpenReportWindow();
  CString ReportTemplateName;   // as the program names it; empty: the user's default
  BYTE ReportTemplateFlag = 0;  // becomes ReportTargetFlag when the template is named

  // ---- modal state at a command (update_global_parameters) ----
  // Holds the user-interface updates (nests); the last release runs the updates that
  // were asked for meanwhile.
  void SuspendUpdates(bool suspend) {
    if (suspend) {
      ++UiHoldCount;
      return;
    }
    if (UiHoldCount > 0 && --UiHoldCount == 0 && (UiPendingFlags || UiPendingForce)) UpdateUI(0, 0);
  }
  // The per-arm in-use flag.
  int GetArmFlag(int arm) const { return GetArmEnabled(arm); }
  int ArmOfLastUpdate = -1;      // the learn arm of the last modal update; -1 after one without command
  int AlignmentHold = 0;         // while set the modal update neither finds nor clears the alignment
  CVTXcommand* LearnBufferHead = nullptr;  // commands learned and not yet placed, linked by their
  CVTXcommand* LearnBufferTail = nullptr;  // own next and previous links; not owned here
  CString LastViewSetName;       // the view set last selected in the main window's box
  int DefaultRmeasMode = 0;      // RMEAS MODE without an RMEAS MODE command
  // ---- end of modal state at a command ----

  // ---- open programs ----
  CVTXpart_program* NextProgram = nullptr;
  CVTXpart_program* PrevProgram = nullptr;
  int LoadedByAnotherProgram = 0;  // opened for another program's subroutine call or ATTACH
  int OpenComplete = 0;            // the program is opened or created completely
  int HitsMode = 0;                // the graphics pick list is the hits (1) or the features (0)
  int CompensationChanged = 0;     // the temperature compensation changed the machine's compensation

  // ---- graphics facade (part_program_graphics*.cpp) ----
  // Targets: a temporary override when one is set, else the program's own.
  CGDispView* GetGraphicsView() const { return TempGraphicsView ? TempGraphicsView : GraphicsView; }
  CGDispData* GetDisplayData() const { return TempDisplayData ? TempDisplayData : DisplayData.get(); }
  void SetTempGraphicsView(CGDispView* v) { TempGraphicsView = v; }
  void SetTempDisplayData(CGDispData* d) { TempDisplayData = d; }
  // Creates the display data with its 85 lists set up for commands and probe drawings.
  void CreateGraphicsDisplayData();
  // Fills the library's draw parameters from a command's request; clears its
  // highlight-once flag. Unknown element types keep the preset kind and style.
  static void TranslateDrawRequest(CGraphicsDrawRequest& request, GDrawParams& params);

  int IsGraphicsCategoryShown(int flags) const;
  void HideGraphicsCategory(int firstList);
  void ShowGraphicsCategory(int firstList);
  void ShowGraphicsListCategory(int list);
  int ShowGraphicsList(int list, int redraw);
  int HideGraphicsList(int list, int redraw);
  int IsGraphicsListHidden(int list) const;
  int ClearGraphicsList(int list, int redraw);
  int GraphicsListHasElements(int list) const;
  int IsGraphicsListEmpty(int list) const;
  int CountHighlightedElements(int list, int option) const;
  int CountSelectedElements(int list, int option) const;
  void UnhighlightGraphicsList(int list);
  void SetGraphicsListColor(int list, COLORREF colour);
  void ClearGraphicsListColor(int list);
  int SetListProbeCollection(int list, long collection);
  int EnableGraphicsSelection(int list, int k1 = -1, int k2 = -1, int k3 = -1, int k4 = -1);
  int DisableGraphicsSelection(int list);
  int IsGraphicsSelectionEnabled() const;
  int IsGraphicsListSelectable(int list) const;
  void* UnselectGraphics(int list);
  int IsGraphicsElementSelected(long element) const;
  int IsGraphicsElementHidden(long element) const;
  int UnselectGraphicsElement(long element, int redraw);
  void RedrawGraphics(int option);
  int IsGraphicsWindowShowing() const;
  // Mouse mode of a view (null: the program's) in the program's numbering; -1 unknown.
  int GetGraphicsMouseMode(CGDispView* view = nullptr) const;
  void SetGraphicsDimensionMode(int mode);
  void ResetGraphicsMouseMode();
  int IsMainGraphicsViewActive() const;
  void RegenerateGraphics(int mode);
  int FreezeGraphicsDrawMode();
  int UnfreezeGraphicsDrawMode();
  int SetGraphicsDrawMode(int mode);
  int GetGraphicsDrawMode() const;
  int GetGraphicsUnits() const;
  int SetGraphicsScale(double scale);
  double GetGraphicsScale() const;
  int SetGraphicsOffset(const CPoint3& offset);
  int GetGraphicsOffset(CPoint3& offset) const;

  int IsElementTextHidden(long element, int slot) const;
  int AreAllElementTextsHidden(long element) const;
  int HideElementText(long element, int slot);
  int ShowElementText(long element, int slot);
  int ShowAllElementTexts(long element);
  int DeleteGraphicsElement(long element);
  int SetGraphicsElementText(long element, const CString& text);
  int HighlightGraphicsElement(long element);
  int UnhighlightGraphicsElement(long element);
  int HideGraphicsElement(long element);
  int ShowGraphicsElement(long element);
  int SetGraphicsElementColor(long element, COLORREF colour);
  long FindGraphicsElementByAppID(int list, void* appId) const;
  int DeleteElementsWithAppID(void* appId);
  int DeleteElementsWithAppData(void* appData);
  long GetNextGraphicsElement(int list, long element) const;
  CVTXcommand* GetElementCommand(long element) const;
  // The command that owns an element from now on; 0 without such an element.
  int SetElementCommand(long element, CVTXcommand* owner);
  int SelectGraphicsElement(long element, int redraw);

  // Element creation into `target` (null: the program's display data). Every
  // coordinate, length and angle must be finite, else nothing is added and 0 returned.
  // Angles are in degrees; results are element ids.
  long AddGraphicsPoint(CGraphicsDrawRequest& request, const CPoint3& point, double size, CGDispData* target = nullptr);
  long AddGraphicsLine(CGraphicsDrawRequest& request, const CPoint3& start, const CPoint3& end,
                       CGDispData* target = nullptr);
  long AddGraphicsPolyline(CGraphicsDrawRequest& request, const CPoint3* points, int count,
                           CGDispData* target = nullptr);
  long AddGraphicsArc(CGraphicsDrawRequest& request, const CPoint3& centre, const CPoint3& vector, double diameter,
                      double startAngle, double endAngle, CGDispData* target = nullptr);
  long AddGraphicsEllipseArc(CGraphicsDrawRequest& request, const CPoint3& centre, const CPoint3& vector,
                             const CPoint3& majorDirection, double major, double minor, double startAngle,
                             double endAngle, CGDispData* target = nullptr);
  long AddGraphicsSphere(CGraphicsDrawRequest& request, const CPoint3& centre, double diameter, int meridians,
                         CGDispData* target = nullptr);
  long AddGraphicsArrow(CGraphicsDrawRequest& request, const CPoint3& start, const CPoint3& vector, double length,
                        int withHead, int relative, CGDispData* target = nullptr);
  long AddGraphicsTriangleMarker(CGraphicsDrawRequest& request, const CPoint3& centre, const CPoint3& direction,
                                 CGDispData* target = nullptr);
  long AddGraphicsArcWithModelHead(CGraphicsDrawRequest& request, const CPoint3& centre, const CPoint3& vector,
                                   int backwards, double diameter, double startAngle, double endAngle, int head,
                                   CGDispData* target = nullptr);
  // A cross of half size `halfSize` in the frame levelled to the vector (category 20)
  // on the given list; centre and vector may be null. 0 when a value is not finite.
  // With an arrow, an arrow along the vector of twice the tip radius plus the list's
  // probe offset goes into MarkerArrows at CurrentMarkerIndex; an arrow that cannot be
  // drawn throws the framework's user exception.
  long AddGraphicsCrossMarker(CGraphicsDrawRequest& request, const CPoint3* centre, const CPoint3* vector,
                              double halfSize, int list, int withArrow = 0);
  std::vector<long> MarkerArrows;  // arrow element ids by marker index
  int CurrentMarkerIndex = 0;
  // View angles (degrees) of the simulated camera for the machine transform, before
  // the head angles are applied.
  static void SimulatedCameraAngles(const CTransform& machine, double angles[3]);
  // Places a dialog and its owner side by side at the main frame's edge away from the
  // program's frame window (screen rectangles; widths and heights are kept).
  static void PlaceClearOfLiveView(const RECT& mainFrame, const RECT& programFrame, RECT& dialog, RECT& owner);
  // Width of the part model (cached until ModelSizeStale is set).
  double GetModelSize();

  // Vision overlay on list 58, drawn over the live image.
  long AddVisionPoint(const CPoint3& point, COLORREF colour, double size, int negative);
  long AddVisionPolyline(const CPoint3* points, int count, COLORREF colour, int flag32, int flag64);
  void ClearVisionOverlay();

  // Mouse modes 0 to 6 of the graphics window, and hiding the arms' probe lists.
  void SetGraphicsMouseMode(int mode);
  void HideGraphicsLists(int flags);
  // 0 inch or 1 millimetre; 0 for another index.
  int SetProgramUnits(int index);

  std::unique_ptr<CGDispData> DisplayData;  // owned
  CGDispView* GraphicsView = nullptr;       // not owned: the graphics window's view
  CGDispView* TempGraphicsView = nullptr;   // not owned
  CGDispData* TempDisplayData = nullptr;    // not owned
  CVTXcommand* CadWindow = nullptr;         // not owned: set while a CAD window is open
  int ProbeModeState = 0;                   // the last of the mouse modes 3 to 6
  double ModelSize = 0.0;
  int ModelSizeStale = 1;

  // ---- vision field of view (part_program_vision_fov.cpp) ----
  // Keeps the field-of-view rectangle in step with the camera: centre given (with a
  // point), width and height given (above 0); redraws when something changed or force.
  void DrawVisionFOV(const CPoint3* centre, double width, double height, int centreGiven, int widthGiven,
                     int heightGiven, int force);
  void SetFovMode(int mode, const CPoint3* point);
  void ShowFieldOfView();
  void HideFovSymbol();
  void RebuildFovSymbol();
  CPoint3 CameraPosition;
  double CameraField1 = 0.0;  // width of the field of view
  double CameraField2 = 0.0;  // height
  CVTXcommand* FovAlignment = nullptr;  // not owned
  CPoint3 FovCorners[4];  // (-X,+Y), (+X,+Y), (-X,-Y), (+X,-Y) of the camera image, part coordinates
  int FovMode = 0;        // 3 while the magnification changes
  BYTE SimulatedImagePending = 1;
  // ---- further view, selection and element calls (part_program_graphics_view.cpp) ----
  // Shows the arms' probe lists (flag 1 arm 1, flag 2 arm 2), rebuilding an empty drawing.
  void RefreshGraphicsLists(int flags);
  void EnterProbeMode();
  int DisableGraphicsSelectionTemporarily();
  int ReenableGraphicsSelection();
  int EnableOrderedGraphicsSelection(int on);
  int IsOrderedSelectionEnabled() const;
  int ChangeGraphicsSelectionOrder(int list);
  // 1 when the library took the lists (negative entries are unused).
  int ChangeGraphicsSelectionLists(int l1, int l2, int l3, int l4);
  long GetNextGraphicsSelection(long after) const;
  long GetNextOrderedSelection(long after) const;
  int EnumSelectedGraphics(CGDispView::EnumCallBack callback, void* data) const;
  int EnumOrderedSelectedGraphics(CGDispView::EnumCallBack callback, void* data) const;
  int IsGraphicsElementSelectable(long element) const;
  // Moves a probe list's drawing to the point, taken through QuickFixTransform.
  int AnimateProbe(int list, const CPoint3& point);
  void UpdateGraphicsDisplay();
  void ResetGraphicsView();
  void RedrawGraphicsAxes();
  void RedrawGraphicsElements();
  void ScaleGraphicsToFitNextRegen(int option);
  void ScaleGraphicsToFit();
  int EnableCollisionDetection();
  int DisableCollisionDetection();
  int GetGraphicsPrintOption() const;
  void SetGraphicsPrintOption(int option);
  COLORREF GetGraphicsBackgroundColor() const;
  void SetGraphicsAutoPosition(int on);
  int SetGraphicsRotation(const CTransform& rotation);
  // A direction through QuickFixTransform and `transform` (the default alignment when
  // null) into screen x, y and depth; and back.
  int RotateGraphicsToView(const double* in, double* out, const CTransform* transform = nullptr);
  int RotateGraphicsFromView(const double* in, double* out, const CTransform* transform = nullptr);
  void SetViewQuickFixTransform();
  int ReplaceElementAppID(void* oldId, void* newId);
  int SetElementAppData(long element, void* data);
  void* GetElementAppData(long element) const;
  long AddGraphicsPointset(const CPoint3* points, int count, GPointsetCallBack callback, const CString& text,
                           void* data, CGDispData* target = nullptr);
  long AddGraphicsPointCloud(CGraphicsDrawRequest& request, const CPoint3* points, const CPoint3* normals,
                             const COLORREF* colours, int count, CGDispData* target = nullptr);
  // Chart and picture are not owned; the new element keeps the hidden state of the
  // owner's element on the same list and of its four texts.
  long AddGraphicsSpcChart(CGraphicsDrawRequest& request, const void* chart, const CPoint3& position,
                           const CPoint3& leader, CGDispData* target = nullptr);
  long AddGraphicsBitmapWithLeaders(CGraphicsDrawRequest& request, const void* picture, const CPoint3& position,
                                    const CPoint3* leaders, int leaderCount, int large, CGDispData* target = nullptr);
  // Vision overlay on list 58: arcs and circles (angles in degrees).
  long AddVisionArc(const CPoint3& centre, const CPoint3& vector, double diameter, double startAngle,
                    double endAngle, COLORREF colour);
  long AddVisionCircle(const CPoint3& centre, const CPoint3& vector, double diameter, COLORREF colour);
  // Probe lists follow their probe component, the head, the rotary table and the part.
  void UpdateProbeListTransforms(int flags);
  // ---- labels, handles and the simulated camera (part_program_graphics_labels.cpp) ----
  // A text element with its leader (the given points, else one point at the leader
  // point or the text point) on the list; a feature's label records its deviations.
  // The label takes the hidden texts of the owner's previous label. 0 when a point is
  // not finite or nothing could be drawn.
  long AddGraphicsLabel(CGraphicsDrawRequest& request, const CPoint3* point, const CString& text,
                        const CPoint3* leaderPoint, int list, const std::vector<CPoint3>* leader = nullptr);
  void RecordLabelDeviations(CVTXcommand* feature);
  // Hit tests of the handle points at a model point under the pointer (5 pixels).
  int HitTestCentreHandles(const CPoint3& point, CPoint3& offset) const;
  int HitTestCornerHandles(const CPoint3& point, double& angle) const;
  bool HandlesAvailable() const;
  // Level, colour (red in the low byte), and the sector data of the first ring lamp.
  void GetLampSettings(int& level, COLORREF& colour, const void*& sectors, int& sectorCount, int full);
  // 1 when drawn; the live view's state when the graphics view has no CAD rendering.
  int DrawSimulatedCameraImage();
  void SetSimulatedMaterialColour(COLORREF colour);
  void NotifyVisionTME(int event);
  LabelDeviationRecord LabelDeviations;
  std::map<CVTXcommand*, long> LabelIdElements;  // the last label element of each command
  int HoldLabelUiUpdates = 0;
  BYTE SimulatedCameraEnabled = 0;

  // ---- field of view: magnification, arms and CAD highlights (part_program_vision_fov.cpp) ----
  CPoint3 OpticalCentreCorrected(const CPoint3& p);
  void SetMagnificationForFov(double width, double height, int apply);
  void SetFovFromCorner(const CPoint3& corner, int apply);
  void ResetArmGraphics(int flags);
  int HighlightCadElement(const CString& name, int all);
  int UnhighlightCadElement(const CString& name, int all);
  int HighlightCadElementByName(const CString& name, int all, int on);
  // Moves a dialog and its owner beside the live view (see PlaceClearOfLiveView).
  void MoveWndClearOfLiveView(class CWnd* window);
  // ---- CAD model and probe collections (part_program_graphics_cad.cpp) ----
  // Draws the part model (`collection`, else the current one) into lists 0 and 1; an
  // empty or missing model is forgotten. The view is kept when asked.
  void RedrawCadModel(WORD collection, int restoreView);
  static CVTXpart_program* CadDrawTarget();  // the program being drawn into, or null
  WORD NewCadCollection(int probeDrawing);
  // Arms 0 to 3, components 0 to 6, lists 59 to 62; a new collection replaces the old.
  WORD CreateArmProbeCollection(int flags, int arm);
  WORD CreateArmComponentCollection(int arm, int component, int flag);
  WORD CreateExtraCollection(int list);
  void ClearArmProbeDrawing(int arm, CGDispData* target = nullptr);
  void DestroyArmCollections(int arm);  // arm 1 to 4
  void ClearListCollection(int list);
  double GetCadCollectionSize(WORD collection);
  void DestroyAllCadCollections();
  WORD ArmProbeCollections[2][4] = {};          // owned: [set chosen by a flag][arm]
  WORD ArmComponentCollections[2][4][7] = {};   // owned: [set][arm][component]
  WORD ExtraCollections[4] = {};                // owned: lists 59 to 62
  // Destroys the collections above when the program goes.
  struct CadCollectionGuard {
    CVTXpart_program* Program;
    ~CadCollectionGuard() { Program->DestroyAllCadCollections(); }
  };
  CadCollectionGuard CadCollections{this};
  // A point (or direction) of the vision overlay in the live image's frame.
  CPoint3 ToVisionImage(const CPoint3& p, bool vector);
  void AddMarkerArrow(const CGraphicsDrawRequest& marker, const CPoint3& centre, const CPoint3& vector, int list);
  // ---- end of graphics facade ----

  // ---- status-window reporting (part_program_status_report.cpp) ----
  // Shows the commands in the status window (report commands are left out); only the
  // active program reports, and a report asked for during another is dropped.
  void FlushReportQueue(std::vector<CVTXcommand*>& commands);
  // From first to last in list order; a last command inside a location or
  // true-position block extends to the block's end.
  void ShowCommandsInStatusWindow(CVTXcommand* first, CVTXcommand* last);
  // A window makes it the report target; null puts the previous one back. Does not nest.
  void SetReportTarget(CReportWindow* window);
  std::shared_ptr<CadReportingImageCache> GetCadReportImageCache();

  struct ReportFrameDeleter {
    void operator()(CReportWindow* frame) const;
  };
  std::unique_ptr<CReportWindow, ReportFrameDeleter> ReportWindow2;  // owned: the status window's hidden frame
  CReportWindow* ReportWindow = nullptr;       // not owned: the program's report window
  CReportWindow* SavedReportTarget = nullptr;  // not owned
  CString ReportTemplatePath;
  BYTE ReportTargetFlag = 0;
  BYTE StatusReportHold = 0;
  std::shared_ptr<CadReportingImageCache> CadReportImageCache;  // shared with the reports using it

  // ---- import, main-frame lists and automation services ----
  // Imports one file or several ("|"-separated) through the file manager and names
  // the program after the import; 1 when the (last) file was imported.
  int Import(const CString& fileText, int importType);
  WORD CadModel = 0;  // the CAD collection of the part model; 0: none

  // Refills the main frame's view-set, alignment and plane lists (active program only).
  void FillMainFrameLists();
  // What the lists hold for the program: fixed first entries, then the commands.
  struct CMainFrameLists BuildMainFrameLists() const;
  int MainFrameListIndex[2] = {-1, -1};  // remembered selections of the lists
  CString MainFrameListText;
  int MainFrameRememberedPosition[2] = {-1, -1};

  // Path + Name + "PRG"; Name + "PRG".
  CString GetProgramPathName() const;
  CString GetNameWithExtension() const;
  // Automation strings (the caller frees them).
  BSTR GetFullName() const;
  BSTR GetProgramPath() const;
  // Automation objects: a new reference each time; null when none can be made.
  IDispatch* GetProbes();
  IDispatch* GetMachine();
  int MessageBox(const CString& text, const CString& title, int type);
  IDispatch* GetVariable(const CString& name);
  // 1 when the value object was assigned to the variable the name refers to.
  int SetVariable(const CString& name, IDispatch* value);
  void PrintSetup();
  IDispatch* ProbesObject = nullptr;  // owned reference, made on the first request
  // Commands the program holds outside its list (owned); deleted before a new run.
  std::vector<CVTXcommand*> HeldCommands;
  // Unlinks and deletes every held command; the array is left empty.
  void DeleteHeldCommands();
  // ---- end of import, main-frame lists and automation services ----

  // ---- machine drawing (probe folder): the machine model of each arm ----
  CMachineDrawing MachineDrawing[4];  // arm 1 to 4 at 0 to 3
  // ---- end of machine drawing ----

  // ---- controller capabilities, hand-over point and arm collisions (part_program_capabilities.cpp) ----
  // Asks arm 1's machine interface for the capabilities 0, 2, 10, 3 to 9 and 12 to 25,
  // in that order, and keeps each answer as 0 or 1 in ControllerCapabilities.
  void ReadControllerCapabilities();
  // The Y position at which two arms hand over, in program units (the setting is in
  // millimetres). Unset, with two arms, it is the mean of arm 1's minimum and arm 2's
  // maximum Y and is stored back.
  double GetTransferPoint();
  // Shows a collision of the current arm's move with another arm; always 0.
  int CheckArmMoveCollision(const CPoint3& from, const CPoint3& to);
  BYTE ControllerCapabilities[24] = {};
  // The graphics flag (1 for every program but the first); the live image clears it
  // while it moves the view. Answers the previous value.
  BYTE SetGraphicsFlag(BYTE flag) {
    const BYTE before = GraphicsFlag;
    GraphicsFlag = flag;
    return before;
  }
  BYTE GraphicsFlag = 0;
  // The version of the vision hardware layer this program speaks: always 1.37.
  static void GetHALVersion(int& major, int& minor) {
    major = 1;
    minor = 37;
  }
  // Stores the hand-over point (program units) as the setting in millimetres: 0, or 2
  // when it lies beyond arm 1's remaining Y-plus travel, 3 when arm 2's remaining
  // Y-minus travel lies beyond it (nothing is stored then). 0 without a second arm.
  int SetTransferPoint(double value);
  // Makes a tip the active tip of an arm's settings for the time being; 0 without
  // settings or for a tip of another program.
  int TemporarySetActiveTip(int arm, CVTXtip_data* tip, int flag);

  // ---- quick fix, program dialogs and default identifiers (part_program_quickfix.cpp) ----
  // The origin of the graphics' CAD frame: (0, 0, 0) mapped into QuickFixTransform.
  void GetQuickFixOrigin(CPoint3& origin) const;
  // A quick-fix move of the CAD model ended: the commands follow the model's new place
  // through a temporary START ALIGNMENT, and alignments execute again.
  void ApplyQuickFix();
  // Cancels every open modeless dialog of the program, slot by slot.
  void CloseProgramDialogs();
  class CWnd* ProgramDialogs[7] = {};  // not owned: an open dialog enters itself in its slot
  IDsOfEachType DefaultIdTexts[11];    // further default identifier texts (text, 1, 0)
  // Fills DefaultIdTexts from the string table (construction).
  void LoadDefaultIdTexts();

  // ---- program file: defined scans, window placements and screen scale ----
  std::vector<CVTXcommand*> DefinedScans;  // not owned: the scans of the list read in defined-scan mode
  // Path + Name + "CAD": the companion file of the CAD model.
  CString GetCadFileName() const { return Path + Name + L"CAD"; }
  // Reads the CAD model and its lighting from the CAD file after the program file
  // (not in remote-panel mode, not when asked to leave the model out).
  void LoadCadModel(int withoutCadModel);
  // Writes the CAD model into the CAD file when it or the view's lighting changed;
  // a model that cannot be written stays marked changed.
  void SaveCadModel();
  double ScreenMmPerPixel = 0.0;  // 0 when there is no display to measure
  // Screen width from "MonitorXSizeMM" (-1: as the display reports it) divided by the
  // display's horizontal resolution.
  void ComputeScreenScale();

  // ---- reset to an unnamed program (part_program_reset.cpp) ----
  // Clears the program and names it "." with the default header texts; deletes its
  // automatic-save files. Always 1.
  int ResetToUnnamedProgram();
  CString HeaderPartName;  // the header texts a new program starts with
  CString HeaderSerialNumber;
  CString HeaderRevisionNumber;
  LONG HeaderStatsCount = 1;
  UINT_PTR AutoSaveTimerId = 0;  // the automatic-save timer of the graphics window; 0: none

 private:
  // Records the probe type, MODE value and execute mode; what changed.
  CUiChanges TrackUiChanges();
  bool KeepsLayoutDuringExecution() const;
  void LoadExecutionLayout();
  void ChooseReportTemplatePath();
  friend class CProgramStorageAccess;
  void SwitchToArmOf(CVTXcommand* c);
  void SwitchToNextList(CModalSettingsBase* next);
  void ClearQueueForJump(CModalSettingsBase* e);
  void UpdateDccMotionQueued(CModalSettingsBase* e);
  int RunQueueAdvance(CModalSettingsBase* e);
  void CatchUpReports(CModalSettingsBase* e);
  void EndOfList(CMachineRequestBase* savedTail);
  void CommandWalk(CModalSettingsBase* e);
  int ArmOf(CModalSettingsBase* e) const;
  void Wait(CModalSettingsBase* e);
  void CloseStorage();
};

extern CVTXpart_program* global_part_program_start;
extern CVTXpart_program* global_part_program_end;
extern CVTXpart_program* global_part_program_active;
extern CVTXpart_program* global_default_part_program;
extern CVTXpart_program* global_part_program_in_tool_bar;
// Set once a program read holds a LOAD FIXTURE command, and a scan in defined-scan
// mode; never cleared.
extern int gHasFixture;
extern int gHasDefinedScan;

// The program-file schema of this build.
constexpr int global_VTXSCHEMA = 3091;
