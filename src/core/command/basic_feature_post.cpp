// The feature's text in the post-output file, features read back from imported
// statements, and the CAD export hook.
#include <cwchar>
#include <vector>

#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/basic_feature.h"
#include "core/helpers/CommandText.h"
#include "core/helpers/NumberFormat.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/afx/CStringList.h"
#include "platform/afx/SimpleExceptions.h"

namespace {
std::vector<CString> Tokens(CStringList* list) {
  std::vector<CString> out;
  if (!list) return out;
  for (POSITION pos = list->GetHeadPosition(); pos;) out.push_back(list->GetNext(pos));
  return out;
}

void Echo(CStringList* echo, const CString& text) {
  if (echo) echo->AddTail(text);
}

CString Quoted(const CString& s) { return L"'" + s + L"'"; }

bool IsNumber(const CString& s, double* v) {
  wchar_t* end = nullptr;
  const double x = std::wcstod(s.GetString(), &end);
  if (end == s.GetString() || (end && *end)) return false;
  *v = x;
  return true;
}
}  // namespace

void CVTXbasic_feature::postout(int kind, PostOutFile* file) {
  CVTXpart_program* p = GetOwner();
  if (!file || !p) return;
  CVTXcommand* aln = CurrentAlignment();
  auto wpFn = CommandServices().CurrentWorkplane;
  const int wp = wpFn ? wpFn(p) : 0;
  if (kind == 1 && CommandServices().post.Append) {
    const bool polar = bit(POLARBIT) != 0;
    CommandServices().post.Append(file, polar ? L",POL" : L",CART");
    CPoint3 start, vector;
    gp(FDATA_STARTPOINT, FDATA_THEO, polar ? FDATA_POLAR : FDATA_PART, aln, start, wp);
    gp(FDATA_VECTOR, FDATA_THEO, polar ? FDATA_POLAR : FDATA_PART, aln, vector, 0);
    CString field;
    for (double v : {start.x, start.y, start.z}) {
      field.Format(L",%s", dblstr(p, v, nullptr, 1, 0));
      CommandServices().post.Append(file, field);
    }
    for (double v : {vector.x, vector.y, vector.z}) {
      field.Format(L",%s", dblvstr(v, nullptr, 0));
      CommandServices().post.Append(file, field);
    }
  } else if (kind == 8 && CommandServices().post.FeatureListAlignment && CommandServices().post.WriteLine) {
    CVTXcommand* report = nullptr;
    if (!CommandServices().post.FeatureListAlignment(file, &report) || !report) return;
    CPoint3 c, v;
    gp(FDATA_CENTROID, FDATA_MEAS, FDATA_PART, report, c, 0);
    gp(FDATA_VECTOR, FDATA_MEAS, FDATA_PART, report, v, 0);
    CString line;
    line.Format(L"%s, %f, %f, %f, %f, %f, %f\n", m_id.GetString(), c.x, c.y, c.z, v.x, v.y, v.z);
    CommandServices().post.WriteLine(file, line);
  }
}

// Kind 1 reads a RIRU feature statement, kind 4 the feature's own listing. Answers 1
// when a RIRU statement ends early (what was read is kept), else 0.
int CVTXbasic_feature::postin(int kind, CStringList* tokens, CStringList* echo) {
  if (kind != 1 && kind != 4) return 0;
  const std::vector<CString> t = Tokens(tokens);
  if (t.empty()) AfxThrowInvalidArgException();
  CVTXpart_program* p = GetOwner();
  CVTXcommand* aln = CurrentAlignment();
  auto wpFn = CommandServices().CurrentWorkplane;
  const int wp = wpFn && p ? wpFn(p) : 0;

  if (kind == 4) {
    set_id(t[0]);
    if (t.size() > 3) sbit(POLARBIT, t[3] == get_list_item(S_ES_COORD_TYPES_TOGGLE.GetString(), 1) ? 1 : 0);
    const int coords = bit(POLARBIT) ? FDATA_POLAR : FDATA_PART;
    for (int block = 0; block < 2; ++block) {
      const CString& keyword = block == 0 ? S_ES_THEO : S_ES_ACTL;
      const int valueKind = block == 0 ? FDATA_THEO : FDATA_MEAS;
      size_t at = 0;
      while (at < t.size() && (keyword.IsEmpty() || t[at] != keyword)) ++at;
      if (at >= t.size()) continue;
      CPoint3 point, vector;
      gp(FDATA_STARTPOINT, valueKind, coords, aln, point, wp);
      gp(FDATA_RAW_VECTOR, valueKind, FDATA_PART, aln, vector, 0);
      double values[6] = {point.x, point.y, point.z, vector.x, vector.y, vector.z};
      int n = 0;
      for (size_t i = at + 1; i < t.size() && n < 6; ++i) {
        double v;
        if (IsNumber(t[i], &v)) values[n++] = v;
      }
      pp(FDATA_RAW_VECTOR, valueKind, FDATA_PART, aln, values + 3, 0);
      pp(FDATA_STARTPOINT, valueKind, coords, aln, values, wp);
    }
    return 0;
  }

  const bool actual = t[0] == L"FA";
  size_t i = 1;
  auto next = [&](CString& out) {
    if (i >= t.size()) return false;
    out = t[i++];
    return true;
  };
  CString label, shape, coord;
  if (!next(label)) return 1;
  const CString id = CommandServices().post.RiruLabelToId ? CommandServices().post.RiruLabelToId(label) : label;
  set_id(id);
  Echo(echo, id);
  if (i < t.size()) ++i;  // token 2 is not used here
  if (!next(shape)) return 1;
  Echo(echo, actual ? L"FA" : L"F");
  Echo(echo, Quoted(shape));
  if (!next(coord)) return 1;
  Echo(echo, Quoted(coord));
  if (coord == L"CART") {
    sbit(POLARBIT, 0);
  } else if (coord == L"POL") {
    sbit(POLARBIT, 1);
  } else {
    if (!next(coord)) return 1;
    Echo(echo, Quoted(coord));
    sbit(POLARBIT, coord == L"CART" ? 0 : 1);
  }
  const bool polar = bit(POLARBIT) != 0;
  auto read = [&](int code, int varCode, double* out) {
    CString token;
    if (!next(token)) return false;
    *out = CommandServices().post.ReadRiruValue ? CommandServices().post.ReadRiruValue(this, token, code, varCode)
                                                : std::wcstod(token.GetString(), nullptr);
    return true;
  };
  double centroid[3];
  for (int k = 0; k < 3; ++k)
    if (!read(7 + k, 565 + k, &centroid[k])) return 1;
  if (type() == 597) {
    i -= 3;
    for (int k = 0; k < 3; ++k)
      if (!read(22 + k, 568 + k, &centroid[k])) return 1;
  }
  static const wchar_t* const kPolarWords[3] = {L"POLARRADIUS", L"POLARANGLE", L"POLARHEIGHT"};
  static const wchar_t* const kCartesianWords[3] = {L"X", L"Y", L"Z"};
  for (const wchar_t* w : polar ? kPolarWords : kCartesianWords) Echo(echo, w);
  const int coords = polar ? FDATA_POLAR : FDATA_PART;
  if (!actual) pp(FDATA_STARTPOINT, FDATA_THEO, coords, aln, centroid, wp);
  pp(FDATA_STARTPOINT, FDATA_MEAS, coords, aln, centroid, wp);
  if (shape == L"SPHERE") {
    m_riruOutput = 0;
    return 0;
  }
  double vector[3];
  const int vecCode = type() == 597 ? 25 : 16;
  for (int k = 0; k < 3; ++k)
    if (!read(vecCode + k, vecCode + k, &vector[k])) return 1;
  for (const wchar_t* w : {L"I", L"J", L"K"}) Echo(echo, w);
  if (!actual) pp(FDATA_VECTOR, FDATA_THEO, FDATA_PART, aln, vector, 0);
  pp(FDATA_VECTOR, FDATA_MEAS, FDATA_PART, aln, vector, 0);
  m_riruOutput = 0;
  return 0;
}

// Names the exported CAD object after the feature, tags it and gives it the colour.
DWORD CVTXbasic_feature::Igespostout(DWORD cadObject, int a, CVTXcommand* c, int b) {
  if (CommandServices().post.NameCadObject) CommandServices().post.NameCadObject(cadObject, m_id);
  const DWORD tagged = CVTXcommand::Igespostout(cadObject, a, c, b);
  if (CommandServices().post.ColourCadObject) CommandServices().post.ColourCadObject(tagged, m_color);
  return tagged;
}
