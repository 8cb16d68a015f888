// Reading the program file of this or any older schema back into the program.
#include <algorithm>
#include <memory>

#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/command.h"
#include "core/files/File_Header.h"
#include "core/program/MachineInterfaceBase.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramFile.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "core/helpers/MessageBox.h"
#include "suite/GEOMIXU/GEOMIXU.h"
#include "suite/PLOTKIT/OpenGLStorage.h"
#include "core/settings/ProgramSettingsBlock.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/CException.h"
#include "platform/afx/CFileException.h"
#include "platform/afx/CMemFile.h"
#include "platform/afx/Guid.h"
#include "core/command/CommandServices.h"

namespace {

template <class T>
struct Restore {
  T& ref;
  T saved;
  Restore(T& r, T value) : ref(r), saved(r) { ref = value; }
  ~Restore() { ref = saved; }
};

// A hit of an older kind becomes its feature command under the same UID.
CVTXcommand* ConvertHitToFeature(CVTXcommand* c) {
  CVTXcommand* converted = c->ConvertToNewFeature();
  if (!converted || converted == c) return c;
  const ULONGLONG uid = c->get_UID();
  delete c;
  converted->SetUID(uid);
  return converted;
}

bool IsEndOfFile(CException* e) {
  if (auto* a = dynamic_cast<CArchiveException*>(e)) return a->m_cause == CArchiveException::endOfFile;
  if (auto* f = dynamic_cast<CFileException*>(e)) return f->m_cause == CFileException::endOfFile;
  return false;
}

// Links a read command (with any successors of its own) after the current command.
void LinkAfterCurrent(CVTXpart_program* m, CVTXcommand* c) {
  CVTXcommand* tail = c;
  while (tail->GetNext()) tail = tail->GetNext();
  CVTXcommand* cur = m->CurrentCommand;
  CVTXcommand* after = cur ? cur->GetNext() : m->FirstCommand;
  c->SetPrevLink(cur);
  if (cur) cur->SetNextLink(c);
  else m->FirstCommand = c;
  tail->SetNextLink(after);
  if (after) after->SetPrevLink(tail);
  m->CurrentCommand = tail;
}

CString SkipFramedRecord(CArchive& ar);

// Reads a station-copy or previous-instance chain of a command entry.
void LoadChain(CArchive& ar, CVTXpart_program* p, CVTXcommand* owner, bool stationCopies, int schema,
               const CString& fileName) {
  WORD n = 0;
  ar >> n;
  for (WORD i = 0; i < n; ++i) {
    const size_t texts = p->ReadTexts.size();
    WORD type = 0;
    ar >> type;
    // A type the factory does not know reads nothing; a framed record is stepped over.
    std::unique_ptr<CVTXcommand> x(CreateCommandByType(p, type, nullptr));
    if (!x) {
      if (ProgramFile::IsFramed(schema)) SkipFramedRecord(ar);
      continue;
    }
    ProgramFile::LoadRecord(ar, x.get(), schema, p, fileName);
    CVTXcommand* c = ConvertHitToFeature(x.release());
    if (stationCopies) {
      // A copy the command cannot keep (it keeps none, or not of this kind) is dropped.
      if (!owner->AddToEndOfStationCopies(c)) delete c;
    } else {
      owner->AddToEndOfPreviousInstanceList(c);
      p->ReadTexts.resize(texts);
    }
  }
}

// Steps over one framed record, answering its type description.
CString SkipFramedRecord(CArchive& ar) {
  DWORD length = 0;
  CString description;
  ar >> length >> description;
  ar.EnsureAvailable(length, 1);
  std::vector<BYTE> skip(length);
  if (length && ar.Read(skip.data(), length) != length) AfxThrowArchiveException(CArchiveException::endOfFile);
  return description;
}

// Steps over a whole command entry of an unknown type (its record and, from schema
// 3042 on, its station copies and previous instances) and reports it.
void SkipEntry(CArchive& ar, int schema, CVTXpart_program* p, const CString& fileName, int type) {
  CString description = SkipFramedRecord(ar);
  if (schema >= 3042)
    for (int chain = 0; chain < 2; ++chain) {
      WORD n = 0;
      ar >> n;
      for (WORD i = 0; i < n; ++i) {
        WORD t = 0;
        ar >> t;
        SkipFramedRecord(ar);
      }
    }
  CString reason;
  reason.Format(L"%s (command type %d is not known and was left out)", description.GetString(), type);
  ProgramFile::ReportText(p, fileName, reason);
}

}  // namespace

int gHasFixture = 0;
int gHasDefinedScan = 0;

int CVTXpart_program::LoadFromFile(int withoutCadModel, int commandsOnly) {
  CVTXpart_program* m = MainProgram;
  Restore<int> editCopy(m->EditCopyFlag, 0);
  Restore<int> loading(LoadingProgram, 1);
  Restore<int> autoUid(AutoUID, 0);  // commands take their UIDs from their records
  HighestSequenceNumber = 0;
  ReadingStopped = 0;
  LastFileError = CString();
  CMachineInterfaceBase* arm1 = m->MachineInterfaceForArm[0];
  if (!arm1 || !arm1->IsSecondMachine()) m->ArmModeRequest[1] = m->ArmModeRequest[2] = m->ArmModeRequest[3] = 0;
  DropFirstOptionProbe = 1;
  const CString fileName = GetProgramFileName();
  const int fileSchemaBefore = FileSchema;
  // Every exit leaves the program on the current schema.
  struct SchemaReset {
    int& s;
    ~SchemaReset() { s = global_VTXSCHEMA; }
  } schemaReset{SchemaNumber};

  std::vector<BYTE> bytes;
  bool compound = false, damaged = false;
  if (!ProgramFile::ReadContainer(fileName, L"PARTPROG", bytes, compound, damaged)) {
    if (damaged) ProgramFile::ReportError(this, fileName, ProgramFile::ERR_ARCHIVE);
    return 0;
  }
  ProgramTrace(L"DESERIALIZE:  Reading %s.\n", fileName.GetString());
  CMemFile mem(bytes.empty() ? nullptr : bytes.data(), static_cast<UINT>(bytes.size()), 0);
  CArchive ar(&mem, CArchive::load, 32000);
  auto fail = [&](CException* e, int code) {
    if (e) {
      ProgramFile::ReportText(this, fileName, ProgramFile::ExceptionText(e));
      e->Delete();
    } else {
      ProgramFile::ReportError(this, fileName, code);
    }
    ar.Abort();
    FileSchema = fileSchemaBefore;
    return 0;
  };

  int schema = 0;
  try {
    ar >> schema;
  } catch (CException* e) {
    e->Delete();
    return fail(nullptr, ProgramFile::ERR_ARCHIVE);
  }
  if (schema <= 0) return fail(nullptr, ProgramFile::ERR_ARCHIVE);
  if (schema > global_VTXSCHEMA) return fail(nullptr, ProgramFile::ERR_NEWER_VERSION);
  SchemaNumber = FileSchema = schema;
  CModalSettingsBase* settings = m->ActiveSettings;

  DWORD count = 0;
  try {
    if (!OpenGLImagesArchive(schema, nullptr, ar, GetGraphicsView())) return fail(nullptr, ProgramFile::ERR_ARCHIVE);
    WORD headerType = 0;
    ar >> headerType;
    m->VisionTME.VisionSupportCount = 0;
    CVTXcommand* header = headerType == 12345 ? CreateCommandByType(this, 12345, nullptr) : nullptr;
    if (!header) return fail(nullptr, ProgramFile::ERR_ARCHIVE);
    {
      Restore<int> headerOnly(global_HeaderOnly, 0);
      std::unique_ptr<CVTXcommand> guard(header);
      ProgramFile::LoadRecord(ar, header, schema, this, fileName);
      guard.release();
    }
    LinkAfterCurrent(m, header);
    if (auto* h = dynamic_cast<CVTXFile_Header*>(header))
      if (h->GetUnits() == 0 || h->GetUnits() == 1) {
        Units = h->GetUnits();
        InchFactor = Units ? 25.4 : 1.0;
      }
    ProgramTrace(L"DESERIALIZE:  Trying to read the count.\n");
    ar >> count;
    ProgramTrace(L"DESERIALIZE:  The count is %d.\n", static_cast<int>(count));
    {
      // The startup view set is for the graphics views; without them it is read and
      // dropped, leaving the UID counter as it was.
      const ULONGLONG highest = HighestUID;
      std::unique_ptr<CVTXcommand> viewSet(CreateCommandByType(this, 50, nullptr));
      if (!viewSet) viewSet = std::make_unique<CVTXcommand>(this);
      ProgramTrace(L"DESERIALIZE:  Trying to deserialize the startup viewset.\n");
      ProgramFile::LoadRecord(ar, viewSet.get(), schema, this, fileName);
      viewSet.reset();
      HighestUID = highest;
    }
    if (schema == 3085) {
      // The report image cache of that version is read and dropped.
      const DWORD_PTR entries = ar.ReadCount();
      if (entries) AfxThrowArchiveException(CArchiveException::badIndex);
    }
    if (schema >= 2120) {
      DWORD t = 0;
      ar >> t;
      CreationTime = t;
    }
    if (ProgramFile::HasSearchIdBlock(schema)) {
      if (auto fn = ProgramServices().SerializeUsedSearchIds) fn(this, ar);
      else {
        DWORD n = 0;
        ar >> n;
        if (n) AfxThrowArchiveException(CArchiveException::badIndex);
      }
    }
    if (auto fn = ProgramServices().SerializePointsFromHits) fn(this, ar);
    else {
      DWORD n = 0;
      ar >> n;
      if (n) AfxThrowArchiveException(CArchiveException::badIndex);
    }
  } catch (CException* e) {
    return fail(e, 0);
  }

  // Room in the UID index for the commands; a damaged count asks for no more than the
  // file could hold (an entry takes more than eight bytes).
  UIDIndex.Reserve(std::min<size_t>(count, bytes.size() / 8));
  CVTXcommand* openBlock = nullptr;
  int optionProbesSeen = 0;
  for (DWORD i = 0; i < count; ++i) {
    WORD type = 0;
    try {
      ar >> type;
    } catch (CException* e) {
      return fail(e, 0);
    }
    ProgramTrace(L"DESERIALIZE:  Got new object type %d.\n", static_cast<int>(type));
    CVTXcommand* c = CreateCommandByType(this, type, nullptr);
    if (!c && ProgramFile::IsFramed(schema)) {
      // A framed entry of a type this build does not know is stepped over whole.
      try {
        SkipEntry(ar, schema, this, fileName, type);
      } catch (CException* e) {
        return fail(e, 0);
      }
      continue;
    }
    if (!c) return fail(nullptr, ProgramFile::ERR_ARCHIVE);
    try {
      ProgramFile::LoadRecord(ar, c, schema, this, fileName);
    } catch (CException* e) {
      // Reading stops here; the commands before this record stay.
      ProgramFile::ReportText(this, fileName, ProgramFile::ExceptionText(e));
      e->Delete();
      delete c;
      ReadingStopped = 1;
      break;
    }
    c = ConvertHitToFeature(c);
    if (schema >= 3042) {
      try {
        LoadChain(ar, this, c, true, schema, fileName);
        LoadChain(ar, this, c, false, schema, fileName);
      } catch (CException* e) {
        delete c;
        return fail(e, 0);
      }
    }
    CVTXcommand::handleDeprecatedCommand(c);
    if (!c) continue;
    if (c->type() == 111) {
      const bool first = optionProbesSeen++ == 0;
      DropFirstOptionProbe = 0;
      if (first && (schema <= 731 || schema == 800)) {
        delete c;
        continue;
      }
    }
    if (c->get_UID() > HighestUID) HighestUID = c->get_UID();
    if (c->is_alignment() && settings) settings->SetCurrentAlignment(c, 0, 1);
    if (m->CurrentCommand && c->is_dim_location_axis()) {
      CVTXcommand* x = m->CurrentCommand;
      while (x && x->type() != 1000 && x->type() != 1001) x = x->GetPrev();
      if (!x || x->type() != 1000) {
        delete c;
        continue;
      }
    }
    LinkAfterCurrent(m, c);
    if (static_cast<UINT>(c->GetSequenceNumber()) > HighestSequenceNumber)
      HighestSequenceNumber = static_cast<UINT>(c->GetSequenceNumber());
    if (c->IsExecutedByArmOnly(2) && m->ArmModeRequest[1] == 0 && !m->MultipleArms) m->ArmModeRequest[1] = 1;
    if (openBlock) openBlock->MatchExecutionArmsToMine(c);
    if (c->is_end_block()) openBlock = nullptr;
    else if (c->is_start_block() && !c->is_measured_feature_command(1, 0)) openBlock = c;
    if (c->IsExecutedByArm(2) && c->CouldOnlyExecuteOnArmOne(schema)) c->SetExecuteOnArm(2, 0);
    if (c->type() == 172) gHasFixture = 1;
    if (c->type() == 214)
      if (auto defined = ProgramServices().IsDefinedScan; defined && defined(c)) {
        gHasDefinedScan = 1;
        DefinedScans.push_back(c);
      }
    c->sbit(QS_SELECTED, 0);
  }

  if (!ReadingStopped) {
    try {
      BYTE illumination = 1, vision = 1;
      if (ProgramFile::HasIlluminationFlag(schema)) ar >> illumination;
      if (illumination && ProgramFile::HasIlluminationData(schema)) {
        // No machine of this program has illumination data to read into.
        if (auto fn = CommandServices().MessageBox) fn(this, 800, nullptr, 0);
        ProgramFile::ReportText(this, fileName, L"The illumination data of the program cannot be read.");
        ar.Abort();
        FileSchema = fileSchemaBefore;
        return 0;
      }
      if (ProgramFile::HasIlluminationFlag(schema)) ar >> vision;
      if (vision && ProgramFile::HasIlluminationData(schema)) m->VisionTME.Serialize(ar);
      if (schema >= 3042) {
        DWORD n = 0;
        ar >> n;
        std::vector<ULONGLONG> uids;
        for (DWORD k = 0; k < n; ++k) {
          DWORD hi = 0, lo = 0;
          ar >> hi >> lo;
          uids.push_back((static_cast<ULONGLONG>(hi) << 32) | lo);
        }
        TrackedCommandUids.swap(uids);
      }
      if (!commandsOnly) {
        WORD marker = 0;
        ar >> marker;
        if (marker == 0xFFFF) {
          try {
            SerializeProgramSettings(ar, this);
          } catch (CException* e) {
            // Older files end early inside the program data block.
            if (!IsEndOfFile(e)) throw;
            e->Delete();
          }
          if (!HasProgramGuid) HasProgramGuid = SUCCEEDED(CoCreateGuid(&ProgramGuid)) ? 1 : 0;
        } else {
          ProgramFile::ReportError(this, fileName, ProgramFile::ERR_END_MARKER);
        }
      }
    } catch (CException* e) {
      return fail(e, 0);
    }
    ar.Abort();
  } else {
    ar.Abort();
  }
  LoadCadModel(withoutCadModel);
  SavedFlag = 1;
  return 1;
}

void CVTXpart_program::LoadCadModel(int withoutCadModel) {
  if (global_RemotePanelMode || withoutCadModel) return;
  Restore<int> loadingCad(LoadingCadModel, 1);
  CadModel = 0;
  const CString cadFile = GetCadFileName();
  CadModel = CADCollCreateFromArchive(cadFile.GetString(), SchemaNumber);
  if (CadModel) OpenGLLightingFromArchive(cadFile.GetString(), CadModel, 1, GetGraphicsView(), -1);
}
