// Writing the program file: the "PARTPROG" stream with the header, the startup view
// set, one entry per command and the blocks after them, the "SUBROUTINES" index beside
// it. The stream is built in memory first and reaches the disk in one safe write.
#include <memory>

#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/command.h"
#include "core/files/File_Header.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramFile.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "core/settings/ProgramSettingsBlock.h"
#include "suite/GEOMIXU/GEOMIXU.h"
#include "suite/PLOTKIT/OpenGLStorage.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CException.h"
#include "platform/afx/CMemFile.h"
#include "core/command/CommandServices.h"

namespace {

// Restores a value on every exit.
template <class T>
struct Restore {
  T& ref;
  T saved;
  Restore(T& r, T value) : ref(r), saved(r) { ref = value; }
  ~Restore() { ref = saved; }
};

std::vector<BYTE> TakeBytes(CMemFile& mem) {
  const size_t n = static_cast<size_t>(mem.GetLength());
  BYTE* data = mem.Detach();
  std::vector<BYTE> bytes(data, data + n);
  free(data);
  return bytes;
}

// A command of type 0 or one that the arm filter leaves out is not written.
bool Skipped(CVTXpart_program* p, CVTXcommand* c) {
  if (c->type() == 0) return true;
  if (!p->SaveArm1CommandsOnly && !p->SaveArm2CommandsOnly) return false;
  auto markedFor = [&](int arm) {
    if (!c->is_dimension()) return c->IsMarkedForArm(arm) != 0;
    CVTXcommand* f[3] = {c->get_feature1(), c->get_feature2(), c->get_feature3()};
    for (CVTXcommand* x : f)
      if (x && x->IsMarkedForArm(arm)) return true;
    return false;
  };
  if (p->SaveArm1CommandsOnly && !markedFor(1)) return true;
  if (p->SaveArm2CommandsOnly && !markedFor(2)) return true;
  return false;
}

// The command after c's entry: a command the schema cannot hold stands for its block.
CVTXcommand* NextEntry(CVTXcommand* c, bool supported) {
  if (supported) return c->GetNext();
  CVTXcommand* top = c->GetNextTopLevelCommand();
  return top != c->GetNext() ? top : c->GetNext();
}

void StoreChain(CArchive& ar, CVTXcommand* first, bool stationCopies, int schema) {
  WORD n = 0;
  for (CVTXcommand* x = first; x; x = stationCopies ? x->GetNextStationCopy() : x->GetPrevInstance()) ++n;
  ar << n;
  for (CVTXcommand* x = first; x; x = stationCopies ? x->GetNextStationCopy() : x->GetPrevInstance()) {
    ar << static_cast<WORD>(x->type());
    ProgramFile::StoreRecord(ar, x, schema);
  }
}

// One comment in place of a command (and its block) that the schema cannot hold.
bool StoreReplacement(CArchive& ar, CVTXpart_program* p, int schema) {
  // The comment lives only for the write; the program's counters stay as they were.
  Restore<ULONGLONG> uid(p->HighestUID, p->HighestUID);
  Restore<UINT> sequence(p->HighestSequenceNumber, p->HighestSequenceNumber);
  std::unique_ptr<CVTXcommand> comment(CreateCommandByType(p, 170, nullptr));
  if (!comment) return false;
  CString first;
  if (!first.LoadString(52489)) first = L"A command that this file version cannot hold was left out.";
  comment->read_text(L"3", static_cast<D_TYPES::D_TYPE>(190), 0);
  comment->read_text(first, static_cast<D_TYPES::D_TYPE>(189), 1);
  ar << static_cast<WORD>(170);
  ProgramFile::StoreRecord(ar, comment.get(), schema);
  return true;
}

void DefaultSerializeBlock(CArchive& ar) {
  if (ar.IsStoring()) ar << static_cast<DWORD>(0);
  else {
    DWORD n = 0;
    ar >> n;
    if (n != 0) AfxThrowArchiveException(CArchiveException::badIndex);
  }
}

}  // namespace

int CVTXpart_program::Serialize(int& result, int clearAfterSave, int saveCadModel, int storeCurrentViewSet,
                                CVTXcommand* viewSet) {
  CVTXpart_program* m = MainProgram;
  ProgramTrace(L"SERIALIZE:  This program contains the following objects:\n");
  for (CVTXcommand* c = m->FirstCommand; c; c = c->GetNext()) ProgramTrace(L"  %d\n", c->type());
  Restore<int> editCopy(m->EditCopyFlag, 0);
  result = 1;
  Restore<int> saving(SavingProgram, 1);
  const CString fileName = GetProgramFileName();
  CloseStorage();

  // The subroutine index follows the program's own schema, not the file version.
  std::unique_ptr<std::vector<BYTE>> subroutines;
  if (SchemaNumber > 3050) {
    std::vector<CString> names;
    for (CVTXcommand* c = m->FirstCommand; c; c = c->GetNext())
      if (c->type() == 75 && !c->get_id(0, 0).IsEmpty()) names.push_back(c->get_id(0, 0));
    if (!names.empty()) {
      CMemFile mem;
      CArchive ar(&mem, CArchive::store);
      ar << static_cast<DWORD>(2);
      ar.WriteCount(names.size());
      for (const CString& n : names) ar << n;
      ar << static_cast<DWORD>(Units);
      ar.Close();
      subroutines = std::make_unique<std::vector<BYTE>>(TakeBytes(mem));
    }
  }

  if (!m->FirstCommand || !m->FirstCommand->GetNext()) {
    if (auto fn = CommandServices().MessageBox) fn(this, 5042, nullptr, 0);
    return 0;
  }
  if (m->CurrentCommand && m->CurrentCommand->type() != 12345 && Name == L".") return 0;
  m->VisionTME.VisionSupportCount = 0;

  // The file version.
  if (FileSchema != global_VTXSCHEMA && !SaveAsSchemaChosen) {
    if (AutoSaveInProgress || !SaveInOlderSchema) {
      if (!AutoSaveInProgress) FileSchema = global_VTXSCHEMA;
    } else if (!OlderSchemaQuestionAsked) {
      OlderSchemaQuestionAsked = 1;
      auto ask = CommandServices().MessageBox;
      result = ask ? ask(this, 5907, nullptr, 3) : 2;  // no one to ask: Cancel, nothing saved
      if (result == 2) {
        OlderSchemaQuestionAsked = 0;
        return 0;
      }
      if (result == 7) {
        SaveInOlderSchema = 0;
        FileSchema = global_VTXSCHEMA;
      } else if (result != 6) {
        return 0;
      }
    }
  }
  // An automatic save writes the current version without changing the version that
  // the program is to be saved in.
  const int schema = AutoSaveInProgress ? global_VTXSCHEMA : FileSchema;
  Restore<int> schemaNumber(SchemaNumber, schema > 525 ? schema : SchemaNumber);

  CMemFile mem(64 * 1024);
  CModalSettingsBase* settings = m->ActiveSettings;
  CVTXcommand* alignmentBefore = settings ? settings->CurrentAlignment : nullptr;
  try {
    CArchive ar(&mem, CArchive::store, 4096);
    // The header comes first; a program without one gets it now.
    if (m->FirstCommand->type() != 12345) {
      auto* header = new CVTXFile_Header(this, HeaderText1, HeaderText2, HeaderText3);
      header->SetUnits(Units);
      header->InsertBefore(m->FirstCommand, 0, 0);
      if (!m->CurrentCommand) SetCurrentCommand(header);
    }
    CVTXcommand* header = m->FirstCommand;
    DWORD count = 1;
    for (CVTXcommand* c = header->GetNext(); c;) {
      const bool supported = c->IsSupportedBySchema(schema) != 0;
      if (!Skipped(this, c)) ++count;
      c = NextEntry(c, supported);
    }
    ar << static_cast<DWORD>(schema);
    if (!OpenGLImagesArchive(schema, nullptr, ar, GetGraphicsView())) {
      ProgramFile::ReportError(this, fileName, ProgramFile::ERR_ARCHIVE);
      return 0;
    }
    ar << static_cast<WORD>(12345);
    {
      Restore<int> headerOnly(global_HeaderOnly, 0);
      ProgramFile::StoreRecord(ar, header, schema);
    }
    ar << static_cast<DWORD>(count - 1);
    {
      std::unique_ptr<CVTXcommand> temporary;
      CVTXcommand* vs = viewSet && viewSet->type() == 50 ? viewSet : nullptr;
      // A temporary view set lives only for the write; the counters stay as they were.
      Restore<ULONGLONG> uid(HighestUID, HighestUID);
      Restore<UINT> sequence(HighestSequenceNumber, HighestSequenceNumber);
      if (!vs) {
        temporary.reset(CreateCommandByType(this, 50, nullptr));
        if (!temporary) temporary = std::make_unique<CVTXcommand>(this);
        vs = temporary.get();
      }
      ProgramFile::StoreRecord(ar, vs, schema);
      temporary.reset();
    }
    if (schema == 3085) ar.WriteCount(0);
    if (schema >= 2120) ar << static_cast<DWORD>(CreationTime);
    if (auto fn = ProgramServices().SerializeUsedSearchIds) fn(this, ar);
    else DefaultSerializeBlock(ar);
    if (auto fn = ProgramServices().SerializePointsFromHits) fn(this, ar);
    else DefaultSerializeBlock(ar);

    for (CVTXcommand* c = header->GetNext(); c;) {
      ProgramTrace(L"SERIALIZE: OBJECT TYPE %d\n", c->type());
      const bool supported = c->IsSupportedBySchema(schema) != 0;
      if (!Skipped(this, c)) {
        const bool arm2Cleared = SaveArm2CommandsOnly && c->IsExecutedByArm(2);
        if (arm2Cleared) c->SetExecuteOnArm(2, 0);
        if (c->is_alignment() && settings) settings->SetCurrentAlignment(c, 0, 1);
        if (supported) {
          ar << static_cast<WORD>(c->type());
          ProgramFile::StoreRecord(ar, c, schema);
          if (schema >= 3042) {
            StoreChain(ar, c->GetNextStationCopy(), true, schema);
            StoreChain(ar, c->GetPrevInstance(), false, schema);
          }
        } else if (!StoreReplacement(ar, this, schema)) {
          AfxThrowArchiveException(CArchiveException::badClass);
        }
        if (arm2Cleared) c->SetExecuteOnArm(2, 1);
      }
      c = NextEntry(c, supported);
    }
    if (settings) settings->SetCurrentAlignment(alignmentBefore, 0, 1);
    // No machine of this build has illumination data; the vision record is always there.
    if (ProgramFile::HasIlluminationFlag(schema)) ar << static_cast<BYTE>(0) << static_cast<BYTE>(1);
    if (ProgramFile::HasIlluminationFlag(schema)) m->VisionTME.Serialize(ar);
    if (schema >= 3042) {
      ar << static_cast<DWORD>(TrackedCommandUids.size());
      for (ULONGLONG uid : TrackedCommandUids)
        ar << static_cast<DWORD>(uid >> 32) << static_cast<DWORD>(uid & 0xFFFFFFFFu);
    }
    ar << static_cast<WORD>(0xFFFF);
    SerializeProgramSettings(ar, this);
    ar.Close();
  } catch (CException* e) {
    const CString reason = ProgramFile::ExceptionText(e);
    e->Delete();
    if (settings) settings->SetCurrentAlignment(alignmentBefore, 0, 1);
    ProgramFile::ReportText(this, fileName, reason);
    return 0;
  }

  // The stream is written from the memory file's own block.
  const size_t size = static_cast<size_t>(mem.GetLength());
  const std::unique_ptr<BYTE, decltype(&free)> image(mem.Detach(), &free);
  const CString error =
      ProgramFile::WriteContainer(fileName, ProgramFile::IsCompound(schema), image.get(), size, subroutines.get());
  if (!error.IsEmpty()) {
    // The file on disk is the one from before this save.
    ProgramFile::ReportText(this, fileName, error);
    return 0;
  }
  ModifiedFlag = 0;
  if (saveCadModel && CadModel) SaveCadModel();
  if (clearAfterSave) ClearProgramState();
  SavedFlag = 1;
  return 1;
}

void CVTXpart_program::SaveCadModel() {
  CGDispView* view = GetGraphicsView();
  if (!CADCollChanged(CadModel) && !OpenGLLightingNeedsSaving(view)) return;
  OpenGLLightingToArchive(CadModel, 1, view);
  const CString cadFile = GetCadFileName();
  if (!CADCollToArchive(CadModel, cadFile.GetString(), FileSchema))
    ProgramFile::ReportText(this, cadFile, L"The CAD model could not be written.");
}
