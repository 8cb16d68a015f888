// Import types, the import file choice and the dispatch of one file to its importer.
#include "core/program/ProgramAutomation.h"
#include "core/files/FileManager.h"

#include <filesystem>
#include <system_error>

#include "core/callbacks/ProfileWrites.h"
#include "core/command/command.h"
#include "core/files/File_Header.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/ProfileSettings.h"
#include "core/program/part_program.h"

CFileManagerServices& FileManagerServices() {
  static CFileManagerServices services;
  return services;
}

namespace {

CString Resource(UINT id) {
  CString text;
  if (!text.LoadString(id)) text.Empty();
  return text;
}

// The text after the last separator of either kind.
CString FileNamePart(const CString& path) {
  const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
  return slash >= 0 ? path.Mid(slash + 1) : path;
}

// The folder of a path up to and including its last separator (empty without one).
CString FolderPart(const CString& path) {
  const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
  return slash >= 0 ? path.Left(slash + 1) : CString();
}

bool StartsNoCase(const CString& text, const wchar_t* prefix) {
  const int n = static_cast<int>(wcslen(prefix));
  return text.GetLength() >= n && text.Left(n).CompareNoCase(prefix) == 0;
}

bool FileExists(const CString& path) {
  std::error_code ec;
  return !path.IsEmpty() && std::filesystem::exists(std::filesystem::path(path.ToUtf8()), ec);
}

void Message(CVTXpart_program* program, UINT id) { VTXMessageBox(program, id, MB_OK | MB_ICONEXCLAMATION); }

void SetStatus(const CString& text) {
  if (ProgramAutomationServices().SetStatusText) ProgramAutomationServices().SetStatusText(text);
}

// The program's units from its header command; -1 without one.
int HeaderUnits(CVTXpart_program* program) {
  CVTXcommand* first = program->GetFirstCommand();
  if (!first || first->type() != 12345) return -1;
  return static_cast<CVTXFile_Header*>(first)->GetUnits();
}

// A tessellated copy of the model when the settings ask for one or the caller takes
// the collection back.
void FacetedCopy(CVTXpart_program* program, int handBack) {
  const bool wanted = VTXGetProfileInt(Resource(3020), L"ConvertToFacetedFaces", 0) != 0;
  if ((wanted || handBack) && FileManagerServices().MakeFacetedCopy)
    FileManagerServices().MakeFacetedCopy(program, handBack);
}

// The importer's collection becomes the program's model; a replaced one is destroyed.
void TakeCollection(CVTXpart_program* program, WORD collection, WORD previous, int merge, int highlight, int units,
                    int storeMode, int handBack) {
  if (FileManagerServices().CollectionUnits && FileManagerServices().SetCollectionUnits &&
      FileManagerServices().CollectionUnits(collection) != units)
    FileManagerServices().SetCollectionUnits(collection, units);
  const bool optionTwo = highlight && merge == 0;
  if (optionTwo && FileManagerServices().EnableCollection) FileManagerServices().EnableCollection(collection, 2);
  if (collection != previous && previous) {
    if (FileManagerServices().DestroyCollection) FileManagerServices().DestroyCollection(previous);
    // The destroyed collection must not stay recorded, whatever the store mode.
    program->CadModel = 0;
  }
  if (handBack) {
    program->CadModel = collection;
  } else if (!storeMode || program->CadModel == 0) {
    program->CadModel = collection;
    if (!storeMode) {
      program->RedrawCadModel(collection, 0);
      if (previous == 0 || optionTwo) program->ScaleGraphicsToFit();
    }
  }
}

int ImportCad(CVTXpart_program* program, const CString& file, int type, int merge, int highlight, int& imported,
              int storeMode, int handBack) {
  const int units = HeaderUnits(program);
  if (units < 0) return 1;
  if (!FileManagerServices().ImportCadFile) {
    Message(program, 3521);
    return 0;
  }
  const WORD previous = program->CadModel;
  const CString cadFile = program->Path + program->Name + L"CAD";
  const WORD collection = FileManagerServices().ImportCadFile(type, file, cadFile, merge, previous, units, storeMode);
  if (collection) TakeCollection(program, collection, previous, merge, highlight, units, storeMode, handBack);
  else Message(program, 3521);
  if (program->GraphicsView) {
    if (FileManagerServices().NotifyCadChanged) FileManagerServices().NotifyCadChanged(program);
    imported = 1;
  }
  FacetedCopy(program, handBack);
  return 0;
}

int ImportFromCadSystem(CVTXpart_program* program, const CString& file, int type, int& merge, int handBack) {
  SetStatus(Resource(2521));
  if (HeaderUnits(program) < 0) {
    SetStatus(CString());
    return 1;
  }
  const int system = CFileManager::CadSystemNumber(type);
  const int result = FileManagerServices().LoadFromCadSystem
                         ? FileManagerServices().LoadFromCadSystem(program, system, file, type, merge)
                         : 1;
  SetStatus(CString());
  if (result == 0) FacetedCopy(program, handBack);
  return result;
}

int Translate(CVTXpart_program* program, const CString& file, HWND parent, int type, int& merge, int passThrough,
              int& imported, int handBack) {
  const bool planRoute = type == IMPORT_INSPECTION_PLAN || type == IMPORT_PLAN_TEXT || type == IMPORT_PLAN_RULES;
  if (type == IMPORT_RIRU || type == IMPORT_RIRU_VARSEN) {
    if (FileManagerServices().ImportRiru) {
      FileManagerServices().ImportRiru(program, file, program->Name, merge ? 1 : 0, CString(), parent, type);
    } else {
      Message(program, 4221);
    }
    std::error_code ec;
    const CString scratch = program->Path + L"$RIRU$.TMP";
    std::filesystem::remove(std::filesystem::path(scratch.ToUtf8()), ec);
  } else if (!FileManagerServices().RunTranslator) {
    Message(program, 4221);
    return planRoute ? 1 : 0;
  } else {
    const int result = FileManagerServices().RunTranslator(program, file, parent, type, merge, passThrough);
    if (planRoute) return result;
  }
  imported = 1;
  FacetedCopy(program, handBack);
  return 0;
}

}  // namespace

int CFileManager::ImportTypeFromExtension(CVTXpart_program*, const CString& fileName) {
  const CString name = FileNamePart(fileName);
  const int dot = name.ReverseFind(L'.');
  const CString ext = dot >= 0 ? name.Mid(dot + 1) : CString();
  struct Rule {
    const wchar_t* ext;
    int type;
    bool prefix;
  };
  // In the order they are tried: prt and asm come before the prefix rules of 12 and 14.
  static const Rule kRules[] = {
      {L"IGS", 0, false},     {L"IGE", 0, false},        {L"IGES", 0, false},    {L"DXF", 2, false},
      {L"DWG", 2, false},     {L"STP", 3, false},        {L"STEP", 3, false},    {L"VDA", 4, false},
      {L"XYZ", 6, false},     {L"CAD", 7, false},        {L"STL", 8, false},     {L"PRT", 10, false},
      {L"X_T", 11, false},    {L"X_B", 11, false},       {L"XMT_TXT", 11, false}, {L"XMT_BIN", 11, false},
      {L"MOD", 12, true},     {L"EXP", 12, false},       {L"ISO", 12, false},    {L"CAT", 12, false},
      {L"CATPart", 13, false}, {L"CATProduct", 13, false}, {L"ASM", 14, false},  {L"PRT", 14, true},
      {L"DES", 15, false},    {L"DMS", 16, false},       {L"DMI", 16, false},    {L"LLF", 18, false},
      {L"TXT", 33, false},    {L"SAT", 23, false},       {L"IPT", 28, false},    {L"IAM", 28, false},
      {L"TSC", 30, false},    {L"IP", 31, false},
  };
  if (dot >= 0) {
    for (const Rule& r : kRules) {
      if (r.prefix ? StartsNoCase(ext, r.ext) : ext.CompareNoCase(r.ext) == 0) return r.type;
    }
  }
  if (StartsNoCase(name, L"tdfa")) return 29;
  return -1;
}

int CFileManager::AskImportMerge(int type) {
  switch (type) {
    case IMPORT_RIRU:
    case IMPORT_RIRU_VARSEN:
    case IMPORT_BRAKO:
      return 0;
    case IMPORT_INSPECTION_PLAN:
    case IMPORT_PLAN_TEXT:
    case IMPORT_PLAN_RULES:
      return 1;
    default:
      break;
  }
  const int answer = VTXMessageBox(nullptr, 108u, 109u, MB_YESNOCANCEL | MB_DEFBUTTON2, nullptr, IDNO, 105, 106, 107);
  if (answer == IDYES) return 1;
  if (answer == IDNO) return 0;
  return -1;
}

int CFileManager::CadSystemNumber(int type) {
  switch (type) {
    case 20: return 1;
    case 21: return 3;
    case 22: return 2;
    case 23: return 5;
    case 24: return 4;
    case 25: return 6;
    case 26: return 7;
    case 27: return 9;
    case 28: return 10;
    case 29: return 11;
    default: return -1;
  }
}

namespace {

bool IsCadSystemType(int type) { return type >= IMPORT_FIRST_CAD_SYSTEM && type <= IMPORT_LAST_CAD_SYSTEM; }

// Direct-CAD filter positions 0 to 7 and the types they stand for.
const int kDirectCadTypes[8] = {20, 22, 23, 25, 26, 27, 28, 29};

}  // namespace

CString CFileManager::ImportFilter(int type) {
  CString filter;
  if (IsCadSystemType(type)) {
    static const wchar_t* const kSystems[8][2] = {
        {L"Unigraphics", L"(*.PRT)|*.PRT|"},
        {L"Pro/ENGINEER", L"(*.PRT;*.ASM)|*.PRT*;*.ASM*|"},
        {L"ACIS", L"(*.SAT;*.SAB)|*.SAT;*.SAB|"},
        {L"SolidWorks", L"(*.SLDPRT;*.SLDASM)|*.SLDPRT*;*.SLDASM*|"},
        {L"CATIA 5", L"(*.CATPart;*.CATProduct)|*.CATPart;*.CATProduct|"},
        {L"Solid Edge", L"(*.PAR;*.ASM)|*.PAR;*.ASM|"},
        {L"Autodesk Inventor", L"(*.IPT;*.IAM)|*.IPT;*.IAM|"},
        {L"PLUV", L"(tdfa*)|tdfa*|"},
    };
    const CString format = Resource(2211);
    for (const auto& s : kSystems) {
      CString entry;
      if (format.IsEmpty()) entry = CString(s[0]) + L" ";
      else entry.Format(format.GetString(), s[0]);
      filter += entry + s[1];
    }
    return filter + Resource(287);
  }
  for (UINT id : {3916u, 3917u, 3918u, 3919u, 3929u, 287u}) filter += Resource(id);
  return filter;
}

int CFileManager::ImportFilterIndex(int type, int lastType) {
  int position;
  if (IsCadSystemType(type)) {
    position = 8;
    for (int i = 0; i < 8; ++i)
      if (kDirectCadTypes[i] == type) position = i;
  } else {
    position = type == -1 ? lastType : type;
    if (position > 19) position -= 10;
  }
  return position + 1;
}

int CFileManager::ImportTypeFromFilterIndex(int listType, int position) {
  if (IsCadSystemType(listType)) {
    if (position >= 1 && position <= 8) return kDirectCadTypes[position - 1];
    return position - 1;
  }
  const int type = position - 1;
  return type > 19 ? position + 9 : type;
}

void CFileManager::EnsureInspectionPlanParameters(int& decision) {
  const CString file = VTXGetProfileString(L"Inspection Plan", L"Parameters File", L"default.ipd");
  if (FileExists(file)) return;
  CImportFileDialogRequest request;
  request.Title = L"Choose an Inspection Plan default parameters file";
  request.DefaultExtension = L"IPD";
  request.Filter = L"Inspection plan default parameters files (*.IPD)|*.IPD|";
  request.Flags = FILE_DIALOG_FILE_MUST_EXIST | FILE_DIALOG_PATH_MUST_EXIST | FILE_DIALOG_HIDE_READ_ONLY;
  CString chosen;
  int index = 1;
  if (FileManagerServices().ShowFileDialog && FileManagerServices().ShowFileDialog(request, chosen, index)) {
    VTXWriteProfileString(L"Inspection Plan", L"Parameters File", chosen.GetString());
    return;
  }
  decision = -1;
}

int CFileManager::ChooseImportFile(CVTXpart_program* program, const CString& programFileName, CString& path,
                                   int& merge, int& type, int& cadFileExists) {
  // The program's own CAD file beside its program file.
  CString cadFile = programFileName;
  const int dot = cadFile.ReverseFind(L'.');
  cadFile = (dot >= 0 ? cadFile.Left(dot + 1) : cadFile + L".") + L"CAD";

  if (type == IMPORT_INSPECTION_PLAN && program && program->CadModel && FileManagerServices().ChoosePlansFromModel) {
    CString plans;
    const int chosen = FileManagerServices().ChoosePlansFromModel(program, plans);
    if (chosen < 0) return 1;
    if (chosen > 0) {
      merge = 1;
      int decision = 0;
      EnsureInspectionPlanParameters(decision);
      if (decision != -1) {
        path = plans;
        cadFileExists = FileExists(cadFile);
        return 0;
      }
    }
  }

  const CString section = Resource(3070);
  const int listType = type;
  for (;;) {
    CImportFileDialogRequest request;
    request.Title = Resource(3915);
    request.DefaultExtension = L"DMS";
    request.Flags = FILE_DIALOG_FILE_MUST_EXIST | FILE_DIALOG_PATH_MUST_EXIST | FILE_DIALOG_NO_CHANGE_DIR |
                    FILE_DIALOG_HIDE_READ_ONLY;
    request.Filter = ImportFilter(listType);
    request.InitialFolder = VTXGetProfileString(section, Resource(3111), L"");
    request.FilterIndex = ImportFilterIndex(listType, VTXGetProfileInt(section, Resource(3159), 0));
    CString chosen;
    int position = request.FilterIndex;
    if (!FileManagerServices().ShowFileDialog || !FileManagerServices().ShowFileDialog(request, chosen, position))
      return 1;
    if (position < 1) return 1;  // no filter of the list: refused
    VTXWriteProfileString(section, Resource(3111), FolderPart(chosen).GetString());
    const int chosenType = ImportTypeFromFilterIndex(listType, position);
    VTXWriteProfileInt(section, Resource(3159), chosenType);
    int choice = program && program->CadModel ? AskImportMerge(chosenType) : 0;
    if (chosenType == IMPORT_INSPECTION_PLAN) EnsureInspectionPlanParameters(choice);
    if (choice == -1) continue;  // the question was cancelled: choose again
    path = chosen;
    merge = choice;
    type = chosenType;
    cadFileExists = FileExists(cadFile);
    return 0;
  }
}

int CFileManager::ImportFile(CVTXpart_program* program, const CString& file, HWND parent, int& type, int& merge,
                             int passThrough, int highlight, int& imported, int& programNamed, int storeMode,
                             int handBack) {
  if (!program) return 1;
  if (type >= IMPORT_DETECT) {
    type = StartsNoCase(FileNamePart(file), L"LLF") ? IMPORT_OSTEN : ImportTypeFromExtension(program, file);
  }
  programNamed = program->Name != L"." ? 1 : 0;
  if (IsCadSystemType(type)) return ImportFromCadSystem(program, file, type, merge, handBack);
  if (type >= IMPORT_RIRU && type <= IMPORT_PLAN_RULES)
    return Translate(program, file, parent, type, merge, passThrough, imported, handBack);
  if (type >= 0 && type < IMPORT_RIRU)
    return ImportCad(program, file, type, merge, highlight, imported, storeMode, handBack);
  Message(program, 3528);
  return 1;
}
