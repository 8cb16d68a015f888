#include "core/files/ExportFileChoice.h"

#include "core/callbacks/ProfileWrites.h"
#include "core/files/FileManager.h"
#include "core/helpers/ProfileSettings.h"

namespace {

constexpr UINT TITLE = 25398;
constexpr UINT FILTER_FIRST = 25399;
constexpr UINT FILTER_SECOND = 25400;
constexpr UINT SECTION = 3070;
constexpr UINT FOLDER_KEY = 3112;
constexpr UINT POSITION_KEY = 3160;

struct Kind {
  int code;
  const wchar_t* extension;
};
const Kind kKinds[] = {{1, L".DMS"},  {2, L".IGS"}, {10, L".STP"}, {11, L".STP"}, {12, L".VDA"}, {16, L".DXF"},
                       {21, L".STL"}, {7, L".BAS"}, {8, L".TXT"},  {9, L".DES"},  {20, L".AS3"}};
constexpr int KINDS = static_cast<int>(sizeof(kKinds) / sizeof(kKinds[0]));

bool HasExtension(const CString& path) {
  const int dot = path.ReverseFind(L'.');
  const int slash = path.ReverseFind(L'\\') > path.ReverseFind(L'/') ? path.ReverseFind(L'\\') : path.ReverseFind(L'/');
  return dot > slash && dot < path.GetLength() - 1;
}

}  // namespace

int ExportCodeOfPosition(int position) { return position >= 0 && position < KINDS ? kKinds[position].code : 0; }

const wchar_t* ExportExtensionOfPosition(int position) {
  return position >= 0 && position < KINDS ? kKinds[position].extension : L"";
}

CExportOutputServices& ExportOutputServices() {
  static CExportOutputServices services;
  return services;
}

int ChooseExportFile(CVTXpart_program*, CString& fileName, int& position, int& code) {
  auto show = FileManagerServices().ShowFileDialog;
  if (!show) return 1;
  CImportFileDialogRequest request;
  request.Title = AfxLoadString(TITLE);
  request.Filter = AfxLoadString(FILTER_FIRST) + AfxLoadString(FILTER_SECOND);
  int bars = 0;
  for (int i = 0; i < request.Filter.GetLength(); ++i) bars += request.Filter[i] == L'|';
  const int entries = (bars + 2) / 2 - 1;
  const CString section = AfxLoadString(SECTION);
  request.InitialFolder = VTXGetProfileString(section, AfxLoadString(FOLDER_KEY), L"");
  request.Flags = FILE_DIALOG_HIDE_READ_ONLY | FILE_DIALOG_NO_CHANGE_DIR | FILE_DIALOG_PATH_MUST_EXIST;
  int shown = position;
  if (shown < 0 || shown >= entries) shown = VTXGetProfileInt(section, AfxLoadString(POSITION_KEY), 1);
  if (shown < 0 || shown >= entries) shown = 1;
  request.FilterIndex = shown + 1;
  CString path;
  int chosen = request.FilterIndex;
  if (!show(request, path, chosen) || path.IsEmpty()) return 1;
  position = chosen - 1;
  VTXWriteProfileInt(section, AfxLoadString(POSITION_KEY), position);
  if (position < 0 || position >= KINDS) return 1;
  code = kKinds[position].code;
  fileName = HasExtension(path) ? path : path + kKinds[position].extension;
  return 0;
}

void FinishExportOutput(CVTXpart_program* program, const CString& first, const CString& second) {
  if (auto run = ExportOutputServices().RunPostProcessorOutput) run(program, first, second);
  if (auto changed = FileManagerServices().NotifyCadChanged) changed(program);
}
