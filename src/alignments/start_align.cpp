#include "alignments/start_align.h"
#include "core/registration/RegistrationIndex.h"

#include <cmath>
#include <new>

#include "core/callbacks/ArchiveReferences.h"
#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/DTypeInfo.h"
#include "core/helpers/ConvertCoordinateSystem.h"
#include "core/helpers/FeatureIds.h"
#include "core/helpers/search_UID.h"
#include "core/helpers/search_id.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CList.h"
#include "platform/afx/CArray.h"

CString global_current_alignment_keyword;

namespace {
const bool kRegistered = [] {
  RegisterCommandClass<CVTXstart_align>(CVTXstart_align::kType);
  return true;
}();

constexpr int RECALL_ALIGN = 10;
}  // namespace

const CString& CurrentAlignmentKeyword() {
  if (global_current_alignment_keyword.IsEmpty()) {
    CString text;
    if (!text.LoadString(57002) || text.IsEmpty()) text = L"CURR_ALIGN";
    global_current_alignment_keyword = text;
  }
  return global_current_alignment_keyword;
}

// ---- the alignment context ----

CModalSettingsBase* AlignmentSettings(CVTXpart_program* program) {
  if (!program) return nullptr;
  CVTXpart_program* main = program->GetMainProgram() ? program->GetMainProgram() : program;
  if (main->ActiveSettings) return main->ActiveSettings;
  return main->GetLearnSettings();
}

CVTXcommand* CurrentAlignmentOf(CVTXpart_program* program) {
  CModalSettingsBase* s = AlignmentSettings(program);
  return s ? s->CurrentAlignment : nullptr;
}

void SetCurrentAlignmentOf(CVTXpart_program* program, CVTXcommand* alignment) {
  if (CModalSettingsBase* s = AlignmentSettings(program)) s->SetCurrentAlignment(alignment, 0, 0);
}

int ProgramExecuteMode(CVTXpart_program* program) {
  CModalSettingsBase* s = AlignmentSettings(program);
  return s ? s->ExecuteMode : 0;
}

// ---- construction ----

void CVTXstart_align::InitMembers() {
  cad_to_part.SetIdentity();
  machine_to_part.SetIdentity();
  incoming_machine_to_part.SetIdentity();
  dialog_machine_to_part.SetIdentity();
  incoming_cad_to_part.SetIdentity();
  dialog_cad_to_part.SetIdentity();
  evaluation_cad_to_part.SetIdentity();
}

CVTXstart_align::CVTXstart_align(CVTXpart_program* program) : CVTXcommand(program) {
  InitMembers();
  sbit(ALIGNMENT_LIST, 1);
  CVTXcommand* current = CurrentAlignmentOf(program);
  if (current && current->type() == RECALL_ALIGN && !current->bit(EXTERNAL)) {
    // A RECALL command stands for the alignment it recalls.
    CArray<CVTXcommand*, CVTXcommand*> recalled;
    current->GetDependentCommands(recalled);
    current = recalled.GetSize() > 0 ? recalled[0] : nullptr;
  }
  recalled_alignment = current != this ? current : nullptr;
  if (program) {
    create_id(program, kType, id);
    m_idTaken = id.IsEmpty() ? 0 : 1;
  }
  if (recalled_alignment) {
    cad_to_part = recalled_alignment->get_alignment(2, 1);
    machine_to_part = recalled_alignment->get_alignment(0, 1);
  }
}

CVTXstart_align::CVTXstart_align(CVTXpart_program* program, CBitVector flags, CString recall)
    : CVTXcommand(program, flags) {
  InitMembers();
  sbit(ALIGNMENT_LIST, 1);
  ResolveRecall(recall);
  if (auto* from = dynamic_cast<CVTXstart_align*>(recalled_alignment)) {
    cad_to_part = from->cad_to_part;
    machine_to_part = from->machine_to_part;
  } else if (recalled_alignment) {
    cad_to_part = recalled_alignment->get_alignment(2, 1);
    machine_to_part = recalled_alignment->get_alignment(0, 1);
  }
}

CVTXstart_align::CVTXstart_align(CVTXpart_program* program, CBitVector flags, const double* cad,
                                 const double* machine, CString recall, CString newId)
    : CVTXcommand(program, flags) {
  InitMembers();
  sbit(ALIGNMENT_LIST, 1);
  if (cad) cad_to_part.SetRecord(cad);
  if (machine) machine_to_part.SetRecord(machine);
  ResolveRecall(recall);
  id = newId;
}

CVTXstart_align::CVTXstart_align(CVTXpart_program* program, CBitVector flags, const CTransform& cad,
                                 const CTransform& machine, CString newId)
    : CVTXcommand(program, flags) {
  InitMembers();
  sbit(ALIGNMENT_LIST, 1);
  cad_to_part = cad;
  machine_to_part = machine;
  if (!newId.IsEmpty()) id = newId;
}

CVTXstart_align::CVTXstart_align(CVTXpart_program* program, CBitVector flags, CPoint3 origin, CPoint3 vector,
                                 int axis, CString newId)
    : CVTXcommand(program, flags) {
  InitMembers();
  double v[3] = {vector.x, vector.y, vector.z};
  const double o[3] = {origin.x, origin.y, origin.z};
  machine_to_part.LevelToVector(v, o, axis);
  cad_to_part = machine_to_part;
  id = newId;
}

CVTXstart_align::~CVTXstart_align() {
  CVTXpart_program* p = GetOwner();
  if (!p) return;
  for (int arm = 1; arm <= 4; ++arm) {
    CModalSettingsBase* s = p->GetCurrentSettingsForArm(arm);
    if (s && s->CurrentAlignment == this) s->CurrentAlignment = nullptr;
  }
  if (p->ActiveSettings && p->ActiveSettings->CurrentAlignment == this) p->ActiveSettings->CurrentAlignment = nullptr;
  if (p->GetLearnSettings() && p->GetLearnSettings()->CurrentAlignment == this)
    p->GetLearnSettings()->CurrentAlignment = nullptr;
  // Only an alignment that took a number from the counter and still carries it gives
  // it back; hidden holders and local frames never took one.
  if (m_idTaken && !id.IsEmpty()) decrement_id_count(p, kType);
}

void CVTXstart_align::ResolveRecall(const CString& recall) {
  recalled_alignment = nullptr;
  recalls_current = 0;
  if (recall.IsEmpty()) return;
  if (recall.CompareNoCase(CurrentAlignmentKeyword()) == 0) {
    recalls_current = 1;
    return;
  }
  CVTXcommand* found = search_id(GetOwner(), recall.GetString(), 1, 0, nullptr);
  recalled_alignment = found != this ? found : nullptr;
}

CString CVTXstart_align::TypeDescription() { return S_TV_START_ALIGN; }

// ---- identity ----

CString CVTXstart_align::get_id(int, int) {
  auto fn = CommandServices().CalculateId;
  return fn ? fn(this, id, display_id) : id;
}

CString CVTXstart_align::GetDisplayID(int flag) {
  if (display_id.IsEmpty() && flag) return get_id(0, 0);
  return display_id;
}

void CVTXstart_align::set_id(CString newId) {
  id = newId;
  if (display_id.IsEmpty()) return;
  const int bracket = display_id.Find(L'[');
  display_id = bracket < 0 ? newId : newId + display_id.Mid(bracket);
}

// ---- transforms ----

CTransform CVTXstart_align::get_alignment(int kind, int) {
  switch (kind) {
    case 0: return machine_to_part;
    case 1: return machine_to_part.Combine(cad_to_part.Inverse());
    case 2: return cad_to_part;
    default: return CTransform();
  }
}

int CVTXstart_align::set_alignment(int kind, CTransform& t, int) {
  if (kind == 0) {
    machine_to_part = t;
    return 1;
  }
  if (kind == 2) {
    cad_to_part = t;
    return 1;
  }
  return 0;
}

bool CVTXstart_align::UsesRecordedAlignment(CVTXcommand* command) {
  CVTXpart_program* p = GetOwner();
  return command && p && p->UseRecordedAlignment && ProgramExecuteMode(p) != 0 &&
         command->HasOriginalMachineToParts();
}

// Carries a part value between the current part frame and the frame the command was
// recorded under, through machine coordinates. Only points and vectors (kinds 0, 1).
void CVTXstart_align::ToRecorded(double* v, int kind, int workplane, CVTXcommand* command, bool toRecorded) {
  const CTransform& original = command->GetOriginalMachineToParts();
  double m[3];
  if (toRecorded) {
    machine_to_part.out_trans(kind, v, m, workplane);
    original.go_trans(kind, m, v, workplane);
  } else {
    original.out_trans(kind, v, m, workplane);
    machine_to_part.go_trans(kind, m, v, workplane);
  }
}

void CVTXstart_align::aaforw(int kind, int pair, double* in, double* out, int workplane, CVTXcommand* command) {
  if (!in || !out) return;
  const bool recorded = (kind == 0 || kind == 1) && UsesRecordedAlignment(command);
  double t[3] = {in[0], in[1], in[2]};
  switch (pair) {
    case 0: machine_to_part.go_trans(kind, in, out, workplane); break;
    case 1:
      machine_to_part.go_trans(kind, in, t, workplane);
      if (recorded) ToRecorded(t, kind, workplane, command, true);
      cad_to_part.out_trans(kind, t, out, workplane);
      break;
    case 2:
      cad_to_part.go_trans(kind, in, out, workplane);
      if (recorded) ToRecorded(out, kind, workplane, command, false);
      break;
    default: break;
  }
}

void CVTXstart_align::aaback(int kind, int pair, double* in, double* out, int workplane, CVTXcommand* command) {
  if (!in || !out) return;
  const bool recorded = (kind == 0 || kind == 1) && UsesRecordedAlignment(command);
  double t[3] = {in[0], in[1], in[2]};
  switch (pair) {
    case 0: machine_to_part.out_trans(kind, in, out, workplane); break;
    case 1:
      cad_to_part.go_trans(kind, in, t, workplane);
      if (recorded) ToRecorded(t, kind, workplane, command, false);
      machine_to_part.out_trans(kind, t, out, workplane);
      break;
    case 2:
      if (recorded) ToRecorded(t, kind, workplane, command, true);
      cad_to_part.out_trans(kind, t, out, workplane);
      break;
    default: break;
  }
}

namespace {
bool IsCentroidItem(int item) {
  return item == 0 || item == 7 || item == 8 || item == 9 || item == 12 || item == 22 || item == 45;
}
bool IsVectorItem(int item) {
  return item == 1 || item == 4 || item == 19 || item == 20 || (item >= 36 && item <= 39);
}
}  // namespace

void CVTXstart_align::gp(int item, int kind, int system, CVTXcommand* reference, CPoint3& out, int workplane) {
  if (kind == 27) kind = 2;
  const bool measured = kind == 3;
  double in[3] = {0.0, 0.0, 0.0};
  double result[3] = {0.0, 0.0, 0.0};
  if (IsCentroidItem(item)) {
    const CTransform& t = measured ? machine_to_part : cad_to_part;
    for (int i = 0; i < 3; ++i) in[i] = t.m_origin[i];
    ConvertCoordinateSystem(measured ? 11 : 5, 0, in, system, workplane, result, reference, 0, this);
    out = CPoint3(result[0], result[1], result[2]);
    return;
  }
  if (IsVectorItem(item)) {
    double z[3] = {0.0, 0.0, 1.0};
    aaback(3, measured ? 0 : 2, z, in, 0, nullptr);
    ConvertCoordinateSystem(measured ? 11 : 5, 0, in, system, workplane, result, reference, 1, this);
    out = CPoint3(result[0], result[1], result[2]);
    return;
  }
  switch (item) {
    case 6: out = CPoint3(0.0, 0.0, 0.0); return;
    case 14: out = CPoint3(1.0, 1.0, 1.0); return;
    case 16: out = CPoint3(45.0, 45.0, 45.0); return;
    default: CVTXcommand::gp(item, kind, system, reference, out, workplane);
  }
}

void CVTXstart_align::pp(int item, int kind, int system, CVTXcommand* reference, double* in, int workplane) {
  if (kind == 27 || !in) return;
  const bool measured = kind == 3;
  CTransform& t = measured ? machine_to_part : cad_to_part;
  double v[3] = {0.0, 0.0, 0.0};
  if (item == 0 || item == 7 || item == 8 || item == 9 || item == 12 || item == 45) {
    ConvertCoordinateSystem(system, 0, in, measured ? 11 : 5, 0, v, reference, 0, this);
    t.SetOrigin(CPoint3(v[0], v[1], v[2]));
    return;
  }
  if (item == 1 || item == 4 || item == 19 || item == 20 || (item >= 36 && item <= 39)) {
    ConvertCoordinateSystem(system, 0, in, measured ? 11 : 5, 0, v, reference, 1, this);
    if (item != 4) {
      const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
      if (len > 0.0)
        for (double& c : v) c /= len;
    }
    // The workplane argument picks the row: 0 X, 1 Y, 2 Z; 3 to 5 the same rows negated.
    const int row = workplane % 3;
    const double sign = workplane >= 3 ? -1.0 : 1.0;
    if (workplane < 0 || workplane > 5) return;
    t.SetVector(CPoint3(sign * v[0], sign * v[1], sign * v[2]), row + 1);
    return;
  }
  CVTXcommand::pp(item, kind, system, reference, in, workplane);
}

// ---- block operations ----

void CVTXstart_align::markprivate(int n) {
  for (CVTXcommand* c = GetNext(); c; c = c->GetNext()) {
    if (c->type() == 19) {
      c->mark(n);
      break;
    }
    c->mark(n);
  }
}

int CVTXstart_align::is_ready() {
  int ready = 1;
  auto* fn = ProgramServices().AreFieldExpressionsReady;
  ForEachStep([&](CVTXcommand* c) {
    if (c->bit(MARKED) && fn && GetOwner() && !fn(GetOwner(), c)) ready = 0;
    return ready != 0;
  });
  return ready;
}

int CVTXstart_align::command_branches() {
  CModalSettingsBase* s = AlignmentSettings(GetOwner());
  if (!s || !s->JumpTarget) return 0;
  int branches = 0;
  ForEachStep([&](CVTXcommand* c) {
    if (c->type() == 12 && c->use_pointer(s->JumpTarget)) branches = 1;
    return branches == 0;
  });
  return branches;
}

int CVTXstart_align::CommandRequiresSynchronization() {
  CVTXpart_program* p = GetOwner();
  return p && p->MultiArmMode != 0 && IsMarkedForMoreThanOneArm() ? 1 : 0;
}

void CVTXstart_align::draw_element(short) { SetCurrentAlignmentOf(GetOwner(), this); }

void CVTXstart_align::replace_ptr(CVTXcommand* oldPtr, CVTXcommand* newPtr, int which) {
  if (which == 1 || (oldPtr && oldPtr == recalled_alignment)) recalled_alignment = newPtr;
  if (which == 2 || (oldPtr && oldPtr == saved_current_alignment)) saved_current_alignment = newPtr;
}

int CVTXstart_align::use_pointer(CVTXcommand* command) {
  if (!command) return 0;
  if (command == recalled_alignment) return 1;
  if (command == saved_current_alignment) return 2;
  return 0;
}

int CVTXstart_align::predecessors(CList<CVTXcommand*, CVTXcommand*>& list) {
  addPredecessor(recalled_alignment, list);
  return 1;
}

void CVTXstart_align::GetDependentCommands(CArray<CVTXcommand*, CVTXcommand*>& list) {
  if (recalled_alignment) list.Add(recalled_alignment);
}

void CVTXstart_align::update_with_offsets() {
  CVTXpart_program* p = GetOwner();
  // Without a mirror axis the second offset object is not needed any more.
  if (p && p->OffsetTransform && p->PatternMode == 0) p->OffsetTransform.reset();
}

// ---- data types ----

DTypeInfoObjectList* CVTXstart_align::InitializeDTypeInformation() {
  auto* list = new (std::nothrow) DTypeInfoObjectList(kType);
  if (!list) return nullptr;
  list->AddDType(static_cast<D_TYPES::D_TYPE>(2), S_TV_DTYPE_ID, 1, 1, 0);
  list->AddDType(static_cast<D_TYPES::D_TYPE>(3), S_TV_DTYPE_REF_ID, 1, 1, 1);
  list->AddDType(static_cast<D_TYPES::D_TYPE>(153), S_TV_DTYPE_ALIGN_LIST, 1, 1, 0);
  return RegisterDTypeInfoList(list);
}

int CVTXstart_align::GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG) {
  // The format record keeps the field kind (1 text, 5 toggle) and its sub-kind.
  switch (static_cast<int>(type)) {
    case 2: format.decimals = 1, format.width = 2; return 1;
    case 3: format.decimals = 1, format.width = 0; return 1;
    case 153: format.decimals = 5, format.width = 0; return 1;
    default: return 0;
  }
}

// ---- file form ----

void CVTXstart_align::Serialize(CArchive& ar) {
  CVTXcommand::Serialize(ar);
  CVTXpart_program* p = GetOwner();
  const int schema = GetPRGSchema(p);
  if (ar.IsStoring()) {
    ar << id;
    for (int col = 0; col < 3; ++col) {
      ar << cad_to_part.m_origin[col] << machine_to_part.m_origin[col];
      for (int row = 0; row < 3; ++row) ar << cad_to_part.m_matrix[row][col] << machine_to_part.m_matrix[row][col];
    }
    SerializeCmdPtrAsUID(p, ar, recalled_alignment, this);
    if ((schema >= 884 && schema <= 899) || schema >= 979) ar << static_cast<int32_t>(recalls_current ? 1 : 0);
    return;
  }
  // Reading fills locals first, so that a record cut short leaves the command as it was.
  CString readId;
  if (schema >= 50) {
    ar >> readId;
  } else {
    wchar_t buffer[256] = {};
    SerializeString(p, ar, buffer, 256, false);
    readId = buffer;
  }
  double cad[12], machine[12];
  for (int col = 0; col < 3; ++col) {
    ar >> cad[col] >> machine[col];
    for (int row = 0; row < 3; ++row) ar >> cad[3 + row * 3 + col] >> machine[3 + row * 3 + col];
  }
  id = readId;
  cad_to_part.SetRecord(cad);
  machine_to_part.SetRecord(machine);
  if (schema >= 413) {
    SerializeCmdPtrAsUID(p, ar, recalled_alignment, this);
    if ((schema >= 884 && schema <= 899) || schema >= 979) {
      int32_t flag = 0;
      ar >> flag;
      if (flag) {
        recalls_current = 1;
        recalled_alignment = nullptr;
      }
    }
    if (ReadRecallExpression() && schema < 884) {
      recalls_current = 1;
      recalled_alignment = nullptr;
    }
  } else {
    CString recall;
    if ((schema >= 23 && schema <= 49) || schema >= 70) {
      ar >> recall;
    } else {
      wchar_t buffer[256] = {};
      SerializeString(p, ar, buffer, 256, false);
      recall = buffer;
    }
    ResolveRecall(recall);
  }
  if (schema < 115) sbit(ALIGNMENT_LIST, 1);
  if (recalls_current && !recalled_alignment) saved_current_alignment = NearestAlignmentAbove(1);
}

// An older file drove the recall field by the expression GetSetting("Current
// Alignment"); the expression store removes it and answers whether it was there.
int CVTXstart_align::ReadRecallExpression() {
  auto fn = StartAlignServices().TakeCurrentAlignmentExpression;
  return fn && GetOwner() ? fn(GetOwner(), this) : 0;
}

CVTXcommand* CVTXstart_align::NearestAlignmentAbove(int sameArmsOnly) {
  CVTXpart_program* p = GetOwner();
  CVTXcommand* from = GetPrev();
  if (!from && p && p->GetCurrentCommand() != this) from = p->GetCurrentCommand();
  for (CVTXcommand* c = from; c; c = c->GetPrev()) {
    if (c == this || !c->is_alignment()) continue;
    if (sameArmsOnly && !CommandExecutionArmsMatchMyExecutionArms(c)) continue;
    return c;
  }
  return nullptr;
}

CStartAlignServices& StartAlignServices() {
  static CStartAlignServices services;
  return services;
}

VTX_INDEX_REGISTRATION_TABLE(StartAlignServices, CStartAlignServices, "alignments/start_align.h")
