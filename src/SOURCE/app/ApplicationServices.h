#pragma once
// What the application object asks of the areas built after it: the main frame, the
// graphics and CAD libraries, the documents, the machine interfaces, the reports and the
// automation objects. Each area fills its entries at start-up.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CVTXpart_program;
struct CNewProgramChoice;

// What the operator enters to join a support meeting.
struct CMeetingRequest {
  CString firstName, lastName, mail;
  int meeting = 0;
};

struct CApplicationServices {
  // ---- exit ----
  // Unregisters the main window class. Empty: nothing to unregister. Provided by: the main frame.
  void (*UnregisterMainWindowClass)() = nullptr;
  // Reads the operator's custom report tables and builds the standard ones. Empty: there are no report tables. Provided by: the dimension format.
  void (*LoadReportTables)() = nullptr;
  // Writes the operator's custom report tables. Empty: nothing is written. Provided by: the dimension format.
  int (*SaveCustomTables)(bool operatorMode) = nullptr;
  // Releases the statistics-chart report objects. Empty: there are none. Provided by: the statistics.
  void (*ReleaseStatisticsCharts)() = nullptr;
  // Closes the graphics library and its OpenGL support. Empty: nothing is open. Provided by: the graphics view.
  void (*CloseGraphics)() = nullptr;
  // The CAD library's IGES read and write options. Empty: -1, and exit stores nothing. Provided by: the CAD model.
  int (*CadIgesReadOptions)() = nullptr;
  int (*CadIgesWriteOptions)() = nullptr;
  // Shuts the CAD library down. Empty: nothing is loaded. Provided by: the CAD model.
  void (*CadTerminate)() = nullptr;
  // Clears the main-frame pointer. Empty: there is no main frame. Provided by: the main frame.
  void (*ForgetMainFrame)() = nullptr;
  // Deletes every tool of the tool list. Empty: there are no tools. Provided by: the probe data.
  void (*DeleteTools)() = nullptr;
  // Deletes every machine interface and unloads the driver. Empty: none exists. Provided by: the machine interface.
  void (*DeleteMachineInterfaces)() = nullptr;
  // Frees the PDF printer-driver library. Empty: it is not loaded. Provided by: the reports.
  void (*FreePdfPrinter)() = nullptr;
  // Whether the program's first-arm machine is online. Empty: false (offline). Provided by: the machine interface.
  bool (*MachineOnline)(CVTXpart_program* program) = nullptr;
  // Closes the program's document window. Empty: false, the program has no document. Provided by: the part-program document.
  bool (*CloseProgramDocument)(CVTXpart_program* program) = nullptr;
  // Deletes the I++ object model. Empty: none exists. Provided by: the I++ object model.
  void (*ReleaseIppObjects)() = nullptr;
  // Releases the active object factories and the automation event object. Empty: none exist. Provided by: the automation objects.
  void (*ReleaseAutomationObjects)() = nullptr;

  // ---- single instance ----
  // The main window's title. Empty: an empty title. Provided by: the main frame.
  CString (*MainWindowTitle)() = nullptr;
  // Restores the main window and brings its last active pop-up to the front. Empty: nothing is raised. Provided by: the main frame.
  void (*ActivateMainWindow)() = nullptr;
  // Opens a file that a later start handed over. Empty: the file is not opened. Provided by: the main frame.
  void (*OpenHandedOverFile)(const CString& path) = nullptr;

  // ---- application commands ----
  // Asks for the meeting details; false when the operator cancelled. Empty: false, nothing is joined. Provided by: the main frame.
  bool (*AskMeetingDetails)(CMeetingRequest* request) = nullptr;
  // Opens an address in the default browser. Empty: nothing is opened. Provided by: the main frame.
  void (*OpenAddress)(const CString& address) = nullptr;
  // Takes over the system's current printer as the application's printer. Empty: the selection stays. Provided by: the main frame.
  void (*RefreshPrinter)() = nullptr;
  // Asks the operator a question; the answer (IDYES, IDNO ...). Empty: IDCANCEL, never a silent Yes. Provided by: the main frame.
  int (*AskOperator)(UINT messageId, UINT type) = nullptr;
  // Posts a command to the main window. Empty: false, nothing is posted. Provided by: the main frame.
  bool (*PostToMainFrame)(UINT commandId) = nullptr;
  // Shows the new-program dialog; false when it was cancelled. Empty: false, no program is made. Provided by: the program files.
  bool (*AskNewProgram)(CNewProgramChoice* choice) = nullptr;
  // Shows the about box. Empty: nothing is shown. Provided by: the main frame.
  void (*ShowAboutBox)() = nullptr;
};

CApplicationServices& ApplicationServices();
