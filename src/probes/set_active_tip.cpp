#include "probes/set_active_tip.h"

#include <cmath>
#include <cwchar>

#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/DTypeInfo.h"
#include "core/helpers/NumberFormat.h"
#include "core/helpers/TextTools.h"
#include "core/program/CommandTextWriters.h"
#include "core/helpers/search_UID.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/afx/CArchive.h"
#include "probes/ProbeComponent.h"
#include "probes/TipData.h"
#include "probes/TipSearch.h"
#include "probes/UndoSetActive.h"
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

int CVTXset_active_tip::GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG) {
  switch (static_cast<int>(type)) {
    case TIP_NAME: format.decimals = 1; format.width = 0; return 1;
    case SHANK_I: case SHANK_J: case SHANK_K: case ANGLE: format.decimals = 2; format.width = 0; return 1;
    default: return 0;
  }
}

DTypeInfoObjectList* CVTXset_active_tip::InitializeDTypeInformation() {
  auto* list = new (std::nothrow) DTypeInfoObjectList(60);
  if (!list) return nullptr;
  auto add = [list](int type, const CString& name, int flags) {
    list->AddDType(static_cast<D_TYPES::D_TYPE>(type), name, 1, 1, flags);
  };
  add(TIP_NAME, S_TV_DTYPE_ID, 1);
  add(SHANK_I, S_TV_DTYPE_TIP_I, 0);
  add(SHANK_J, S_TV_DTYPE_TIP_J, 0);
  add(SHANK_K, S_TV_DTYPE_TIP_K, 0);
  add(ANGLE, S_TV_DTYPE_THEO_ANGLE, 0);
  return RegisterDTypeInfoList(list);
}

double CVTXset_active_tip::ComputeAngle() const {
  // The X axis the frame would have with no turn, against the frame's X axis.
  CTransform level;
  double z[3] = {tip_frame.m_matrix[2][0], tip_frame.m_matrix[2][1], tip_frame.m_matrix[2][2]};
  level.LevelToVector(z, nullptr, 0);
  const double x[3] = {tip_frame.m_matrix[0][0], tip_frame.m_matrix[0][1], tip_frame.m_matrix[0][2]};
  double local[3];
  level.go_trans(1, x, local, 0);
  double a = std::atan2(local[1], local[0]) * 180.0 / 3.14159265358979323846;
  if (std::fabs(a) < 1e-9) a = 0.0;
  return a;
}

void CVTXset_active_tip::create_text(int mode) {
  CVTXpart_program* p = GetOwner();
  if (!p) return;
  const DWORD state = p->CurrentDisplayState();
  if (!(state & 0x40)) {
    if (!(state & 0x20000)) return;
    new_command(this);
    const CString name = tip ? tip->get_id(1) : tip_id;
    if (mode == 1) {
      CString keyword;
      if (!keyword.LoadString(12152)) keyword = L"SNSLCT/";
      add_field(p, keyword.GetString(), 0, 0, nullptr, 0, 0);
      CString label;
      label.Format((tip && tip->is_calibrated()) ? L"SA(%s)" : L"S(%s)", name.GetString());
      add_field(p, label.GetString(), 0, 0, nullptr, 0, 0);
    } else {
      const CString separator = global_LocaleSeparator + L" ";
      add_field(p, S_ES_TIP_FS.GetString(), 0, 0, nullptr, 0, 0);
      begin_field_group(this);
      add_field(p, name.GetString(), tip ? 0 : 16, 1, nullptr, TIP_NAME, 0);
      end_field_group(p);
      begin_field_group(this);
      add_field(p, separator.GetString(), 0, 0, nullptr, 0, 0);
      add_field(p, (S_PRB_SHANKIJK + L"=").GetString(), 0, 0, nullptr, 0, 0);
      const int codes[3] = {SHANK_I, SHANK_J, SHANK_K};
      for (int i = 0; i < 3; ++i) {
        if (i) add_field(p, separator.GetString(), 0, 0, nullptr, 0, 0);
        add_field(p, dblstr(p, tip_frame.m_matrix[2][i], nullptr, 1, 0), 0, 2, nullptr, codes[i], 0);
      }
      end_field_group(p);
      angle = ComputeAngle();
      add_field(p, separator.GetString(), 0, 0, nullptr, 0, 0);
      add_field(p, (ES_ANGLE + L"=").GetString(), 0, 0, nullptr, 0, 0);
      add_field(p, dblstr(p, angle, nullptr, 1, 0), 0, 2, nullptr, ANGLE, 0);
    }
    end_command(p);
    CUndoSetActive::Record(p, this);
    m_snapshot = {tip_id, tip_frame, angle};
    m_hasSnapshot = true;
  }
}

CVTXcommand* CVTXset_active_tip::read_text(CString text, D_TYPES::D_TYPE type, LONG) {
  CVTXpart_program* p = GetOwner();
  const int t = static_cast<int>(type);
  if (t == TIP_NAME) {
    text.Trim();
    CVTXtip_data* found = search_tip(p, text.GetString(), this, 0, 1);
    SetTip(found, 1);
    tip_id = found ? found->get_id(0) : text;
    PositionProbeForTip();
    return nullptr;
  }
  double value = 0.0;
  if (swscanf(text.GetString(), L" %lf", &value) != 1) return nullptr;
  if (t == ANGLE) {
    angle = value;
    double z[3] = {tip_frame.m_matrix[2][0], tip_frame.m_matrix[2][1], tip_frame.m_matrix[2][2]};
    CPoint3 origin;
    tip_frame.GetOrigin(origin);
    tip_frame.SetIdentity();
    const double o[3] = {origin.x, origin.y, origin.z};
    tip_frame.LevelToVector(z, o, 0);
    tip_frame.RotateAboutAxis(angle * 3.14159265358979323846 / 180.0, 0);
  } else if (t == SHANK_I || t == SHANK_J || t == SHANK_K) {
    tip_frame.m_matrix[2][t - SHANK_I] = value;
  }
  return nullptr;
}
