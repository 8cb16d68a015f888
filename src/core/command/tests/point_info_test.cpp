#include <gtest/gtest.h>

#include <memory>

#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/basic_feature.h"
#include "core/helpers/PointInfoArray.h"
#include "core/helpers/ProgramStorage.h"
#include "core/helpers/TplHandledArray.h"
#include "core/program/part_program.h"
#include "dimensions/RecordPartInfo.h"
#include "features/PointInfo.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"
#include "suite/PLOTKIT/LabelEncoder.h"

namespace {
struct ServiceScope {
  CCommandServices saved = CommandServices();
  ~ServiceScope() { CommandServices() = saved; }
};

// A feature with records of the given deviations, all visible.
struct Fixture {
  CVTXpart_program program;
  CVTXbasic_feature feature{&program};
  explicit Fixture(std::initializer_list<double> devs) {
    for (double d : devs) {
      auto* r = new CVTXPointInfo(&program);
      r->m_deviation = d;
      r->m_visible = 1;
      feature.get_PointInfoArray()->Add(r);
    }
  }
  CVTXPointInfo* at(int i) { return feature.get_PointInfoArray()->GetAt(i); }
  CString label(int i, int flags, int count = 0, double limit = 0.0, int all = 0) {
    CString out(L"stale");
    feature.get_PointInfo_string(at(i), i, &out, flags, count, limit, all, CString());
    return out;
  }
};

CString Piece(const wchar_t* text, ETextCode code) {
  CString s;
  EncodeString(s, CString(text), code);
  return s;
}
}  // namespace

TEST(PointInfoArray, DeviationRankLargestFirst) {
  Fixture f({0.1, -0.3, 0.2});
  auto* a = f.feature.get_PointInfoArray();
  EXPECT_EQ(calc_pointinfoarray_dev_filter(a, 1, 1), 0);
  EXPECT_EQ(calc_pointinfoarray_dev_filter(a, 0, 1), 2);
  EXPECT_EQ(calc_pointinfoarray_dev_filter(a, 2, 0), 0);
  EXPECT_EQ(calc_pointinfoarray_dev_filter(a, 1, 0), 2);
  EXPECT_EQ(calc_pointinfoarray_dev_filter(a, 3, 1), -1);
  EXPECT_EQ(calc_pointinfoarray_dev_filter(a, -1, 1), -1);
  EXPECT_EQ(calc_pointinfoarray_dev_filter(nullptr, 0, 1), -1);
  Fixture tie({0.5, 0.5, 0.1});
  EXPECT_EQ(calc_pointinfoarray_dev_filter(tie.feature.get_PointInfoArray(), 1, 1), 0);
}

TEST(PointInfoLabel, FilterDecidesWhetherTheLabelIsBuilt) {
  Fixture f({0.1, -0.3, 0.2});
  struct Case {
    int index, flags, count;
    double limit;
    int all;
    bool shown;
  } cases[] = {
      {0, 0, 0, 0.0, 0, true},      // no filter: always
      {0, 1, 0, 0.0, 0, false},     // show-all bit without the caller's show-all
      {0, 1, 0, 0.0, 1, true},
      {1, 2, 1, 0.0, 0, true},      // largest absolute deviation, one allowed
      {0, 2, 2, 0.0, 0, false},     // smallest of three, two allowed
      {2, 4, 0, 0.2, 0, true},      // deviation equal to the limit is shown
      {0, 4, 0, 0.2, 0, false},
  };
  for (const Case& c : cases) {
    f.at(c.index)->m_visible = 1;
    CString out = f.label(c.index, c.flags, c.count, c.limit, c.all);
    EXPECT_EQ(!out.IsEmpty(), c.shown) << "index " << c.index << " flags " << c.flags;
    EXPECT_EQ(f.at(c.index)->m_visible, c.shown ? 1 : 0) << "a hidden point is marked so";
  }
}

TEST(PointInfoLabel, FlaggedColourOverridesTheFilter) {
  Fixture f({0.1, 0.2});
  const int n = f.program.DimensionColorNumZones;
  f.at(0)->m_colour = f.program.DimensionColors[n - 2];
  f.at(1)->m_colour = f.program.DimensionColors[1];
  EXPECT_FALSE(f.label(0, 8 | 4, 0, 1.0).IsEmpty());
  EXPECT_TRUE(f.label(1, 8 | 4, 0, 1.0).IsEmpty());
}

TEST(PointInfoLabel, InvisibleOrMissingRecordGivesEmptyText) {
  Fixture f({0.1});
  f.at(0)->m_visible = 0;
  EXPECT_TRUE(f.label(0, 0).IsEmpty());
  CString out(L"stale");
  f.feature.get_PointInfo_string(nullptr, 0, &out, 0, 0, 0.0, 0, CString());
  EXPECT_TRUE(out.IsEmpty());
  f.feature.get_PointInfo_string(f.at(0), 0, nullptr, 0, 0, 0.0, 0, CString());  // no crash
}

TEST(PointInfoLabel, ItemsInDisplayOrderWithLineBreaks) {
  ServiceScope scope;
  CommandServices().FeatureTypeName = [](CVTXpart_program*, int) { return CString(L"POINT"); };
  CommandServices().DimInfoDisplayValue = [](CVTXpart_program*, double v) { return v * 10.0; };
  Fixture f({0.25});
  CVTXPointInfo* r = f.at(0);
  r->m_showId = 0;
  r->m_showLabels = 0;
  r->m_showCode = 1;
  r->m_colour = 0x123456;
  r->m_order[0] = 0, r->m_order[1] = 1, r->m_order[2] = 0, r->m_order[3] = 4;
  r->m_measuredPosition = CPoint3(1, 2, 3);
  const CString out = f.label(0, 0);
  CString want = Piece(L"POINT", ETC_FEATURE_TYPE);
  want += L"\r\n";  // the type line precedes item 1
  want += Piece(L"1", ETC_POINT_NUMBER);
  want += L"\r\n";
  const int d = GetDecimals(&f.program);
  CString dev, shown, count;
  dev.Format(L"%.*f", d, 0.25);
  shown.Format(L"%.*f", d, 2.5);
  count.Format(L"%d", f.program.DimensionColorNumZones - 3);
  want += Piece(dev.GetString(), ETC_DEVIATION);
  want += Piece(shown.GetString(), ETC_DEVIATION_VALUE);
  EncodeCode(want, ETC_GRAPH);
  EncodeColor(want, 0x123456);
  want += Piece(count.GetString(), ETC_COLOR_COUNT);
  EXPECT_EQ(out, want);

  r->m_order[0] = 2, r->m_order[1] = 3, r->m_order[2] = 0, r->m_order[3] = 0;
  r->m_showType = 0;
  const CString xyz = f.label(0, 0);
  CString x;
  x.Format(L"%.*f", d, 1.0);
  EXPECT_EQ(xyz.Find(Piece(x.GetString(), ETC_MEAS_X)), 0) << "the first item opens the label";
  const int brk = xyz.Find(L"\r\n");
  ASSERT_GT(brk, 0);
  EXPECT_EQ(xyz.Find(L"\r\n", brk + 1), -1) << "empty items add no line";
  EXPECT_GT(xyz.Find(Piece(L"0.", ETC_MEAS_K).Left(5)), brk);
}

TEST(PointInfoArray, CopiedRecordsBelongToTheFeature) {
  Fixture from({0.1, -0.3});
  from.at(1)->m_measuredPosition = CPoint3(1, 2, 3);
  Fixture to({0.7, 0.8, 0.9});
  EXPECT_EQ(to.feature.CopyPointInfoArray(from.feature.get_PointInfoArray()), 2);
  ASSERT_EQ(to.feature.get_PointInfoArray()->GetSize(), 2);
  EXPECT_NE(to.at(1), from.at(1)) << "each feature deletes its own records";
  EXPECT_EQ(to.at(1)->m_deviation, -0.3);
  EXPECT_EQ(to.at(1)->m_measuredPosition.z, 3.0);
  EXPECT_EQ(to.feature.CopyPointInfoArray(nullptr), 0);
}

TEST(LabelEncoder, PiecesAreDelimitedAndTextsCannotBreakThem) {
  CString s;
  EncodeString(s, CString(L"A\x1b" L"B"), ETC_ID);
  EncodeCode(s, ETC_GRAPH);
  EncodeColor(s, 0xFF);
  EXPECT_EQ(s, CString(L"\x1bS6:AB\x1b;\x1b" L"C7\x1b;\x1bK0000FF\x1b;"));
}

TEST(PointInfoRecord, StoredAndReadBackBySchema) {
  CVTXpart_program p;
  p.SchemaNumber = 600;
  CVTXPointInfo r(&p);
  r.m_nominalPosition = CPoint3(1, 2, 3);
  r.m_deviation = 0.5;
  r.m_showLabels = 0;
  r.m_spareB = 7;
  r.m_order[2] = 0;
  r.m_colour = 0xABCDEF;
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    r.Serialize(ar);
    ar.Close();
  }
  file.SeekToBegin();
  {
    CArchive ar(&file, CArchive::load);
    CVTXPointInfo back(&p);
    back.Serialize(ar);
    EXPECT_EQ(back.m_nominalPosition.z, 3.0);
    EXPECT_EQ(back.m_deviation, 0.5);
    EXPECT_EQ(back.m_showLabels, 0);
    EXPECT_EQ(back.m_spareB, 7);
    EXPECT_EQ(back.m_order[2], 0);
    EXPECT_EQ(back.m_colour, 0xABCDEFu);
  }
  // A record of an old program: positions, five flags and the order only.
  CMemFile old;
  {
    CArchive ar(&old, CArchive::store);
    for (int i = 0; i < 6; ++i) ar << static_cast<double>(i);
    for (int flag : {0, 0, 0, 1, 0x55}) ar << flag;
    for (short s : {4, 3, 2, 1}) ar << s;
    ar.Close();
  }
  old.SeekToBegin();
  p.SchemaNumber = 300;
  CArchive ar(&old, CArchive::load);
  CVTXPointInfo back(&p);
  back.Serialize(ar);
  EXPECT_EQ(back.m_nominalPosition.x, 3.0);
  EXPECT_EQ(back.m_visible, 1);
  EXPECT_EQ(back.m_colour, 0x55u);
  EXPECT_EQ(back.m_order[0], 4);
  EXPECT_EQ(back.m_showLabels, 1) << "fields the old record lacks keep their defaults";
  EXPECT_EQ(back.m_deviation, 0.0);
  EXPECT_EQ(back.m_spareB, 1);
}

TEST(TplHandledArray, OwnsItsRecordsAndRemovesSafely) {
  TplHandledArray<CRecordPartInfo> a;
  for (int i = 0; i < 3; ++i) a.Add(new CRecordPartInfo(CString(L"X"), i, 0));
  CRecordPartInfo* taken = a.GetAt(2);
  a.RemoveAt(2);
  EXPECT_EQ(a.GetSize(), 2);
  delete taken;
  a.RemoveAt(5);  // beyond the end: nothing
  std::unique_ptr<CRecordPartInfo> second(a.GetAt(1));
  a.RemoveAt(1, 10);
  EXPECT_EQ(a.GetSize(), 1);
  // The remaining record is deleted with the array (the sanitizer build sees leaks).
}

TEST(RecordPartInfo, FeatureListsAxesAndVector) {
  ServiceScope scope;
  CommandServices().CommandText = [](CVTXcommand*, int kind) {
    return kind == 2 ? CString(L"PNT1 = FEAT/POINT") : CString();
  };
  CVTXpart_program p;
  struct ByType : CVTXbasic_feature {
    using CVTXbasic_feature::CVTXbasic_feature;
    double get_double(D_TYPES::D_TYPE t, LONG, bool*) override { return static_cast<double>(t); }
  };
  ByType f(&p, NO_FLAGS, 0, 0, CPoint3(), CPoint3(0, 0, 1), CString(L"PNT1"));
  for (bool polar : {false, true}) {
    f.sbit(POLARBIT, polar ? 1 : 0);
    TplHandledArray<CRecordPartInfo> recs;
    ASSERT_EQ(f.GetRecordPartInfo(recs), 7);
    EXPECT_EQ(recs[0]->m_label, CString(L"PNT1 = FEAT/POINT"));
    EXPECT_EQ(recs[0]->m_text, f.get_id(0, 0));
    const wchar_t* letters = polar ? L"RAHIJK" : L"XYZIJK";
    const int meas[] = {polar ? 568 : 22, polar ? 569 : 23, polar ? 570 : 24, 25, 26, 27};
    const int nom[] = {polar ? 565 : 7, polar ? 566 : 8, polar ? 567 : 9, 16, 17, 18};
    for (int i = 0; i < 6; ++i) {
      const CRecordPartInfo* r = recs[i + 1];
      EXPECT_EQ(r->m_label, CString(CString(letters).Mid(i, 1)));
      EXPECT_EQ(r->m_value, meas[i]);
      ASSERT_EQ(r->m_tolerances.size(), 1u);
      EXPECT_EQ(r->m_tolerances[0].info->m_value, nom[i]);
      EXPECT_EQ(r->m_tolerances[0].kind, CRecordPartInfo::NOMINAL);
    }
  }
}
