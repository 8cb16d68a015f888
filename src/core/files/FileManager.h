#pragma once
// The file manager's import: the import type codes and how a type is found from a file
// name, the operator's choice of what to import and whether to merge, and the
// dispatch of one file to the importer of its type.
//
// The importers are not the file manager's: the CAD library's importers, the live CAD
// systems, the RIRU import and the translators of other measuring languages register
// with FileManagerServices() at start-up. A type whose importer is not registered is
// reported like a missing translator library.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CVTXpart_program;

// Import types. 36 and above ask for detection from the file name.
enum : int {
  IMPORT_IGES = 0,
  IMPORT_IGES_ALTERNATE = 1,
  IMPORT_DXF = 2,
  IMPORT_STEP = 3,
  IMPORT_VDAFS = 4,
  IMPORT_CAD = 5,
  IMPORT_XYZ = 6,
  IMPORT_PROGRAM_CAD_FILE = 7,
  IMPORT_STL = 8,
  IMPORT_XYZCOP = 9,
  IMPORT_UG_PART = 10,
  IMPORT_PARASOLID = 11,
  IMPORT_CATIA4 = 12,
  IMPORT_CATIA5 = 13,
  IMPORT_PROE = 14,
  IMPORT_DES = 15,
  IMPORT_RIRU = 16,
  IMPORT_RIRU_VARSEN = 17,
  IMPORT_OSTEN = 18,
  IMPORT_KDRX = 19,
  IMPORT_FIRST_CAD_SYSTEM = 20,
  IMPORT_CAD_LINK = 21,
  IMPORT_CAD_LINK2 = 24,
  IMPORT_LAST_CAD_SYSTEM = 29,
  IMPORT_BRAKO = 30,
  IMPORT_INSPECTION_PLAN = 31,
  IMPORT_PROJECT = 32,
  IMPORT_PLAN_TEXT = 33,
  IMPORT_PLAN_RULES = 34,
  IMPORT_ALL = 35,
  IMPORT_DETECT = 36,
};

// File dialog options (the Windows values).
enum : DWORD {
  FILE_DIALOG_HIDE_READ_ONLY = 0x4,
  FILE_DIALOG_NO_CHANGE_DIR = 0x8,
  FILE_DIALOG_PATH_MUST_EXIST = 0x800,
  FILE_DIALOG_FILE_MUST_EXIST = 0x1000,
};

// What a file dialog is asked to show. Filters are "text|pattern|" pairs; the index
// is 1-based.
struct CImportFileDialogRequest {
  CString Title;
  CString DefaultExtension;
  CString Filter;
  CString InitialFolder;
  CString FileName;
  int FilterIndex = 1;
  DWORD Flags = 0;
};

struct CFileManagerServices {
  // A file dialog (open mode): 1 with the chosen path and filter position, 0 cancelled.
  // Empty: an empty text (cancelled). Provided by: the main frame.
  int (*ShowFileDialog)(const CImportFileDialogRequest& request, CString& path, int& filterIndex) = nullptr;
  // Inspection plans kept with the program's CAD model: 1 when the operator chose
  // some (their files joined by "|" in `paths`), 0 when there are none or the choice
  // was cancelled, -1 when a plan's file could not be fetched.
  // Empty: 0. Provided by: the CAD model.
  int (*ChoosePlansFromModel)(CVTXpart_program* program, CString& paths) = nullptr;
  // The CAD library's importer of a type 0 to 15: reads `file` into a collection that
  // is archived in `cadFile` (merged into `current` when merge is 1). The collection,
  // 0 on failure.
  // Empty: 0. Provided by: the CAD model.
  WORD (*ImportCadFile)(int type, const CString& file, const CString& cadFile, int merge, WORD current, int units,
                        int storeMode) = nullptr;
  // Collection housekeeping of the CAD library.
  // Empty: 0. Provided by: the CAD model.
  int (*CollectionUnits)(WORD collection) = nullptr;
  // Empty: nothing is done. Provided by: the CAD model.
  void (*SetCollectionUnits)(WORD collection, int units) = nullptr;
  // Empty: nothing is done. Provided by: the CAD model.
  void (*EnableCollection)(WORD collection, int option) = nullptr;
  // Empty: nothing is done. Provided by: the CAD model.
  void (*DestroyCollection)(WORD collection) = nullptr;
  // The graphics view is told that the CAD model changed.
  // Empty: nothing is done. Provided by: the CAD model.
  void (*NotifyCadChanged)(CVTXpart_program* program) = nullptr;
  // A live CAD system (system number 1 to 11) loads its model of `file` into the
  // program; it asks the merge question for the CAD links. 0 after a load, else 1.
  // Empty: 1 (not loaded). Provided by: the CAD model.
  int (*LoadFromCadSystem)(CVTXpart_program* program, int systemNumber, const CString& file, int type,
                           int& merge) = nullptr;
  // The RIRU import translates a file into the program (types 16 and 17); 0 when done.
  // Empty: 0. Provided by: the RIRU import.
  int (*ImportRiru)(CVTXpart_program* program, const CString& file, const CString& programName, int merge,
                    const CString& text, HWND parent, int type) = nullptr;
  // A translator of another language or of inspection plans (types 18, 19 and 30 to
  // 34) runs the file into the program; its result by the route's rules.
  // Empty: 0. Provided by: the RIRU import.
  int (*RunTranslator)(CVTXpart_program* program, const CString& file, HWND parent, int type, int& merge,
                       int passThrough) = nullptr;
  // A tessellated copy replaces the program's collection (hand-back: only made).
  // Empty: nothing is done. Provided by: the CAD model.
  void (*MakeFacetedCopy)(CVTXpart_program* program, int handBack) = nullptr;
  // The main frame's status line.
};
CFileManagerServices& FileManagerServices();

class CFileManager {
 public:
  // The type for a file name's extension (case ignored), -1 for none.
  static int ImportTypeFromExtension(CVTXpart_program* program, const CString& fileName);
  // 1 merge with the program's CAD model, 0 replace it, -1 cancel. Asks the operator
  // except for the types whose answer is fixed.
  static int AskImportMerge(int type);
  // Lets the operator pick the file(s), the type and the merge choice for a program
  // file name. 0 when chosen, 1 when cancelled.
  static int ChooseImportFile(CVTXpart_program* program, const CString& programFileName, CString& path, int& merge,
                              int& type, int& cadFileExists);
  // Asks for the inspection-plan parameters file when the configured one is missing;
  // a cancel sets the decision to -1.
  static void EnsureInspectionPlanParameters(int& decision);
  // Imports one file into the program. type and merge are in/out (type 36 or more is
  // detected); imported and programNamed are outputs. 0 on success for most routes;
  // see the route of each type.
  static int ImportFile(CVTXpart_program* program, const CString& file, HWND parent, int& type, int& merge,
                        int passThrough, int highlight, int& imported, int& programNamed, int storeMode,
                        int handBack);

  // The filter list of the file choice: the direct-CAD list for types 20 to 29, the
  // other list for every other type. Separators are "|".
  static CString ImportFilter(int type);
  // 1-based filter position shown for a type (-1: the stored last type, shown on the
  // other list).
  static int ImportFilterIndex(int type, int lastType);
  // The type a chosen filter position stands for, on the list shown for `listType`.
  static int ImportTypeFromFilterIndex(int listType, int position);
  // The CAD system number of types 20 to 29; -1 for others.
  static int CadSystemNumber(int type);
};
