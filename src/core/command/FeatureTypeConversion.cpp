#include "core/command/FeatureTypeConversion.h"

#include <cwchar>
#include <map>
#include <vector>

#include "core/command/CommandFlags.h"
#include "core/command/basic_feature.h"
#include "core/command/command.h"

CConstructionServices& ConstructionServices() {
  static CConstructionServices services;
  return services;
}

namespace {
template <class Fn>
struct Table {
  int first, last;
  std::map<int, Fn> creators;
  bool Register(int type, Fn fn) {
    if (type >= first && type <= last) creators[type] = fn;
    return true;
  }
  Fn Find(int type) const {
    auto it = creators.find(type);
    return it == creators.end() ? nullptr : it->second;
  }
};

Table<CircleCreator>& Circles() { static Table<CircleCreator> t{520, 536, {}}; return t; }
Table<EllipseCreator>& Ellipses() { static Table<EllipseCreator> t{580, 585, {}}; return t; }
Table<ConeCreator>& Cones() { static Table<ConeCreator> t{551, 555, {}}; return t; }
Table<SphereCreator>& Spheres() { static Table<SphereCreator> t{530, 534, {}}; return t; }
Table<CylinderCreator>& Cylinders() { static Table<CylinderCreator> t{560, 564, {}}; return t; }
Table<LineCreator>& Lines() { static Table<LineCreator> t{539, 550, {}}; return t; }
Table<PlaneCreator>& Planes() { static Table<PlaneCreator> t{570, 579, {}}; return t; }
Table<PointCreator>& Points() { static Table<PointCreator> t{511, 518, {}}; return t; }

// A nominal value of the edited command: the first component of gp in part coordinates.
double Nominal(CVTXcommand* c, int pointType) {
  CPoint3 v;
  c->gp(pointType, FDATA_THEO, FDATA_PART, nullptr, v, 0);
  return v.x;
}

// The inputs: the given list, or the non-null single inputs gathered (with three
// singles, a null first and two others give the third followed by the second).
struct Inputs {
  std::vector<CVTXcommand*> own;
  CVTXcommand** list;
  int count;
  Inputs(CVTXcommand** given, int givenCount, std::initializer_list<CVTXcommand*> singles) {
    if (given) {
      list = given, count = givenCount;
      return;
    }
    std::vector<CVTXcommand*> s(singles);
    if (s.size() == 3 && !s[0] && s[1] && s[2]) {
      own = {s[2], s[1]};
    } else {
      for (CVTXcommand* c : s)
        if (c) own.push_back(c);
    }
    list = own.empty() ? nullptr : own.data();
    count = static_cast<int>(own.size());
  }
};

int IndexOf(const CString& text) { return static_cast<unsigned char>(std::wcstol(text.GetString(), nullptr, 10)); }

// Steps shared by every converter; answers true when field 2 remains to be handled.
bool Common(CVTXcommand* c, D_TYPES::D_TYPE type, long field, CVTXcommand** out, const Inputs& in, int index) {
  if (out) *out = nullptr;
  if (!c || !out || type != D_TYPES::STATIC_TOGGLE) return false;
  if (field == 1) {
    auto fn = ConstructionServices().CreateConstructionOfKind;
    if (index != c->feature() - 1 && fn) *out = fn(c->GetOwner(), index, in.list, in.count);
    return false;
  }
  return field == 2;
}

void CopyFitMathType(CVTXcommand* from, CVTXcommand* to) {
  auto* f = dynamic_cast<CVTXbasic_feature*>(from);
  auto* t = dynamic_cast<CVTXbasic_feature*>(to);
  if (f && t) t->SetBestFitMathType(f->GetBestFitMathType());
}
}  // namespace

bool RegisterCircleCreator(int type, CircleCreator f) { return Circles().Register(type, f); }
bool RegisterEllipseCreator(int type, EllipseCreator f) { return Ellipses().Register(type, f); }
bool RegisterConeCreator(int type, ConeCreator f) { return Cones().Register(type, f); }
bool RegisterSphereCreator(int type, SphereCreator f) { return Spheres().Register(type, f); }
bool RegisterCylinderCreator(int type, CylinderCreator f) { return Cylinders().Register(type, f); }
bool RegisterLineCreator(int type, LineCreator f) { return Lines().Register(type, f); }
bool RegisterPlaneCreator(int type, PlaneCreator f) { return Planes().Register(type, f); }
bool RegisterPointCreator(int type, PointCreator f) { return Points().Register(type, f); }

CircleCreator FindCircleCreator(int type) { return Circles().Find(type); }
EllipseCreator FindEllipseCreator(int type) { return Ellipses().Find(type); }
ConeCreator FindConeCreator(int type) { return Cones().Find(type); }
SphereCreator FindSphereCreator(int type) { return Spheres().Find(type); }
CylinderCreator FindCylinderCreator(int type) { return Cylinders().Find(type); }
LineCreator FindLineCreator(int type) { return Lines().Find(type); }
PlaneCreator FindPlaneCreator(int type) { return Planes().Find(type); }
PointCreator FindPointCreator(int type) { return Points().Find(type); }

// ---------------------------------------------------------------- type changes

CVTXcommand* ChangeCircleConstructionType(CVTXcommand* c, CVTXcommand** list, int count, int newType) {
  if (!c || c->type() == newType || c->type() < 520 || c->type() > 528) return nullptr;
  if ((newType >= 530 && newType <= 535) || newType < 520 || newType > 536) return nullptr;
  CircleCreator create = Circles().Find(newType);
  if (!create) return nullptr;
  const double diameter = Nominal(c, FDATA_DIAMETER);
  const int inout = c->bit(INOUT);
  const CString id = c->get_id(0, 0);
  CVTXcommand* n = nullptr;
  const bool swap = (newType == 520 && c->type() == 521) || (newType == 521 && c->type() == 520);
  if (swap) {
    n = create(c->GetOwner(), NO_FLAGS, id, nullptr, 0, 0.0);
    if (n)
      if (auto carry = ConstructionServices().CarryFitSettings) carry(c, n, list, count, diameter);
  } else {
    n = create(c->GetOwner(), NO_FLAGS, id, list, count, newType == 536 ? 0.0 : diameter);
  }
  if (!n) return nullptr;
  if (newType == 520) {
    if (n->bit(INOUT) != inout)
      if (auto side = ConstructionServices().SetCircleSide) side(n, inout ? 1 : 0);
  } else {
    n->sbit(INOUT, inout);
  }
  return n;
}

CVTXcommand* ChangeLineConstructionType(CVTXcommand* c, CVTXcommand** list, int count, int newType) {
  if (!c || c->type() == newType || c->type() < 539 || c->type() > 550) return nullptr;
  LineCreator create = Lines().Find(newType);
  if (!create) return nullptr;
  const CString id = c->get_id(0, 0);
  CBitVector flags;
  const bool swap = (newType == 540 && c->type() == 541) || (newType == 541 && c->type() == 540);
  if (!swap) return create(c->GetOwner(), id, list, count, 0.0, flags);
  CVTXcommand* n = create(c->GetOwner(), id, nullptr, 0, 0.0, flags);
  if (n)
    if (auto carry = ConstructionServices().CarryFitSettings) carry(c, n, list, count, 0.0);
  return n;
}

CVTXcommand* ChangePlaneConstructionType(CVTXcommand* c, CVTXcommand** list, int count, int newType) {
  if (!c || c->type() == newType || c->type() < 570 || c->type() > 579) return nullptr;
  PlaneCreator create = Planes().Find(newType);
  if (!create) return nullptr;
  const CString id = c->get_id(0, 0);
  const bool swap = (newType == 570 && c->type() == 571) || (newType == 571 && c->type() == 570);
  if (!swap) return create(c->GetOwner(), id, list, count);
  CVTXcommand* n = create(c->GetOwner(), id, nullptr, 0);
  if (n)
    if (auto carry = ConstructionServices().CarryFitSettings) carry(c, n, list, count, 0.0);
  return n;
}

// ---------------------------------------------------------------- converters

void ConvertCircleFromTypeToggle(CVTXcommand* c, CString text, D_TYPES::D_TYPE type, long field, CVTXcommand** out,
                                 CVTXcommand* in1, CVTXcommand* in2, CVTXcommand** list, int count) {
  Inputs in(list, count, {in1, in2});
  const int index = IndexOf(text);
  if (Common(c, type, field, out, in, index)) *out = ChangeCircleConstructionType(c, in.list, in.count, 520 + index);
}

void ConvertLineFromTypeToggle(CVTXcommand* c, CString text, D_TYPES::D_TYPE type, long field, CVTXcommand** out,
                               CVTXcommand* in1, CVTXcommand* in2, CVTXcommand** list, int count) {
  Inputs in(list, count, {in1, in2});
  const int index = IndexOf(text);
  if (Common(c, type, field, out, in, index)) *out = ChangeLineConstructionType(c, in.list, in.count, 539 + index);
}

void ConvertPlaneFromTypeToggle(CVTXcommand* c, CString text, D_TYPES::D_TYPE type, long field, CVTXcommand** out,
                                CVTXcommand* in1, CVTXcommand* in2, CVTXcommand* in3, CVTXcommand** list, int count) {
  Inputs in(list, count, {in1, in2, in3});
  const int index = IndexOf(text);
  if (Common(c, type, field, out, in, index)) *out = ChangePlaneConstructionType(c, in.list, in.count, 570 + index);
}

void ConvertConeFromTypeToggle(CVTXcommand* c, CString text, D_TYPES::D_TYPE type, long field, CVTXcommand** out,
                               CVTXcommand* in1, CVTXcommand** list, int count) {
  Inputs in(list, count, {in1});
  const int index = IndexOf(text);
  if (!Common(c, type, field, out, in, index) || index == c->type() - 551) return;
  if (ConeCreator create = Cones().Find(551 + index))
    *out = create(c->GetOwner(), c->get_id(0, 0), in.list, in.count, Nominal(c, FDATA_ANGLE), NO_FLAGS);
}

void ConvertSphereFromTypeToggle(CVTXcommand* c, CString text, D_TYPES::D_TYPE type, long field, CVTXcommand** out,
                                 CVTXcommand* in1, CVTXcommand** list, int count) {
  Inputs in(list, count, {in1});
  const int index = IndexOf(text);
  if (!Common(c, type, field, out, in, index) || index == c->type() - 530) return;
  if (SphereCreator create = Spheres().Find(530 + index))
    *out = create(c->GetOwner(), c->get_id(0, 0), in.list, in.count, Nominal(c, FDATA_DIAMETER), NO_FLAGS);
}

void ConvertCylinderFromTypeToggle(CVTXcommand* c, CString text, D_TYPES::D_TYPE type, long field, CVTXcommand** out,
                                   CVTXcommand* in1, CVTXcommand** list, int count) {
  Inputs in(list, count, {in1});
  const int index = IndexOf(text);
  if (!Common(c, type, field, out, in, index) || index == c->type() - 560) return;
  if (CylinderCreator create = Cylinders().Find(560 + index)) {
    *out = create(c->GetOwner(), c->get_id(0, 0), in.list, in.count, Nominal(c, FDATA_LENGTH),
                  Nominal(c, FDATA_DIAMETER), NO_FLAGS);
    if (*out) CopyFitMathType(c, *out);
  }
}

void ConvertEllipseFromTypeToggle(CVTXcommand* c, CString text, D_TYPES::D_TYPE type, long field, CVTXcommand** out,
                                  CVTXcommand* in1, CVTXcommand* in2, CVTXcommand** list, int count) {
  Inputs in(list, count, {in1, in2});
  const int index = IndexOf(text);
  if (!Common(c, type, field, out, in, index) || index == c->type() - 580) return;
  if (EllipseCreator create = Ellipses().Find(580 + index)) {
    *out = create(c->GetOwner(), NO_FLAGS, c->get_id(0, 0), in.list, in.count, Nominal(c, FDATA_DIAMETER));
    if (*out) CopyFitMathType(c, *out);
  }
}

void ConvertPointFromTypeToggle(CVTXcommand* c, CString text, D_TYPES::D_TYPE type, long field, CVTXcommand** out,
                                CVTXcommand* in1, CVTXcommand* in2, CVTXcommand* in3) {
  Inputs in(nullptr, 0, {in1, in2, in3});
  const int index = IndexOf(text);
  if (!Common(c, type, field, out, in, index) || index == c->type() - 510) return;
  if (index == 0) {
    if (auto origin = ConstructionServices().CreateOriginPoint) *out = origin(c->GetOwner(), c->GetFlags(), c->get_id(0, 0));
    return;
  }
  if (PointCreator create = Points().Find(510 + index)) {
    double offsets[3] = {0.0, 0.0, 0.0};
    *out = create(c->GetOwner(), c->get_id(0, 0), in.list, in.count, offsets);
  }
}
