#include "core/command/display_metafile.h"

#include <QCoreApplication>

#include "core/callbacks/ProbeKinds.h"
#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/DTypeInfo.h"
#include "core/helpers/BitmapScaling.h"
#include "core/helpers/CommandText.h"
#include "core/helpers/InterfaceRoutines.h"
#include "core/helpers/ProfileSettings.h"
#include "core/command/CommandServices.h"
#include "core/program/GraphicsServices.h"
#include "core/helpers/search_UID.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "core/helpers/NumberFormat.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CStringList.h"
#include "platform/crt/WideCrt.h"
#include "platform/ui/Clipboard.h"
#include "platform/win/CWnd.h"
#include "platform/win/CWinThread.h"
#include "suite/PLOTKIT/CGDispView.h"

namespace {

const bool registered = RegisterCommandClass<CVTXdisplay_metafile>(702);

constexpr int COMMENT_FIELD = 189;
constexpr int SCREEN_CAPTURE_SCALE = 502;
constexpr int SCREEN_CAPTURE_QUALITY = 503;
constexpr int SCREEN_CAPTURE_TYPE = 535;
constexpr int kTypedCommentLength = 254;

CString ApplicationName() {
  const std::wstring name = QCoreApplication::applicationName().toStdWString();
  return CString(name.c_str());
}

bool Vision(CVTXcommand* c) { return c->GetOwner() && IsVisionMachine(c->GetOwner(), false, false); }

CModalSettingsBase* Settings(CVTXcommand* c) {
  return c->GetOwner() ? c->GetOwner()->GetMainProgram()->ActiveSettings : nullptr;
}

CString Upper(CString s) {
  s.MakeUpper();
  return s;
}

// Picture-block schemas: the block follows KeepPicture in these, else it ends the record.
bool PictureAfterKeep(int schema) { return schema < 2505 || (schema >= 3000 && schema <= 3026); }
bool HasQualityAndScale(int schema) { return (schema >= 2505 && schema <= 2999) || schema >= 3027; }
bool HasCaptureType(int schema) { return (schema >= 843 && schema <= 899) || schema >= 928; }

}  // namespace

CVTXdisplay_metafile::CVTXdisplay_metafile(CVTXpart_program* program, CBitVector flags, BYTE displayFlag,
                                           const wchar_t* comment, std::vector<BYTE> metafile,
                                           const CxImage* picture, int captureNow, int captureType, int scale,
                                           int quality, int embedded)
    : CVTXdisplay(program, flags, displayFlag, comment),
      Metafile(std::move(metafile)),
      Embedded(embedded),
      CaptureType(captureType),
      Quality(quality),
      Scale(scale) {
  if (picture) Picture = *picture;
  if (program) {
    AnalysisSizeChoice = program->GetMainProgram()->AnalysisSizeChoice;
    AnalysisSizeCheck = program->GetMainProgram()->AnalysisSizeCheck;
  }
  if (captureNow) {
    sbit(MARKED, 1);
    executeprivate(0, 0);
  }
}

CString CVTXdisplay_metafile::TypeDescription() { return S_TV_DISPLAY_METAFILE; }

DTypeInfoObjectList* CVTXdisplay_metafile::InitializeDTypeInformation() {
  auto* list = new DTypeInfoObjectList(702);
  auto add = [list](int type, const CString& name, unsigned flags) {
    list->AddDType(static_cast<D_TYPES::D_TYPE>(type), name, 1, 1, flags);
  };
  add(COMMENT_FIELD, S_TV_DTYPE_COMMENT, 1);
  if (Vision(this)) add(SCREEN_CAPTURE_TYPE, S_TV_DTYPE_SCREEN_CAPTURE_TYPE, 0);
  add(SCREEN_CAPTURE_SCALE, S_TV_DTYPE_SCREEN_CAPTURE_SCALE, 0);
  add(SCREEN_CAPTURE_QUALITY, S_TV_DTYPE_SCREEN_CAPTURE_QUALITY, 0);
  return RegisterDTypeInfoList(list);
}

int CVTXdisplay_metafile::GetDTypeFormat(DTypeInfoFormat&, D_TYPES::D_TYPE type, LONG) {
  switch (static_cast<int>(type)) {
    case COMMENT_FIELD:
    case SCREEN_CAPTURE_SCALE:
    case SCREEN_CAPTURE_QUALITY:
    case SCREEN_CAPTURE_TYPE: return 1;
    default: return 0;
  }
}

D_TYPES::D_TYPE2* CVTXdisplay_metafile::get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) {
  const CString* list = nullptr;
  int value = 0;
  switch (static_cast<int>(type)) {
    case COMMENT_FIELD: return new D_TYPES::D_TYPEText(Comment);
    case SCREEN_CAPTURE_SCALE: list = &S_SCREEN_CAPTURE_SCALE_TOGGLE, value = Scale; break;
    case SCREEN_CAPTURE_QUALITY: list = &S_SCREEN_CAPTURE_QUALITY_TOGGLE, value = Quality; break;
    case SCREEN_CAPTURE_TYPE:
      if (!Vision(this)) return nullptr;
      list = &S_SCREEN_CAPTURE_TYPE_TOGGLE, value = CaptureType;
      break;
    default: return CVTXcommand::get_data(type, index, text, number);
  }
  text = Upper(*list);
  number = value;
  return new D_TYPES::D_TYPEText(get_list_item(text.GetString(), value));
}

CVTXcommand* CVTXdisplay_metafile::read_text(CString text, D_TYPES::D_TYPE type, LONG) {
  switch (static_cast<int>(type)) {
    case COMMENT_FIELD: Comment = text.Left(kTypedCommentLength); break;
    case SCREEN_CAPTURE_SCALE: Scale = _wtoi(text.GetString()); break;
    case SCREEN_CAPTURE_QUALITY: Quality = _wtoi(text.GetString()); break;
    case SCREEN_CAPTURE_TYPE: CaptureType = _wtoi(text.GetString()); break;
    default: break;
  }
  return nullptr;
}

int CVTXdisplay_metafile::convert_field_line(LONG line, LONG& position, LONG& index, D_TYPES::D_TYPE& type, LONG&) {
  // The comment is field 3 of the first line: after the two keywords and the quote.
  if (line == 0 && position == 3) {
    type = static_cast<D_TYPES::D_TYPE>(COMMENT_FIELD);
    index = 0;
  }
  return 1;
}

int CVTXdisplay_metafile::postin(int kind, CStringList*, CStringList*) {
  if (kind != 4 || !GetOwner()) return 0;
  // The whole line as the importer read it: the comment lies between its outer quotes.
  const CString line = GetOwner()->GetMainProgram()->ImportCommandText;
  const int first = line.Find(L'"');
  const int last = line.ReverseFind(L'"');
  Comment = first >= 0 && last > first ? line.Mid(first + 1, last - first - 1).Left(kTypedCommentLength) : CString();
  return 0;
}

void CVTXdisplay_metafile::markprivate(int) { sbit(MARKED, 1); }

void CVTXdisplay_metafile::create_text(int mode) {
  CVTXpart_program* p = GetOwner();
  if (!p) return;
  const DWORD state = p->CurrentDisplayState();
  const bool text = (state & 1) != 0;
  const bool summary = (state & 0x40) != 0;
  if (!text && !(summary && bit(MARKED))) return;
  if (!Embedded) new_command_ex(mode, this);
  const CString separator = global_LocaleSeparator + L" ";
  if (text) {
    add_field(p, S_ES_DISPLAY_FS.GetString(), 0, 0, nullptr, 0, 0);
    add_field(p, S_ES_METAFILE.GetString(), 0, 0, nullptr, 0, 0);
    add_field(p, (separator + L"\"").GetString(), 0, 0, nullptr, 0, 0);
  } else if (!Embedded) {
    add_field(p, L"\"", 0, 0, nullptr, 0, 0);
  }
  if (!(Embedded && summary)) {
    add_field(p, Comment.GetString(), 0, 1, nullptr, COMMENT_FIELD, 0);
    add_field(p, L"\"", 0, 0, nullptr, 0, 0);
  }
  if (summary && (state & 0x200000)) {
    // Picture output to a text generator: the captured image, else the metafile as a
    // field of kind 3.
    if (!Embedded) new_line(p);
    if (Picture.IsValid())
      add_generator_picture(p, &Picture);
    else if (!Metafile.empty())
      add_field(p, L"", 0, 3, Metafile.data(), 0, 0);
  }
  if (mode == 4 && !summary) {
    struct Toggle {
      const CString* list;
      int type, value;
    };
    const Toggle toggles[] = {{&S_SCREEN_CAPTURE_TYPE_TOGGLE, SCREEN_CAPTURE_TYPE, CaptureType},
                              {&S_SCREEN_CAPTURE_SCALE_TOGGLE, SCREEN_CAPTURE_SCALE, Scale},
                              {&S_SCREEN_CAPTURE_QUALITY_TOGGLE, SCREEN_CAPTURE_QUALITY, Quality}};
    const bool vision = Vision(this);
    for (const Toggle& t : toggles) {
      if (t.type == SCREEN_CAPTURE_TYPE && !vision) continue;
      add_field(p, separator.GetString(), 0, 0, nullptr, 0, 0);
      add_field(p, t.list->GetString(), 0, 5 + t.value, reinterpret_cast<void*>(1), t.type, 0);
    }
  }
  if (!Embedded) end_command_ex(mode, p);
}

void CVTXdisplay_metafile::QueueEnd() {
  if (ProgramServices().QueueEndCallBack) ProgramServices().QueueEndCallBack(GetOwner(), this, -1);
}

int CVTXdisplay_metafile::executeprivate(int step, int) {
  if (step != 0 || !bit(MARKED)) return 0;
  CVTXpart_program* p = GetOwner();
  // With the picture kept, or without a graphics view, the command only ends.
  if (!KeepPicture && p && p->GraphicsView && !Capture()) return 0;
  QueueEnd();
  return 0;
}

double CVTXdisplay_metafile::CaptureScale(HBITMAP bitmap) {
  switch (Scale) {
    case 1: return 0.25;
    case 2: return 0.5;
    case 3: return 0.75;
    case 4: return 1.0;
    default: return GetBitmapSizeRatio(GetOwner(), bitmap);
  }
}

bool CVTXdisplay_metafile::Capture() {
  CVTXpart_program* p = GetOwner();
  Picture.Destroy();
  Metafile.clear();
  if (CaptureType == 0) {
    CGDispView* view = p->GraphicsView;
    view->SetScreenCaptureWidth(p->EditWindow ? VTXGetProfileInt(L"EditWindow", L"EWScreenCaptureBitmapWidth", 608) : 0);
    view->OutputToClipBoard(1, 0);
    view->SetScreenCaptureWidth(0);
  } else if (auto copy = GraphicsServices().CopyLiveImageToClipboard) {
    copy(p);
  }
  if (!IsClipboardFormatAvailable(CF_ENHMETAFILE) && !IsClipboardFormatAvailable(CF_BITMAP)) return false;
  CWnd* mainWindow = AfxGetMainWnd();
  if (!OpenClipboard(mainWindow ? mainWindow->GetSafeHwnd() : nullptr)) {
    if (auto show = CommandServices().ShowStatusMessage) {
      CString format, message;
      format.LoadString(1644);
      message.Format(format.GetString(), ApplicationName().GetString());
      show(message);
    }
    return false;
  }
  if (IsClipboardFormatAvailable(CF_BITMAP)) {
    HBITMAP bitmap = GetClipboardBitmap();  // stays the clipboard's
    HBITMAP copy = ScaleBitmap(bitmap, CaptureScale(bitmap));
    if (copy) {
      SetPictureFromBitmap(nullptr, copy);
      DeleteObject(copy);
    }
  } else {
    Metafile = GetClipboardEnhMetafile();
  }
  CloseClipboard();
  return true;
}

bool CVTXdisplay_metafile::SetPictureFromBitmap(HDC, HBITMAP bitmap) {
  return PictureFromBitmap(Picture, bitmap, QualityBitCount(Quality));
}

int CVTXdisplay_metafile::is_ready() {
  CModalSettingsBase* e = Settings(this);
  return KeepPicture || !e || !e->RequestHead ? 1 : 0;
}

int CVTXdisplay_metafile::CommandRequiresSynchronization() {
  CModalSettingsBase* e = Settings(this);
  if (e && e->PathMode) return 0;
  return IsMarkedForMoreThanOneArm();
}

void CVTXdisplay_metafile::SerializePicture(CArchive& ar) {
  if (ar.IsStoring()) {
    Picture.DecreaseBpp(static_cast<DWORD>(QualityBitCount(Quality)));
    if (!Picture.IsValid()) {
      ar << static_cast<DWORD>(0);
      return;
    }
    ar << static_cast<DWORD>(1);
    ar.Write(Picture.Info().data(), static_cast<UINT>(CxImage::kInfoSize));
    ar.Write(Picture.Bits().data(), Picture.GetImageSize());
    return;
  }
  if (GetPRGSchema(GetOwner()) < 123) return;
  DWORD present = 0;
  ar >> present;
  if (!present) return;
  BYTE info[CxImage::kInfoSize];
  if (ar.Read(info, sizeof info) != sizeof info) AfxThrowArchiveException(CArchiveException::endOfFile);
  const DWORD size = info[20] | info[21] << 8 | info[22] << 16 | static_cast<DWORD>(info[23]) << 24;
  ar.EnsureAvailable(size, 1);  // a damaged size cannot ask for more than the file holds
  std::vector<BYTE> bits(size);
  if (size && ar.Read(bits.data(), size) != size) AfxThrowArchiveException(CArchiveException::endOfFile);
  Picture.CreateFromDib(info, sizeof info, bits.data(), bits.size());
}

void CVTXdisplay_metafile::Serialize(CArchive& ar) {
  CVTXdisplay::Serialize(ar);
  const int schema = GetPRGSchema(GetOwner());
  if (ar.IsStoring()) {
    ar << static_cast<DWORD>(Metafile.size());
    if (!Metafile.empty()) ar.Write(Metafile.data(), static_cast<UINT>(Metafile.size()));
    ar << static_cast<DWORD>(KeepPicture);
    if (PictureAfterKeep(schema)) SerializePicture(ar);
    ar << static_cast<DWORD>(AnalysisSizeChoice) << static_cast<DWORD>(AnalysisSizeCheck);
    if (HasCaptureType(schema)) ar << static_cast<DWORD>(CaptureType);
    if (HasQualityAndScale(schema)) {
      ar << static_cast<DWORD>(Quality) << static_cast<DWORD>(Scale);
      if (!Embedded) SerializePicture(ar);
    }
    return;
  }
  DWORD v = 0;
  if (schema <= 72) {
    DWORD header[3];
    ar >> header[0] >> header[1] >> header[2];  // mapping mode, width, height of old metafiles
  }
  DWORD n = 0;
  ar >> n;
  ar.EnsureAvailable(n, 1);
  Metafile.assign(n, 0);
  if (n && ar.Read(Metafile.data(), n) != n) {
    Metafile.clear();
    AfxThrowArchiveException(CArchiveException::endOfFile);
  }
  KeepPicture = 0;
  if (schema >= 50) ar >> v, KeepPicture = static_cast<int>(v);
  Picture.Destroy();
  if (PictureAfterKeep(schema)) SerializePicture(ar);
  if (schema >= 309) {
    ar >> v, AnalysisSizeChoice = static_cast<int>(v);
    ar >> v, AnalysisSizeCheck = static_cast<int>(v);
  }
  CaptureType = 0;
  if (HasCaptureType(schema)) ar >> v, CaptureType = static_cast<int>(v);
  if (HasQualityAndScale(schema)) {
    ar >> v, Quality = static_cast<int>(v);
    ar >> v, Scale = static_cast<int>(v);
    if (!Embedded) SerializePicture(ar);
  }
}
