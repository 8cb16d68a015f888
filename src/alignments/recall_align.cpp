#include "alignments/recall_align.h"

#include "alignments/start_align.h"
#include "core/callbacks/ArchiveReferences.h"
#include "core/callbacks/ProgramMessages.h"
#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/helpers/HelperServices.h"
#include "core/helpers/search_UID.h"
#include "core/helpers/search_id.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArray.h"
#include "platform/afx/CList.h"

namespace {

const bool kRegistered = [] {
  RegisterCommandClass<CVTXrecall_align>(CVTXrecall_align::kType);
  // The id search matches an external recall by the name of the alignment it recalls.
  HelperServices().RecalledAlignmentName = [](CVTXcommand* command) {
    auto* recall = dynamic_cast<CVTXrecall_align*>(command);
    return recall && recall->IsExternal() ? recall->alignment_name : CString();
  };
  return true;
}();

// Schemas that keep the two transforms, and those that keep the RIRU label.
bool StoresTransforms(int s) { return (s >= 640 && s <= 699) || (s >= 738 && s <= 799) || (s >= 833 && s <= 899) || s >= 916; }
bool StoresLabel(int s) { return (s >= 1202 && s <= 1999) || s >= 2046; }

CString ReadLegacyText(CVTXpart_program* p, CArchive& ar) {
  wchar_t buffer[256] = {};
  SerializeString(p, ar, buffer, 256, false);
  return buffer;
}

}  // namespace

CVTXrecall_align::CVTXrecall_align(CVTXpart_program* program) : CVTXcommand(program) {
  units = program ? program->GetUnits() : 0;
}

CVTXrecall_align::CVTXrecall_align(CVTXpart_program* program, CBitVector flags, const wchar_t* name,
                                   const wchar_t* fileOrId, int)
    : CVTXcommand(program, flags) {
  units = program ? program->GetUnits() : 0;
  if (IsExternal()) {
    if (name) alignment_name = name;
    if (fileOrId) file_name = fileOrId;
    return;
  }
  CVTXcommand* found = fileOrId ? search_id(program, fileOrId, 1, 0, nullptr) : nullptr;
  recalled_alignment = found != this ? found : nullptr;
  CopyRecalledTransforms();
}

CVTXrecall_align::~CVTXrecall_align() {
  CVTXpart_program* p = GetOwner();
  if (!p) return;
  for (int arm = 1; arm <= 4; ++arm) {
    CModalSettingsBase* s = p->GetCurrentSettingsForArm(arm);
    if (s && s->CurrentAlignment == this) s->CurrentAlignment = nullptr;
  }
  if (p->ActiveSettings && p->ActiveSettings->CurrentAlignment == this) p->ActiveSettings->CurrentAlignment = nullptr;
  if (p->GetLearnSettings() && p->GetLearnSettings()->CurrentAlignment == this)
    p->GetLearnSettings()->CurrentAlignment = nullptr;
}

CString CVTXrecall_align::TypeDescription() { return S_TV_RECALL_ALIGN; }

void CVTXrecall_align::CopyRecalledTransforms() {
  if (!recalled_alignment) return;
  machine_to_part = recalled_alignment->get_alignment(0, 1);
  cad_to_part = recalled_alignment->get_alignment(2, 1);
}

CTransform CVTXrecall_align::get_alignment(int kind, int refresh) {
  if (refresh && !IsExternal()) CopyRecalledTransforms();
  switch (kind) {
    case 0: return machine_to_part;
    case 1: return machine_to_part.Combine(cad_to_part.Inverse());
    case 2: return cad_to_part;
    default: return CTransform();
  }
}

int CVTXrecall_align::set_alignment(int kind, CTransform& t, int propagate) {
  if (kind == 0) machine_to_part = t;
  else if (kind == 2) cad_to_part = t;
  else return 0;
  if (!IsExternal() && recalled_alignment && propagate) recalled_alignment->set_alignment(kind, t, propagate);
  return 1;
}

CString CVTXrecall_align::get_id(int, int) {
  if (IsExternal()) return file_name;
  spare_id.Empty();
  return spare_id;
}

void CVTXrecall_align::replace_ptr(CVTXcommand* oldPtr, CVTXcommand* newPtr, int which) {
  if (which == 1 || (oldPtr && oldPtr == recalled_alignment)) recalled_alignment = newPtr;
}

int CVTXrecall_align::use_pointer(CVTXcommand* command) { return command && command == recalled_alignment ? 1 : 0; }

int CVTXrecall_align::predecessors(CList<CVTXcommand*, CVTXcommand*>& list) {
  if (!IsExternal()) addPredecessor(recalled_alignment, list);
  return 1;
}

void CVTXrecall_align::GetDependentCommands(CArray<CVTXcommand*, CVTXcommand*>& list) {
  if (recalled_alignment) list.Add(recalled_alignment);
}

void CVTXrecall_align::Serialize(CArchive& ar) {
  CVTXcommand::Serialize(ar);
  CVTXpart_program* p = GetOwner();
  const int schema = GetPRGSchema(p);
  if (ar.IsStoring()) {
    ar << spare_id << alignment_name;
    SerializeCmdPtrAsUID(p, ar, recalled_alignment, this);
    ar << file_name;
    pending_cad_adjustment.Serialize(ar);
    ar << units;
    if (StoresTransforms(schema)) {
      cad_to_part.Serialize(ar);
      machine_to_part.Serialize(ar);
    }
    if (StoresLabel(schema)) ar << recalled_label;
    return;
  }
  if (schema >= 50) {
    ar >> spare_id >> alignment_name;
  } else {
    spare_id = ReadLegacyText(p, ar);
    alignment_name = ReadLegacyText(p, ar);
  }
  if (schema >= 413) {
    SerializeCmdPtrAsUID(p, ar, recalled_alignment, this);
  } else {
    const CString id = ReadLegacyText(p, ar);
    recalled_alignment = id.IsEmpty() ? nullptr : search_id(p, id.GetString(), 1, 0, nullptr);
  }
  if (!IsExternal()) SetSequenceNumber(0);
  if (schema >= 15) ar >> file_name;
  if (schema >= 18) pending_cad_adjustment.Serialize(ar);
  if (schema >= 200) ar >> units;
  else units = p ? p->GetUnits() : 0;
  if (StoresTransforms(schema)) {
    cad_to_part.Serialize(ar);
    machine_to_part.Serialize(ar);
  }
  if (StoresLabel(schema)) {
    ar >> recalled_label;
    if (!recalled_alignment && !recalled_label.IsEmpty())
      recalled_alignment = search_id(p, recalled_label.GetString(), 1, 0, nullptr);
  }
  if (!IsExternal() && !recalled_alignment) {
    CString text;
    text.LoadString(6285);
    ShowProgramMessage(p, 6285, text, 0);
  }
}
