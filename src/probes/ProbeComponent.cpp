#include "probes/ProbeComponent.h"
#include "core/registration/RegistrationIndex.h"

#include <cmath>
#include <cwchar>

#include "core/helpers/HelperServices.h"
#include "core/helpers/TextTools.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "platform/afx/CArchive.h"
#include "probes/load_probes.h"

namespace {

constexpr double kDegToRad = 0.017453292519943295;
constexpr int kMaxTreeDepth = 100;

// Joint counters shared by all calls, as the driver library expects (not reentrant).
int g_jointCounter = 0;

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// Reads the next token from `pos` on; advances past it.
CString NextToken(const CString& text, int& pos) {
  const int n = text.GetLength();
  while (pos < n && IsBlank(text[pos])) ++pos;
  const int start = pos;
  while (pos < n && !IsBlank(text[pos])) ++pos;
  return text.Mid(start, pos - start);
}

double NextNumber(const CString& text, int& pos) {
  const CString token = NextToken(text, pos);
  return wcstod(token.GetString(), nullptr);
}

CPoint3 NextPoint(const CString& text, int& pos, double scale) {
  CPoint3 p;
  p.x = NextNumber(text, pos) * scale;
  p.y = NextNumber(text, pos) * scale;
  p.z = NextNumber(text, pos) * scale;
  return p;
}

// Position after the line that holds `pos` (after LF), or the text's length.
int NextLine(const CString& text, int pos) {
  const int lf = text.Find(L'\n', pos);
  return lf < 0 ? text.GetLength() : lf + 1;
}

struct WordBits {
  const wchar_t* word;
  DWORD bits;
};

// Connection types whose beginning sets bits of `flags`.
const WordBits kConnectionFlags[] = {
    {L"M2", 0x10},         {L"M3", 0x20},         {L"M4", 0x40},           {L"M5", 0x20000000},
    {L"M8", 0x80},         {L"QC", 0x100},        {L"ARM", 0x200},         {L"USER1", 0x400},
    {L"USER2", 0x800},     {L"USER3", 0x1000},    {L"USER4", 0x2000},      {L"OPT", 0x4000},
    {L"QARN", 0x8000},     {L"ARMQC", 0x10000},   {L"ZAREK1", 0x20000},    {L"ZAREK2", 0x40000},
    {L"ZEISS1", 0x80000},  {L"ZEISS2", 0x100000}, {L"WRISTQC", 0x200000}, {L"KINMNT", 0x400000},
    {L"JV58LQC", 0x8000000},
};
const WordBits kConnectionFlags2[] = {
    {L"SP25", 0x10},    {L"SM25-1", 0x80},      {L"TM25", 0x100},       {L"SMX", 0x200},
    {L"SM25-2", 0x400}, {L"SM25-3", 0x800},     {L"ZAREK_PIN", 0x2000}, {L"ZOOMOPTICS", 0x4000},
    {L"VURNOVP", 0x4000}, {L"RAMOVP", 0x4000},  {L"FIXEDOPTICS", 0x8000}, {L"TKJ", 0x10000},
    {L"SM25-4", 0x20000}, {L"VURNSTAR_MP", 0x40000},
};
// Tip kind words of a hotspot row; the first contained one wins.
const WordBits kHotspotKinds[] = {
    {L"FIXEDBALL", 0x20},   {L"FIXEDDISK", 0x21},   {L"FIXEDSHANK", 0x22}, {L"FIXEDOPTIC", 0x24},
    {L"ANALOGBALL", 0x10},  {L"ANALOGDISK", 0x11},  {L"ANALOGSHANK", 0x12}, {L"ANALOGOPTIC", 0x14},
    {L"BALL", 0},           {L"DISK", 0x1},         {L"SHANK", 0x2},        {L"OPTIC", 0x4},
    {L"ZJQVIDEO", 0x800},   {L"CAMERA", 0x10000},   {L"POVP", 0x10000},     {L"MICROSCOPE", 0x10000},
    {L"LASER", 0x20000},
};
// Name families that add tip-type bits.
const WordBits kNameFamilies[] = {
    {L"SP600", 0x40},        {L"SP80", 0x4000},          {L"SM25-", 0x40000},    {L"TP200", 0x2000},
    {L"WBOPTIC", 0x80},      {L"TEMPSENSOR", 0x8000},    {L"VAST", 0x80000},     {L"ZEISS_MT_HSS", 0x80000},
    {L"METRISLC", 0x1000000}, {L"METRISXC", 0x2000000},  {L"CONTOUR", 0x4000000}, {L"DKVQ3", 0x10000000},
    {L"DKVQ5", 0x8000000},
};
// Tip-type bits a component takes over from its parent (0x100 separately).
constexpr DWORD kInheritedTipBits = 0x1000 | 0x40 | 0x4000 | 0x40000 | 0x2000 | 0x80 | 0x800 | 0x8000 | 0x10000 |
                                    0x20000 | 0x80000 | 0x1000000 | 0x2000000 | 0x4000000 | 0x10000000 | 0x8000000;

bool Contains(const CString& text, const wchar_t* word) { return instr(text.GetString(), word) >= 0; }
bool BeginsWith(const CString& text, const wchar_t* word) { return instr(text.GetString(), word) == 0; }

bool IsContinuousWristName(const CString& name) {
  return Contains(name, L"PHS") || Contains(name, L"JV58") || Contains(name, L"ZEISS_DSE") ||
         Contains(name, L"MORA_HEAD");
}

// 0x100 is given (or inherited) unless the probe in force has its wrist map switched off.
bool WristBitAllowed(CVTXpart_program* program) {
  CVTXload_probes* probe = CurrentProbeCommand(program);
  return !probe || probe->useWristMap != 0;
}

void MarkOpticalPath(CProbeComponent* c) {
  for (; c; c = c->parent) c->flags |= COMP_OPTICAL_PATH;
}

}  // namespace

CProbeComponentServices& ProbeComponentServices() {
  static CProbeComponentServices services;
  return services;
}

CVTXload_probes* CurrentProbeCommand(CVTXpart_program* program) {
  if (!program || !program->ActiveSettings) return nullptr;
  CVTXcommand* c = program->ActiveSettings->ActiveProbe;
  return (c && c->type() == 61) ? static_cast<CVTXload_probes*>(c) : nullptr;
}

double CProbeComponent::Units() const { return program ? ProgramUnitFactor(program) : 1.0; }

CProbeComponent::CProbeComponent(CVTXpart_program* p) : program(p) {}

CProbeComponent::CProbeComponent(CVTXpart_program* p, LPCWSTR nm, LPCWSTR def, CProbeComponent* par, int slot,
                                 double jointOffset, DWORD fl, DWORD fl2, double jointStep, double jointMin,
                                 double jointMax)
    : program(p), flags(fl), flags2(fl2) {
  if (par) machine_arm = par->machine_arm;
  else if (flags & COMP_MACHINE_MODEL) machine_arm = 1;
  if (flags & COMP_CHANGER) (flags & COMP_AUTOJOINT ? changer_part : changer_model) = 1;
  if (flags == 0x10000000 || flags == 0x10000001) fixture_kind = flags;
  parent = par;
  parent_slot = slot;
  const bool wristAllowed = WristBitAllowed(p);
  if (par) {
    tip_type |= par->tip_type & kInheritedTipBits;
    if ((par->tip_type & 0x100) && wristAllowed) tip_type |= 0x100;
  }
  CProbeComponent* displaced = nullptr;
  if (par && par->connection_count != 0 && slot >= 0 && slot < 32) {
    displaced = par->connections[slot].child;
    par->connections[slot].child = this;
    if (par->connection_count <= slot) par->connection_count = slot + 1;
  } else if (!par && machine_arm == 0 && fixture_kind == 0 && changer_model == 0 && changer_part == 0) {
    if (CVTXload_probes* probe = CurrentProbeCommand(p)) {
      displaced = probe->rootComponent;
      probe->rootComponent = this;
    }
  }
  if (displaced) {
    displaced->parent = this;
    displaced->parent_slot = 0;
    connections[0].child = displaced;
    connection_count = 1;
  }
  joint_offset = jointOffset;
  joint_step = jointStep;
  joint_min = jointMin;
  joint_max = jointMax;
  name = nm ? nm : L"";
  if (CVTXload_probes* probe = CurrentProbeCommand(p))
    if (probe->rootComponent && probe->rootComponent->get_joint(3)) tip_type |= 0x1000;
  if (wristAllowed && IsContinuousWristName(name)) tip_type |= 0x100;
  for (const WordBits& f : kNameFamilies)
    if (Contains(name, f.word)) tip_type |= f.bits;
  definition = def ? def : L"";
  definition.MakeLower();
  get_joints();
}

CProbeComponent::CProbeComponent(CVTXpart_program* p, const CProbeComponent& source) : program(p) {
  CopyFrom(source);
}

void CProbeComponent::CopyFrom(const CProbeComponent& s) {
  fixture_kind = s.fixture_kind;
  model_slot = s.model_slot;
  flags = s.flags;
  flags2 = s.flags2;
  joint_offset = s.joint_offset;
  joint_step = s.joint_step;
  joint_min = s.joint_min;
  joint_max = s.joint_max;
  joint_value = s.joint_value;
  name = s.name;
  definition = s.definition;
  connection_count = s.connection_count;
  for (int i = 0; i < 32; ++i) {
    connections[i].direction = s.connections[i].direction;
    connections[i].position = s.connections[i].position;
  }
  for (int i = 0; i < 8; ++i) hotspot_values[i] = s.hotspot_values[i];
  tip_number = s.tip_number;
  tip_type = s.tip_type;
  tip_point = s.tip_point;
  tip_vector = s.tip_vector;
  tip_diameter = s.tip_diameter;
  tip_thickness = s.tip_thickness;
  optics_type = s.optics_type;
  fov_steps = s.fov_steps;
  na_steps = s.na_steps;
  aux_lens_mag = s.aux_lens_mag;
  placement = s.placement;
  machine_arm = s.machine_arm;
  changer_model = s.changer_model;
  changer_part = s.changer_part;
  cd_tolerance = s.cd_tolerance;
  cd_tip_tolerance = s.cd_tip_tolerance;
  if (s.sensor_to_probe) sensor_to_probe = std::make_unique<CTransform>(*s.sensor_to_probe);
  for (int i = 0; i < s.connection_count && i < 32; ++i)
    if (const CProbeComponent* child = s.connections[i].child) add_component(i, new CProbeComponent(program, *child), 0);
}

CProbeComponent::~CProbeComponent() {
  if (parent && parent_slot >= 0 && parent_slot < 32 && parent->connections[parent_slot].child == this)
    parent->connections[parent_slot].child = nullptr;
  if (fixture_kind == 0 && machine_arm == 0 && changer_model == 0) {
    if (CVTXload_probes* probe = CurrentProbeCommand(program)) {
      if (probe->rootComponent == this) probe->rootComponent = nullptr;
      if (flags & COMP_TIP) probe->delete_tip(this);
    }
  }
  for (int i = 0; i < 32; ++i) {
    CProbeComponent* child = connections[i].child;
    connections[i].child = nullptr;
    if (child) {
      child->parent = nullptr;
      delete child;
    }
  }
}

void CProbeComponent::add_component(int slot, CProbeComponent* child, int recompute) {
  if (!child || slot < 0 || slot >= connection_count || slot >= 32) return;
  connections[slot].child = child;
  child->parent = this;
  child->parent_slot = slot;
  if (recompute) child->get_transform();
}

CProbeComponent* CProbeComponent::get_tip(int number) {
  if ((flags & COMP_TIP) && tip_number == number) return this;
  for (int i = 0; i < connection_count && i < 32; ++i)
    if (CProbeComponent* c = connections[i].child)
      if (CProbeComponent* found = c->get_tip(number)) return found;
  return nullptr;
}

CProbeComponent* CProbeComponent::FindJoint(int& counter) {
  if (IsJoint() && joint_step >= 0.0 && --counter == 0) return this;
  for (int i = 0; i < connection_count && i < 32; ++i)
    if (CProbeComponent* c = connections[i].child)
      if (CProbeComponent* found = c->FindJoint(counter)) return found;
  return nullptr;
}

CProbeComponent* CProbeComponent::get_joint(int n) {
  if (n > 0) g_jointCounter = n;
  return FindJoint(g_jointCounter);
}

CProbeComponent* CProbeComponent::get_table(int& joints) {
  if (IsJoint() && joint_step >= 0.0) ++joints;
  if (flags & COMP_TABLE) return this;
  for (int i = 0; i < connection_count && i < 32; ++i)
    if (CProbeComponent* c = connections[i].child)
      if (CProbeComponent* found = c->get_table(joints)) return found;
  return nullptr;
}

CProbeComponent* CProbeComponent::get_named_component(const CString& text) {
  if (Contains(name, text.GetString())) return this;
  for (int i = 0; i < connection_count && i < 32; ++i)
    if (CProbeComponent* c = connections[i].child)
      if (CProbeComponent* found = c->get_named_component(text)) return found;
  return nullptr;
}

void CProbeComponent::get_number_of_tips(int& n) const {
  if ((flags & COMP_TIP) && tip_number > n) n = tip_number;
  for (int i = 0; i < connection_count && i < 32; ++i)
    if (const CProbeComponent* c = connections[i].child) c->get_number_of_tips(n);
}

int CProbeComponent::FindSubComponent(const CProbeComponent* c) const {
  if (!c) return 0;
  if (c == this) return 1;
  for (int i = 0; i < connection_count && i < 32; ++i)
    if (const CProbeComponent* child = connections[i].child)
      if (child->FindSubComponent(c)) return 1;
  return 0;
}

double CProbeComponent::set_joint(int n, double value) {
  CProbeComponent* j = get_joint(n + 1);
  if (!j) return value;
  if (!(j->flags & COMP_LINEARJOINT)) {
    j->joint_value = value * kDegToRad;
    return value;
  }
  const double u = Units();
  const double lo = j->joint_min * u / 25.4, hi = j->joint_max * u / 25.4;
  if (value < lo) value = lo;
  if (value > hi) value = hi;
  j->joint_value = value;
  return value;
}

void CProbeComponent::set_hotspot(int slot, double a, double b) {
  if (slot < 0 || slot > 3) return;
  hotspot_values[2 * slot] = a;
  hotspot_values[2 * slot + 1] = b;
}

void CProbeComponent::get_transform() {
  if (parent && parent_slot >= 0 && parent_slot < 32) {
    const CProbeConnection& slot = parent->connections[parent_slot];
    placement.SetIdentity();
    double direction[3] = {slot.direction.x, slot.direction.y, slot.direction.z};
    const double origin[3] = {slot.position.x, slot.position.y, slot.position.z};
    placement.LevelToVector(direction, origin, 0);
  } else if (!parent && fixture_kind == 0 && changer_model == 0 && changer_part == 0) {
    placement.SetIdentity();
    if (machine_arm == 0) {
      auto fn = ProbeComponentServices().ProbeTransform;
      CTransform probe;
      if (fn && fn(program, &probe)) placement = probe;
      if (sensor_to_probe) placement = *sensor_to_probe;
    }
  }
  if (flags & COMP_LINEARJOINT) {
    const double local[3] = {0.0, 0.0, joint_value + joint_offset * Units() / 25.4};
    double moved[3];
    placement.out_trans(0, local, moved, 0);
    placement.m_origin[0] = moved[0];
    placement.m_origin[1] = moved[1];
    placement.m_origin[2] = moved[2];
  } else {
    placement.RotateAboutAxis(joint_value + joint_offset, 0);
  }
  if (parent) placement = parent->placement.Combine(placement);
  for (int i = 0; i < connection_count && i < 32; ++i)
    if (CProbeComponent* c = connections[i].child) c->get_transform();
}

void CProbeComponent::get_joints() {
  const int first = definition.Find(L"joint");
  if (first < 0) {
    get_connections(0);
    return;
  }
  const int autoAt = definition.Find(L"autojoint"), manualAt = definition.Find(L"manualjoint"),
            linearAt = definition.Find(L"linearjoint");
  auto before = [](int a, int b) { return a >= 0 && (b < 0 || a < b); };
  DWORD kind = 0;
  if (autoAt >= 0 && before(autoAt, manualAt) && before(autoAt, linearAt)) kind = COMP_AUTOJOINT;
  else if (manualAt >= 0 && before(manualAt, linearAt)) kind = COMP_MANUALJOINT;
  else if (linearAt >= 0) kind = COMP_LINEARJOINT;
  if (kind == 0) {  // "joint" inside some other word: no joint row
    get_connections(0);
    return;
  }
  const int previousAt = definition.Find(L"connectprevious");
  const bool connectPrevious = previousAt >= 0 && previousAt < first;

  int pos = first + 5;
  for (int i = 0; i < 6; ++i) NextNumber(definition, pos);
  const double offset = NextNumber(definition, pos), step = NextNumber(definition, pos),
               lo = NextNumber(definition, pos), hi = NextNumber(definition, pos);
  const int n = definition.GetLength();
  while (pos < n && (definition[pos] == L' ' || definition[pos] == L'\t')) ++pos;
  const int lineEnd = NextLine(definition, pos);
  CString nextName = definition.Mid(pos, lineEnd - pos);
  nextName.TrimRight(L"\r\n");
  const CString nextDefinition = definition.Mid(lineEnd);
  definition = definition.Left(lineEnd);

  get_connections(connectPrevious ? 1 : 0);

  DWORD nextFlags = kind;
  if (machine_arm != 0) nextFlags |= COMP_MACHINE_MODEL;
  if (fixture_kind == 0x10000000 || fixture_kind == 0x10000001) nextFlags |= fixture_kind;
  CProbeComponent* holder = (connectPrevious && parent) ? parent : this;
  const int slot = holder == parent ? parent->connection_count - 1 : 0;
  auto* next = new CProbeComponent(program, nextName, nextDefinition, holder, slot, offset, nextFlags, 0, step, lo, hi);
  // A holder without connection slots cannot take the next component: it is dropped
  // rather than left outside the tree.
  if (slot < 0 || slot >= 32 || holder->connections[slot].child != next) {
    next->parent = nullptr;
    delete next;
  }
}

void CProbeComponent::ReadTipRows(double u) {
  const double mm = u / 25.4;
  int at = definition.Find(L"opticalcenter");
  if (at >= 0) {
    flags |= COMP_TIP;
    int pos = at + 13;
    tip_point = NextPoint(definition, pos, mm);
    tip_vector = NextPoint(definition, pos, 1.0);
    const int mode = static_cast<int>(NextNumber(definition, pos) + 0.1);
    tip_diameter = tip_thickness = 0.0;
    fov_steps.clear();
    na_steps.clear();
    if (mode == 1) {
      const double fov1 = NextNumber(definition, pos) * mm, fov2 = NextNumber(definition, pos) * mm;
      optics_type = static_cast<int>(NextNumber(definition, pos) + 0.1);
      const double na1 = NextNumber(definition, pos), na2 = NextNumber(definition, pos);
      aux_lens_mag = NextNumber(definition, pos);
      fov_steps.push_back(fov1);
      na_steps.push_back(na1);
      if (std::fabs(fov1 - fov2) >= 0.00001) {
        fov_steps.push_back(fov2);
        na_steps.push_back(na2);
      }
    } else if (mode == 2) {
      optics_type = static_cast<int>(NextNumber(definition, pos) + 0.1);
      int count = static_cast<int>(NextNumber(definition, pos) + 0.1);
      if (count < 0) count = 0;
      if (count > 1000) count = 1000;  // a damaged row cannot ask for more
      for (int i = 0; i < count; ++i) fov_steps.push_back(NextNumber(definition, pos) * mm);
      for (int i = 0; i < count; ++i) na_steps.push_back(NextNumber(definition, pos));
      aux_lens_mag = NextNumber(definition, pos);
    }
    const CString kind = NextToken(definition, pos);
    if (Contains(kind, L"OPTIC")) tip_type |= 0x4;
    else if (Contains(kind, L"ZJQVIDEO")) tip_type |= 0x800;
    else if (Contains(kind, L"CAMERA") || Contains(kind, L"POVP") || Contains(kind, L"MICROSCOPE")) tip_type |= 0x10000;
    else if (Contains(kind, L"LASER")) tip_type |= 0x20000;
    if (tip_type & 0x10000) MarkOpticalPath(this);
  } else if ((at = definition.Find(L"sensortoprobe")) >= 0) {
    int pos = at + 13;
    double record[12] = {};
    for (int i = 3; i < 12; ++i) record[i] = NextNumber(definition, pos);
    sensor_to_probe = std::make_unique<CTransform>(record);
  } else if ((at = definition.Find(L"hotspot")) >= 0) {
    flags |= COMP_TIP;
    int pos = at + 7;
    tip_point = NextPoint(definition, pos, mm);
    tip_vector = NextPoint(definition, pos, 1.0);
    tip_diameter = NextNumber(definition, pos) * mm;
    tip_thickness = NextNumber(definition, pos) * mm;
    const CString kind = NextToken(definition, pos);
    for (const WordBits& k : kHotspotKinds)
      if (Contains(kind, k.word)) {
        tip_type |= k.bits;
        break;
      }
  } else {
    flags &= ~static_cast<DWORD>(COMP_TIP);
  }
  if ((at = definition.Find(L"tablecenter")) >= 0) {
    flags |= COMP_TABLE;
    int pos = at + 11;
    tip_point = NextPoint(definition, pos, mm);
    tip_vector = NextPoint(definition, pos, 1.0);
  } else {
    flags &= ~static_cast<DWORD>(COMP_TABLE);
  }
}

void CProbeComponent::get_connections(int toParent) {
  const double u = Units();
  ReadTipRows(u);
  struct Entry {
    CPoint3 position, direction;
  };
  std::vector<Entry> entries;
  const CString& text = definition;
  int pos = 0;
  while (true) {
    const int connect = text.Find(L"connect ", pos);
    int joint = -1, jointLength = 0;
    const struct {
      const wchar_t* word;
      int length;
    } kJoints[] = {{L"manualjoint", 11}, {L"autojoint", 9}, {L"linearjoint", 11}};
    for (const auto& k : kJoints) {
      const int at = text.Find(k.word, pos);
      if (at >= 0 && (joint < 0 || at < joint)) {
        joint = at;
        jointLength = k.length;
      }
    }
    if (connect < 0 && joint < 0) break;
    Entry e;
    if (connect >= 0 && (joint < 0 || connect < joint)) {
      pos = connect + 7;
      e.position = NextPoint(text, pos, u / 25.4);
      e.direction = NextPoint(text, pos, 1.0);
      const CString typeWord = NextToken(text, pos);
      for (const WordBits& w : kConnectionFlags)
        if (BeginsWith(typeWord, w.word)) flags |= w.bits;
      for (const WordBits& w : kConnectionFlags2)
        if (BeginsWith(typeWord, w.word)) flags2 |= w.bits;
      if (Contains(typeWord, L"ANALOG")) flags |= COMP_ANALOG;
    } else {
      pos = joint + jointLength;
      e.position = NextPoint(text, pos, u / 25.4);
      e.direction = NextPoint(text, pos, 1.0);
      pos = NextLine(text, pos);
    }
    entries.push_back(e);
  }
  if (entries.size() > 32) entries.resize(32);
  const int count = static_cast<int>(entries.size());
  if (toParent && parent) {
    for (int i = 0; i < count && parent->connection_count < 32; ++i) {
      CProbeConnection& slot = parent->connections[parent->connection_count++];
      slot.position = entries[i].position;
      slot.direction = entries[i].direction;
    }
  } else {
    if (!toParent)
      for (int i = count; i < 32; ++i) {
        CProbeComponent* child = connections[i].child;
        connections[i].child = nullptr;
        if (child) {
          child->parent = nullptr;
          delete child;
        }
      }
    connection_count = count;
    for (int i = 0; i < count; ++i) {
      connections[i].position = entries[i].position;
      connections[i].direction = entries[i].direction;
    }
  }
  get_transform();
}

void CProbeComponent::set_description(LPCWSTR text) {
  const int last = connection_count - 1;
  CProbeComponent* chain = (last >= 0 && last < 32) ? connections[last].child : nullptr;
  if (chain && chain->IsJoint()) {
    CProbeComponent* deepest = chain;
    while (deepest->connection_count > 0) {
      CProbeComponent* next = deepest->connections[deepest->connection_count - 1].child;
      if (!next || !next->IsJoint()) break;
      deepest = next;
    }
    for (int i = 0; i < 32; ++i) connections[i].child = nullptr;
    chain->parent = nullptr;
    for (int i = 0; i < deepest->connection_count && i < 32; ++i) {
      connections[i] = {deepest->connections[i].direction, deepest->connections[i].position,
                        deepest->connections[i].child};
      if (connections[i].child) connections[i].child->parent = this;
      deepest->connections[i].child = nullptr;
    }
    connection_count = deepest->connection_count;
    deepest->connection_count = 0;
    delete chain;  // the detached chain is no longer part of the tree
  }
  definition = text ? text : L"";
  definition.MakeLower();
  flags &= ~static_cast<DWORD>(0x10 | 0x20 | 0x40 | 0x20000000 | 0x80 | 0x100 | 0x4000 | 0x8000 | 0x200000 |
                               0x8000000 | 0x10000 | 0x80000 | 0x100000 | 0x20000 | 0x40000 | 0x200 | 0x400000 |
                               0x400 | 0x800 | 0x1000 | 0x2000 | 0x80000000);
  flags2 &= ~static_cast<DWORD>(0x10 | 0x20 | 0x1000 | 0x4000 | 0x8000 | 0x80 | 0x400 | 0x800 | 0x20000 | 0x100 |
                                0x200 | 0x2000 | 0x10000 | 0x40000);
  get_joints();
}

void CProbeComponent::Serialize(CArchive& ar, long v) {
  const double u = Units();
  const double toMm = 25.4 / u, fromMm = u / 25.4;
  auto writePoint = [&](const CPoint3& p, double scale) { ar << p.x * scale << p.y * scale << p.z * scale; };
  auto readPoint = [&](CPoint3& p, double scale) {
    double x, y, z;
    ar >> x >> y >> z;
    p = CPoint3(x * scale, y * scale, z * scale);
  };
  const bool hasFlags2 = (v >= 832 && v < 900) || v >= 915;
  const bool opticsOld = (v >= 834 && v < 900) || (v >= 917 && v < 1209);
  const bool opticsNew = (v >= 1209 && v < 2000) || v >= 2053;
  if (ar.IsStoring()) {
    ar << static_cast<int>(fixture_kind == 2 ? (flags | COMP_CHANGER) : flags);
    if (hasFlags2) ar << static_cast<int>(flags2);
    ar << parent_slot << joint_offset << joint_value << joint_step << joint_min << joint_max;
    for (double h : hotspot_values) ar << h;
    placement.Serialize(ar);
    ar << connection_count << tip_number << static_cast<int>(tip_type);
    writePoint(tip_point, toMm);
    writePoint(tip_vector, 1.0);
    ar << tip_diameter * toMm << tip_thickness * toMm << name << definition;
    for (int i = 0; i < connection_count && i < 32; ++i) {
      writePoint(connections[i].direction, 1.0);
      writePoint(connections[i].position, toMm);
      CProbeComponent* child = connections[i].child;
      ar << static_cast<int>(child ? 1 : 0);
      if (child) child->Serialize(ar, v);
    }
    ar << cd_tolerance << cd_tip_tolerance;
    const int steps = static_cast<int>(fov_steps.size());
    if (opticsOld) {
      const double f1 = steps >= 1 ? fov_steps[0] : 0, f2 = steps == 2 ? fov_steps[1] : f1;
      const double n1 = steps >= 1 ? na_steps[0] : 0, n2 = steps == 2 ? na_steps[1] : n1;
      const bool known = steps == 1 || steps == 2;
      ar << (known ? f1 * toMm : 0.0) << (known ? f2 * toMm : 0.0) << optics_type << (known ? n1 : 0.0)
         << (known ? n2 : 0.0) << aux_lens_mag;
    } else if (opticsNew) {
      ar << optics_type << steps;
      for (double f : fov_steps) ar << f * toMm;
      for (double n : na_steps) ar << n * toMm;
      ar << aux_lens_mag;
    }
    if (v >= 2101) {
      ar << static_cast<int>(sensor_to_probe ? 1 : 0);
      if (sensor_to_probe) sensor_to_probe->Serialize(ar);
    }
    return;
  }
  int value = 0;
  ar >> value;
  flags = static_cast<DWORD>(value);
  if (hasFlags2) {
    ar >> value;
    flags2 = static_cast<DWORD>(value);
  }
  if (flags2 & (0x20 | 0x1000)) flags2 |= 0x4000;
  if (flags2 & (0x4000 | 0x8000)) flags |= COMP_OPTICAL_PATH;
  flags2 &= ~static_cast<DWORD>(0x20 | 0x1000);
  if ((flags & COMP_FIXTURE) && (flags & COMP_CHANGER)) fixture_kind = 2;
  ar >> parent_slot >> joint_offset >> joint_value >> joint_step >> joint_min >> joint_max;
  for (double& h : hotspot_values) ar >> h;
  placement.Serialize(ar);
  ar >> connection_count >> tip_number >> value;
  if (connection_count < 0 || connection_count > 32) AfxThrowArchiveException(CArchiveException::badIndex);
  tip_type = static_cast<DWORD>(value);
  if (parent) {
    tip_type |= parent->tip_type & kInheritedTipBits;
    if ((parent->tip_type & 0x100) && WristBitAllowed(program)) tip_type |= 0x100;
    if (parent->tip_type & 0x10000) {
      tip_type |= 0x10000;
      flags |= COMP_OPTICAL_PATH;
      parent->flags |= COMP_OPTICAL_PATH;
    }
  }
  readPoint(tip_point, fromMm);
  readPoint(tip_vector, 1.0);
  ar >> tip_diameter >> tip_thickness >> name >> definition;
  tip_diameter *= fromMm;
  tip_thickness *= fromMm;
  if (Contains(name, L"TP200")) tip_type |= 0x2000;
  for (int i = 0; i < connection_count; ++i) {
    readPoint(connections[i].direction, 1.0);
    readPoint(connections[i].position, fromMm);
    int hasChild = 0;
    ar >> hasChild;
    if (hasChild != 1) continue;
    // No probe assembly nests this deep; a deeper tree is a damaged file (and would
    // use up the stack).
    int depth = 1;
    for (const CProbeComponent* up = parent; up && depth <= kMaxTreeDepth; up = up->parent) ++depth;
    if (depth >= kMaxTreeDepth) AfxThrowArchiveException(CArchiveException::badIndex);
    auto* child = new CProbeComponent(program);
    child->fixture_kind = fixture_kind;
    child->machine_arm = machine_arm;
    child->parent = this;
    child->parent_slot = i;
    connections[i].child = child;  // owned from here on, also when its reading throws
    child->Serialize(ar, v);
  }
  if (v > 120) ar >> cd_tolerance >> cd_tip_tolerance;
  if (opticsOld) {
    double f1, f2, n1, n2;
    ar >> f1 >> f2 >> optics_type >> n1 >> n2 >> aux_lens_mag;
    if (optics_type >= 1 && optics_type <= 7) {
      fov_steps.assign(1, f1 * fromMm);
      na_steps.assign(1, n1);
      if (std::fabs(f1 - f2) >= 0.00001) {
        fov_steps.push_back(f2 * fromMm);
        na_steps.push_back(n2);
      }
    }
  } else if (opticsNew) {
    int steps = 0;
    ar >> optics_type >> steps;
    if (steps < 0) AfxThrowArchiveException(CArchiveException::badIndex);
    ar.EnsureAvailable(static_cast<ULONGLONG>(steps) * 2, sizeof(double));
    fov_steps.assign(steps, 0.0);
    na_steps.assign(steps, 0.0);
    for (double& f : fov_steps) {
      ar >> f;
      f *= fromMm;
    }
    for (double& n : na_steps) {
      ar >> n;
      n *= fromMm;
    }
    ar >> aux_lens_mag;
  }
  if (v >= 2101) {
    int present = 0;
    ar >> present;
    if (present == 1) {
      auto t = std::make_unique<CTransform>();
      t->Serialize(ar);
      sensor_to_probe = std::move(t);
    }
  }
}

VTX_INDEX_REGISTRATION_TABLE(ProbeComponentServices, CProbeComponentServices, "probes/ProbeComponent.h")
