#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/MaxMinDev.h"
#include "core/command/basic_feature.h"
#include "core/program/part_program.h"
#include "platform/afx/CArray.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"
#include "core/command/tests/ArchiveBytes.h"
#include "platform/afx/CStringList.h"

namespace {
using command_tests::Bytes;
using command_tests::Load;
using command_tests::Store;

// Service settings for one test, put back when it ends.
struct ServiceScope {
  CCommandServices saved = CommandServices();
  ~ServiceScope() { CommandServices() = saved; }
};

int g_workplane = 0;
int g_answer = 6;
int g_asked = 0;

CVTXbasic_feature* MakeFeature(CVTXpart_program& p, CPoint3 c, CPoint3 v) {
  return new CVTXbasic_feature(&p, NO_FLAGS, 0, 0, c, v, CString(L"PNT1"));
}

class Renamed : public CVTXbasic_feature {
 public:
  explicit Renamed(CVTXpart_program* p) : CVTXbasic_feature(p) {}
  int type() override { return 579; }
};

// A vision feature whose data object describes two point groups.
class TwoGroups : public CVTXbasic_feature {
 public:
  explicit TwoGroups(CVTXpart_program* p) : CVTXbasic_feature(p) {}
  CObject* GetVisionData() override { return new CPoint3(); }
};
}  // namespace

TEST(BasicFeature, ConstructionChoosesTheVector) {
  ServiceScope scope;
  CVTXpart_program p;
  struct Case { CPoint3 given; int automated; int mode; int wp; CPoint3 want; };
  const Case cases[] = {
      {CPoint3(0, 0, 0), 0, 0, 0, CPoint3(0, 0, 1)},
      {CPoint3(0, -5, 0), 0, 0, 0, CPoint3(0, -1, 0)},
      {CPoint3(1, 0, 0), 1, 18, 3, CPoint3(0, 0, -1)},
      {CPoint3(1, 0, 0), 1, 19, 5, CPoint3(0, -1, 0)},
      {CPoint3(2, 0, 0), 1, 18, 9, CPoint3(2, 0, 0)},  // unknown workplane: kept as given
      {CPoint3(2, 0, 0), 1, 17, 3, CPoint3(1, 0, 0)},
  };
  for (const auto& k : cases) {
    static int automated, mode;
    automated = k.automated, mode = k.mode, g_workplane = k.wp;
    CommandServices().AutomationActive = [] { return automated; };
    CommandServices().AutomationCreationMode = [](CVTXpart_program*) { return mode; };
    CommandServices().CurrentWorkplane = [](CVTXpart_program*) { return g_workplane; };
    std::unique_ptr<CVTXbasic_feature> f(MakeFeature(p, CPoint3(1, 2, 3), k.given));
    EXPECT_EQ(f->TheoVector(), k.want) << k.mode << " " << k.wp;
    EXPECT_EQ(f->MeasVector(), k.want) << "without an alignment the machine sees the same values";
    EXPECT_EQ(f->MeasCentroid(), CPoint3(1, 2, 3));
  }
  EXPECT_EQ(CVTXbasic_feature(&p).type(), 20);
  EXPECT_EQ(CVTXbasic_feature(&p).get_help_context(), 1415u);
}

TEST(BasicFeature, RiruFlagsAndStationFromTheProgram) {
  CVTXpart_program p;
  p.RiruActuals = 1;
  p.ActiveStationIndex = 4;
  CVTXbasic_feature a(&p);
  EXPECT_EQ(a.GetRiruOutputFlags(), 2);
  EXPECT_EQ(a.GetStationIndex(), 4);
  p.RiruActuals = 0;
  CVTXbasic_feature b(&p);
  EXPECT_EQ(b.GetRiruOutputFlags(), 0);
  b.set_riru_output_settings(L"F");
  b.set_riru_output_settings(L"X");
  EXPECT_EQ(b.GetRiruOutputFlags(), 1);
  b.set_id(L"CIR1");
  EXPECT_EQ(b.GetRIRULabel(1), CString(L"FA(CIR1)"));
  EXPECT_EQ(b.GetRIRULabel(0), CString(L"F(CIR1)"));
}

TEST(BasicFeature, PointsByTypeAndKind) {
  CVTXpart_program p;
  std::unique_ptr<CVTXbasic_feature> f(MakeFeature(p, CPoint3(1, 2, 3), CPoint3(0, 0, 1)));
  struct Put { int type; int kind; double v[3]; };
  const Put puts[] = {
      {FDATA_CENTROID, FDATA_MEAS, {4, 5, 6}},
      {FDATA_VECTOR, FDATA_THEO, {0, 0, 2}},
      {FDATA_NUM_INPUTS, FDATA_THEO, {3.9, 0, 0}},
      {FDATA_CENTROID, FDATA_TARG, {9, 9, 9}},  // targets are not kept by the base
  };
  for (const auto& u : puts) {
    double v[3] = {u.v[0], u.v[1], u.v[2]};
    f->pp(u.type, u.kind, FDATA_PART, nullptr, v, 0);
  }
  struct Get { int type; int kind; CPoint3 want; };
  const Get gets[] = {
      {FDATA_CENTROID, FDATA_THEO, CPoint3(1, 2, 3)},
      {FDATA_CENTROID, FDATA_TARG, CPoint3(1, 2, 3)},  // a target reads the theoretical value
      {FDATA_STARTPOINT, FDATA_MEAS, CPoint3(4, 5, 6)},
      {FDATA_VECTOR, FDATA_THEO, CPoint3(0, 0, 1)},
      {FDATA_NUM_INPUTS, FDATA_THEO, CPoint3(3, 0, 0)},
      {FDATA_LENGTH, FDATA_THEO, CPoint3(1, 1, 1)},
      {FDATA_ANGLE, FDATA_MEAS, CPoint3(45, 45, 45)},
      {FDATA_DIAMETER, FDATA_THEO, CPoint3(0, 0, 0)},
      {77, FDATA_THEO, CPoint3(0, 0, 0)},
  };
  for (const auto& g : gets) {
    CPoint3 out(-1, -1, -1);
    f->gp(g.type, g.kind, FDATA_PART, nullptr, out, 0);
    EXPECT_EQ(out, g.want) << g.type << "/" << g.kind;
  }
  double raw[3] = {0, 0, 2};
  f->pp(FDATA_RAW_VECTOR, FDATA_THEO, FDATA_PART, nullptr, raw, 0);
  EXPECT_EQ(f->TheoVector(), CPoint3(0, 0, 2));
  CPoint3 untouched(7, 7, 7);
  f->gp(FDATA_MEAS_SECOND_VECTOR, FDATA_THEO, FDATA_PART, nullptr, untouched, 0);
  EXPECT_EQ(untouched, CPoint3(7, 7, 7));
}

TEST(BasicFeature, TheoreticalChangesRenumberOnlyWhileLearning) {
  CVTXpart_program p;
  std::unique_ptr<CVTXbasic_feature> f(MakeFeature(p, CPoint3(), CPoint3(0, 0, 1)));
  double v[3] = {1, 1, 1};
  f->pp(FDATA_CENTROID, FDATA_THEO, FDATA_PART, nullptr, v, 0);
  const int learned = f->GetSequenceNumber();
  EXPECT_EQ(learned, static_cast<int>(p.HighestSequenceNumber));
  EXPECT_GT(learned, 0);
  p.ExecuteMode = 1;
  f->pp(FDATA_CENTROID, FDATA_THEO, FDATA_PART, nullptr, v, 0);
  f->pp(FDATA_CENTROID, FDATA_TARG, FDATA_PART, nullptr, v, 0);
  EXPECT_EQ(f->GetSequenceNumber(), learned);
}

TEST(BasicFeature, MeasuredChangesAreConfirmedOncePerEdit) {
  ServiceScope scope;
  CommandServices().MessageBox = [](CVTXpart_program*, unsigned, const wchar_t*, unsigned) { ++g_asked; return g_answer; };
  CVTXpart_program p;
  std::unique_ptr<CVTXbasic_feature> f(MakeFeature(p, CPoint3(), CPoint3(0, 0, 1)));
  g_asked = 0, g_answer = 6;
  double close[3] = {5e-7, 0, 0};
  EXPECT_EQ(f->ConfirmChangeMeasured(FDATA_CENTROID, FDATA_PART, nullptr, close, 0), 0);
  EXPECT_EQ(g_asked, 0);
  double a[3] = {1, 0, 0}, b[3] = {2, 0, 0};
  EXPECT_EQ(f->ConfirmChangeMeasured(FDATA_CENTROID, FDATA_PART, nullptr, a, 0), 1);
  EXPECT_EQ(f->ConfirmChangeMeasured(FDATA_CENTROID, FDATA_PART, nullptr, b, 0), 1);
  EXPECT_EQ(g_asked, 1);
  EXPECT_EQ(f->MeasCentroid(), CPoint3(2, 0, 0));

  f->left_the_global_group();  // the edit ends: the next change asks again
  g_answer = 7;
  double c[3] = {3, 0, 0};
  EXPECT_EQ(f->ConfirmChangeMeasured(FDATA_CENTROID, FDATA_PART, nullptr, c, 0), 0);
  EXPECT_EQ(f->ConfirmChangeMeasured(FDATA_CENTROID, FDATA_PART, nullptr, c, 0), 0);
  EXPECT_EQ(g_asked, 2);
  EXPECT_EQ(f->MeasCentroid(), CPoint3(2, 0, 0));
}

TEST(BasicFeature, IdentityAndLabels) {
  CVTXpart_program p;
  CVTXbasic_feature f(&p);
  struct Case { const wchar_t* display; const wchar_t* newId; const wchar_t* want; };
  const Case cases[] = {{L"", L"P2", L""}, {L"P1", L"P2", L"P2"}, {L"CIR1[3]", L"CIR2", L"CIR2[3]"}};
  for (const auto& k : cases) {
    f.SetDisplayID(k.display);
    f.set_id(k.newId);
    EXPECT_EQ(f.GetDisplayID(0), CString(k.want)) << k.display;
  }
  f.SetDisplayID(L"");
  EXPECT_EQ(f.GetDisplayID(1), CString(L"CIR2"));
  f.SetIDLeader(CPoint3(1, 1, 1), static_cast<LEADER_TYPE>(1));
  f.SetIDLeader(CPoint3(2, 2, 2), static_cast<LEADER_TYPE>(2));  // no storage: ignored
  EXPECT_EQ(f.GetIDLeader(static_cast<LEADER_TYPE>(1)), CPoint3(1, 1, 1));
  EXPECT_EQ(f.GetIDLeader(static_cast<LEADER_TYPE>(0)), CPoint3(0, 0, 0));
  float* o = f.id_offsets();
  EXPECT_EQ(o[0] + o[1] + o[2], 0.0f);
}

TEST(BasicFeature, CadObjectsAndRelativeMeasureFeatures) {
  CVTXpart_program p;
  CVTXbasic_feature f(&p);
  EXPECT_EQ(f.SetCADObj(0x01000010, 0), 0x01000010u);
  EXPECT_EQ(f.SetCADObj(0x02000010, 1), 0u) << "the same low 24 bits";
  EXPECT_EQ(f.SetCADObj(0x20, 3), 0u) << "index beyond the count";
  EXPECT_EQ(f.SetCADObj(0x20, 1), 0x20u);
  EXPECT_EQ(f.GetCADObj(0), 0x10u);
  EXPECT_EQ(f.GetCADObj(2), 0u);
  EXPECT_EQ(f.RemoveCADObj(0x10), 0x10u);
  EXPECT_EQ(f.RemoveCADObj(0x10), 0u);

  CVTXcommand a(&p), b(&p), c(&p);
  f.SetRmeasFeatureX(&a), f.SetRmeasFeatureZ(&a), f.SetRmeasFeatureY(&b);
  EXPECT_EQ(f.use_pointer(&b), 2);
  EXPECT_EQ(f.HasCmdPointers(), 1);
  f.replace_ptr(&a, &c, 0);
  EXPECT_EQ(f.GetRmeasFeatureX(), &c);
  EXPECT_EQ(f.GetRmeasFeatureY(), &b);
  EXPECT_EQ(f.GetRmeasFeatureZ(), &c);
}

TEST(BasicFeature, PointBuffersCompactAndFree) {
  ServiceScope scope;
  CommandServices().VisionGroupCount = [](CObject*) { return 2; };
  CVTXpart_program p;
  TwoGroups f(&p);
  f.AllocPoints(0);
  EXPECT_EQ(f.Points(), nullptr);
  f.AllocPoints(8);
  for (int i = 0; i < 8; ++i) f.Points()[i] = CFeaturePoint{double(i), 0, 0};
  f.AllocPointIndexArrays(2);
  f.SetPointIndex(0, 0, 2);
  f.SetPointIndex(1, 5, 3);
  EXPECT_TRUE(f.CompactPoints(-1));
  int start = -1, size = -1;
  f.GetPointIndex(1, &start, &size);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(size, 3);
  EXPECT_EQ(f.PointCount(), 5);
  EXPECT_EQ(f.Points()[2].x, 5.0);
  EXPECT_EQ(f.Points()[4].x, 7.0);
  EXPECT_FALSE(f.CompactPoints(-1)) << "nothing left to move";

  CVTXbasic_feature plain(&p);
  plain.AllocPoints(3);
  EXPECT_FALSE(plain.CompactPoints(-1)) << "no vision data";
  plain.FreePoints();
  EXPECT_EQ(plain.PointCount(), 0);
}

TEST(BasicFeature, StationCopiesAreFoundAndDeletedWithTheFeature) {
  CVTXpart_program p;
  auto* f = new CVTXbasic_feature(&p);
  f->SetStationIndex(0);
  for (int s = 1; s <= 3; ++s) {
    auto* copy = new CVTXbasic_feature(&p);
    copy->SetStationIndex(s);
    f->AddToEndOfStationCopies(copy);
  }
  EXPECT_EQ(f->GetStationCopy(-1), f);
  ASSERT_NE(f->GetStationCopy(2), nullptr);
  EXPECT_EQ(f->GetStationCopy(2)->GetStationIndex(), 2);
  EXPECT_EQ(f->GetStationCopy(7), nullptr);
  std::unique_ptr<CVTXcommand> first(f->GetNextStationCopy());  // unlinked: the caller's
  f->UnlinkNextStationCopy();
  EXPECT_EQ(f->GetStationCopy(1), nullptr);
  EXPECT_EQ(first->GetNextStationCopy(), nullptr);
  delete f;  // the remaining chain goes with it (the sanitizer reports a leak otherwise)
}

TEST(BasicFeature, FeatureRecordRoundTripsAcrossSchemas) {
  // Below schema 305 the base record is read in forms that storing never writes (the
  // old flag word; no UID below 300): those files are only read.
  const int schemas[] = {305, 523, 524, 900, 1018, 2000, 2001, 2094, 3019, 3060, 3091};
  for (int s : schemas) {
    CVTXpart_program p;
    p.SchemaNumber = s;
    CVTXbasic_feature f(&p);
    f.set_id(L"CIR1");
    double c[3] = {1.5, 2.5, 3.5}, v[3] = {0, 1, 0}, m[3] = {4, 5, 6};
    f.pp(FDATA_CENTROID, FDATA_THEO, FDATA_PART, nullptr, c, 0);
    f.pp(FDATA_VECTOR, FDATA_THEO, FDATA_PART, nullptr, v, 0);
    f.pp(FDATA_CENTROID, FDATA_MEAS, FDATA_PART, nullptr, m, 0);
    f.SetNumInputs(0x30007);
    f.SetColor(0xFF00);
    f.SetCADObj(0x42, 0);
    f.SetAuxiliarySetting(9);
    f.SetSecondColorIndex(5);
    f.SetBundleRMSError(0.25);
    const Bytes bytes = Store(f);

    p.AutoUID = 0;
    CVTXbasic_feature g(&p);
    g.SetNumInputs(0x10000);
    Load(g, bytes);
    EXPECT_EQ(g.GetIdText(), CString(L"CIR1")) << s;
    EXPECT_EQ(g.TheoCentroid(), CPoint3(1.5, 2.5, 3.5)) << s;
    EXPECT_EQ(g.TheoVector(), CPoint3(0, 1, 0)) << s;
    EXPECT_EQ(g.MeasCentroid(), CPoint3(4, 5, 6)) << s;
    // Below 524 only the low 16 bits travel.
    EXPECT_EQ(g.get_num_inputs(), s < 524 ? 0x10007 : 0x30007) << s;
    EXPECT_EQ(g.GetColor(), 0xFF00u) << s;
    EXPECT_EQ(g.GetCADObj(0), (s >= 1018 && s <= 1999) || s >= 2018 ? 0x42u : 0u) << s;
    EXPECT_EQ(g.GetAuxiliarySetting(), (s >= 1002 && s <= 1999) || s >= 2001 ? 9 : 0) << s;
    EXPECT_EQ(g.GetSecondColorIndex(), s >= 2094 ? 5 : 1) << s;
    EXPECT_EQ(g.GetBundleRMSError(), s >= 3060 ? 0.25 : 0.0) << s;
  }
}

TEST(BasicFeature, OldRecordFormsAndTruncation) {
  // Schema 5: four extra bytes after the colour and no CAD object list.
  CVTXpart_program p;
  p.SchemaNumber = 5;
  CVTXbasic_feature f(&p);
  const Bytes five = Store(f);
  p.SchemaNumber = 6;
  const Bytes six = Store(f);
  EXPECT_EQ(five.size(), six.size() + 4);

  // A feature of type 579 stored below 700 writes 1 inputs and keeps its own value.
  p.SchemaNumber = 699;
  Renamed r(&p);
  r.SetNumInputs(12);
  const Bytes rb = Store(r);
  EXPECT_EQ(r.get_num_inputs(), 12);
  p.AutoUID = 0;
  Renamed back(&p);
  Load(back, rb);
  EXPECT_EQ(back.get_num_inputs(), 1);

  // A cut record throws and the feature is left usable.
  p.SchemaNumber = 3091;
  const Bytes whole = Store(f);
  for (size_t cut : {whole.size() - 1, whole.size() / 2, size_t{3}}) {
    Bytes part(whole.begin(), whole.begin() + static_cast<long>(cut));
    CVTXbasic_feature g(&p);
    bool threw = false;
    try {
      Load(g, part);
    } catch (CArchiveException* e) {
      threw = true;
      e->Delete();
    }
    EXPECT_TRUE(threw) << cut;
  }
}

TEST(BasicFeature, MemoryImageRestoresTheSavedState) {
  CVTXpart_program p;
  CVTXbasic_feature f(&p);
  f.set_id(L"PLN1");
  f.SaveToMemoryImage();
  f.set_id(L"CHANGED");
  f.SetDatumFramePoint(1, CPoint3(1, 1, 1));
  f.RestoreFromMemoryImage();
  EXPECT_EQ(f.GetIdText(), CString(L"PLN1"));
}

TEST(BasicFeature, MathExceptionsAndAutoMode) {
  CVTXpart_program p;
  CVTXbasic_feature f(&p);
  EXPECT_EQ(f.hasMathException(2), 0);
  f.SetMathExceptionCode(4, 3);
  EXPECT_EQ(f.hasMathException(3), 4);
  EXPECT_EQ(f.hasMathException(2), 0);
  EXPECT_EQ(f.hasMathException(9), 1);
  EXPECT_EQ(CVTXbasic_feature::GetMathExceptionTextId(14), 1895u);
  EXPECT_EQ(CVTXbasic_feature::GetMathExceptionTextId(15), 0u);
  struct Case { int mode; int back; };
  for (const Case k : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{5, 2}}) {
    f.SetAutoMode(k.mode);
    EXPECT_EQ(f.GetAutoMode(), k.back) << k.mode;
  }
}

TEST(BasicFeature, ProfileAlongTheNominalVectors) {
  ServiceScope scope;
  CVTXpart_program p;
  // A point feature without hits: one deviation along its nominal vector.
  struct Point : CVTXbasic_feature {
    using CVTXbasic_feature::CVTXbasic_feature;
    int feature() override { return 1; }
  } point(&p);
  double m[3] = {0, 0, 0.25};
  point.pp(FDATA_CENTROID, FDATA_MEAS, FDATA_PART, nullptr, m, 0);
  double form = -1, hi = -1, lo = -1, mean = -1;
  CArray<double, double> dev;
  myOwnForMaxMinDev mx, mn;
  point.profile(3, &form, &hi, &lo, &mean, &dev, &mx, &mn);
  EXPECT_EQ(dev.GetSize(), 1);
  EXPECT_DOUBLE_EQ(mean, 0.25);
  EXPECT_DOUBLE_EQ(form, 0.0);

  CommandServices().FeaturePoints = [](CVTXcommand*, std::vector<CPoint3>& meas, std::vector<CPoint3>& theo,
                                       std::vector<CPoint3>& vec) {
    meas = {CPoint3(0, 0, 1), CPoint3(0, 0, 3), CPoint3(0, 0, 3)};
    theo = {CPoint3(), CPoint3(), CPoint3()};
    vec = {CPoint3(0, 0, 1), CPoint3(0, 0, 1), CPoint3(0, 0, 1)};
  };
  CVTXbasic_feature f(&p);
  f.profile(3, &form, &hi, &lo, &mean, &dev, &mx, &mn);
  EXPECT_EQ(mx.pointIndex, 2) << "ties go to the last index";
  EXPECT_EQ(mn.pointIndex, 0);
  EXPECT_DOUBLE_EQ(form, 2.0);
  EXPECT_DOUBLE_EQ(mean, 7.0 / 3.0);
  form = hi = -1;
  f.profile(1, &form, &hi, &lo, &mean, &dev, &mx, &mn);
  EXPECT_EQ(form, 0.0) << "kind 1 gives no form";
  EXPECT_EQ(hi, 3.0);
  int order[4] = {};
  f.set_default_PointInfo_order(order);
  EXPECT_EQ(order[3], 4);
}

TEST(BasicFeature, MathExceptionsAreReportedOnlyWhenTheyMatter) {
  ServiceScope scope;
  static int shown = 0;
  static std::wstring lastText;
  CommandServices().MessageBox = [](CVTXpart_program*, unsigned caption, const wchar_t* text, unsigned) {
    ++shown;
    lastText = text ? text : L"";
    return caption == 519 ? 1 : 0;
  };
  CVTXpart_program p;
  CVTXbasic_feature f(&p);
  CVTXbasic_feature::ReportMathException(&f);
  EXPECT_EQ(shown, 0) << "no record";
  f.SetMathExceptionCode(3, 2);
  CVTXbasic_feature::ReportMathException(&f);
  EXPECT_EQ(shown, 0) << "too few inputs while learning";
  p.ExecuteMode = 1;
  CVTXbasic_feature::ReportMathException(&f);
  EXPECT_EQ(shown, 1);
  static int suppressed = 1;
  CommandServices().MessagesSuppressed = [](CVTXpart_program*) { return suppressed; };
  f.ReportFeatureMathError(2);
  EXPECT_EQ(shown, 1);
}

TEST(BasicFeature, RiruStatementsAreReadBack) {
  CVTXpart_program p;
  struct Case { std::vector<const wchar_t*> tokens; int answer; CPoint3 centroid; CPoint3 vector; int polar; };
  const Case cases[] = {
      {{L"F", L"CIR1", L"=", L"CIRCLE", L"CART", L"1", L"2", L"3", L"0", L"1", L"0"}, 0, CPoint3(1, 2, 3),
       CPoint3(0, 1, 0), 0},
      {{L"FA", L"SPH1", L"=", L"SPHERE", L"CART", L"4", L"5", L"6"}, 0, CPoint3(4, 5, 6), CPoint3(0, 0, 1), 0},
      {{L"F", L"CIR2", L"=", L"CIRCLE", L"CART", L"1", L"2"}, 1, CPoint3(), CPoint3(0, 0, 1), 0},  // cut short
  };
  for (const auto& k : cases) {
    CVTXbasic_feature f(&p);
    f.set_riru_output_settings(L"FA");
    CStringList tokens, echo;
    for (const wchar_t* t : k.tokens) tokens.AddTail(t);
    EXPECT_EQ(f.postin(1, &tokens, &echo), k.answer) << k.tokens[1];
    EXPECT_EQ(f.GetIdText(), CString(k.tokens[1]));
    EXPECT_EQ(f.MeasCentroid(), k.centroid) << k.tokens[1];
    EXPECT_EQ(f.MeasVector(), k.vector) << k.tokens[1];
    if (k.answer == 0) EXPECT_EQ(f.GetRiruOutputFlags(), 0);
  }
  CVTXbasic_feature f(&p);
  CStringList empty;
  bool threw = false;
  try {
    f.postin(1, &empty, nullptr);
  } catch (CException* e) {
    threw = true;
    e->Delete();
  }
  EXPECT_TRUE(threw);
  EXPECT_EQ(f.postin(2, &empty, nullptr), 0);
}

TEST(BasicFeature, PostOutputOfTheNominals) {
  ServiceScope scope;
  static std::wstring written;
  CommandServices().post.Append = [](PostOutFile*, const CString& s) { written += s.GetString(); };
  CVTXpart_program p;
  CVTXbasic_feature f(&p);
  f.sbit(POLARBIT, 1);
  written.clear();
  f.postout(1, reinterpret_cast<PostOutFile*>(&f));  // any non-null file; the service writes
  EXPECT_EQ(written.rfind(L",POL,", 0), 0u) << std::string(written.begin(), written.end());
}
