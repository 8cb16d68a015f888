#include "probes/set_active_tip.h"

#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/helpers/search_UID.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/afx/CArchive.h"
#include "probes/ProbeComponent.h"
#include "probes/TipData.h"
#include "probes/TipSearch.h"
#include "probes/load_probes.h"

namespace {
const bool registered = RegisterCommandClass<CVTXset_active_tip>(60);
constexpr int TIP_NAME = 2, SHANK_I = 229, SHANK_J = 230, SHANK_K = 231, ANGLE = 38;

bool ProgramLoading(CVTXpart_program* p) { return p && p->LoadingProgram; }
}  // namespace

CVTXset_active_tip::CVTXset_active_tip(CVTXpart_program* program, CBitVector flags, CVTXtip_data* t)
    : CVTXcommand(program, flags) {
  tip = t;
  if (tip) tip->AddReferencingCommand(this);
  PositionProbeForTip();
  if (tip) tip_id = tip->get_id(0);
}

CVTXset_active_tip::CVTXset_active_tip(CVTXpart_program* program, CBitVector flags, LPCWSTR name, int arm)
    : CVTXcommand(program, flags) {
  SetExecuteOnArm(arm, 1);
  tip = search_tip(program, name, this, 0, 1);
  if (tip) {
    tip->AddReferencingCommand(this);
    tip_id = tip->get_id(0);
  } else if (name) {
    tip_id = name;
  }
  PositionProbeForTip();
}

CVTXset_active_tip::~CVTXset_active_tip() {
  if (tip && !ProgramLoading(GetOwner())) tip->RemoveReferencingCommand(this);
  tip = nullptr;
}

CString CVTXset_active_tip::TypeDescription() { return S_TV_SET_ACTIVE_TIP; }

void CVTXset_active_tip::markprivate(int) { sbit(MARKED, 1); }

void CVTXset_active_tip::SetTip(CVTXtip_data* t, int registerWithTip) {
  if (ProgramLoading(GetOwner()) || t == tip) return;
  if (registerWithTip && tip) tip->RemoveReferencingCommand(this);
  tip = t;
  if (registerWithTip && tip) tip->AddReferencingCommand(this);
}

void CVTXset_active_tip::PositionProbeForTip() {
  CVTXload_probes* probe = CurrentProbeCommand(GetOwner());
  CProbeComponent* root = probe ? probe->rootComponent : nullptr;
  if (!tip || !root) return;
  root->set_joint(0, tip->get_ph9b());
  root->set_joint(1, tip->get_ph9a());
  root->set_joint(2, tip->get_ph9c());
  root->get_transform();
  if (CProbeComponent* c = root->get_tip(tip->get_tip())) {
    tip_frame = c->placement;
    tip_frame.SetOrigin(c->placement.out_trans(c->tip_point));
  }
  root->set_joint(0, 0.0);
  root->set_joint(1, 0.0);
  root->set_joint(2, 0.0);
  root->get_transform();
}

void CVTXset_active_tip::Serialize(CArchive& ar) {
  CVTXcommand::Serialize(ar);
  const int schema = GetPRGSchema(GetOwner());
  if (ar.IsStoring()) {
    if (schema > 710) {
      ar << tip_id;
    } else {
      const CString name = (tip ? tip->get_id(0) : tip_id).Left(19);
      for (int i = 0; i < name.GetLength(); ++i) ar << static_cast<BYTE>(name[i] & 0xFF);
      ar << static_cast<BYTE>(0);
    }
    tip_frame.Serialize(ar);
    return;
  }
  if (schema > 710) {
    ar >> tip_id;
  } else {
    tip_id.Empty();
    for (int i = 0; i < 20; ++i) {
      BYTE b = 0;
      ar >> b;
      if (b == 0) break;
      tip_id += static_cast<wchar_t>(b);
    }
  }
  if (CVTXtip_data* found = search_tip(GetOwner(), tip_id, this, 0, 1)) SetTip(found, 1);
  if (schema > 12) tip_frame.Serialize(ar);
  if (schema >= 67 && schema <= 319) {
    int ignored = 0;
    ar >> ignored;
  }
}

D_TYPES::D_TYPE2* CVTXset_active_tip::get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) {
  switch (static_cast<int>(type)) {
    case TIP_NAME: return new D_TYPES::D_TYPEText(tip ? tip->get_id(1) : tip_id);
    case SHANK_I: return new D_TYPES::D_TYPEDouble(tip_frame.m_matrix[2][0], 1);
    case SHANK_J: return new D_TYPES::D_TYPEDouble(tip_frame.m_matrix[2][1], 1);
    case SHANK_K: return new D_TYPES::D_TYPEDouble(tip_frame.m_matrix[2][2], 1);
    case ANGLE: return new D_TYPES::D_TYPEDouble(angle, 1);
    default: return CVTXcommand::get_data(type, index, text, number);
  }
}
