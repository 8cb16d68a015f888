#include <gtest/gtest.h>

#include <vector>

#include "core/command/CommandServices.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/GenArray.h"
#include "core/program/CommandTextSink.h"
#include "core/helpers/PointInfoConversion.h"
#include "core/helpers/PointInfoRecords.h"
#include "core/helpers/ProgramStorage.h"
#include "core/program/part_program.h"
#include "features/PointInfo.h"
#include "features/PointInfoCmd.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"

namespace {

// A feature of an older program that still carries its points' display settings.
class COldFeature : public CVTXcommand {
 public:
  COldFeature(CVTXpart_program* p, int n) : CVTXcommand(p) { init_pointinfoarray(p, &records, n); }
  ~COldFeature() override { delete_pointinfoarray(&records); }
  CArray<CVTXPointInfo*, CVTXPointInfo*>* get_PointInfoArray() override { return &records; }
  CArray<CVTXPointInfo*, CVTXPointInfo*> records;
};

std::vector<unsigned char> Store(CVTXcommand& c) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    c.Serialize(ar);
    ar.Close();
  }
  std::vector<unsigned char> out(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  file.Read(out.data(), static_cast<UINT>(out.size()));
  return out;
}

void Load(CVTXcommand& c, const std::vector<unsigned char>& bytes) {
  CMemFile file;
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  c.Serialize(ar);
}

TEST(PointInfoCommand, OldPointDisplayBecomesPointInfoCommands) {
  CVTXpart_program p;
  auto* feature = new COldFeature(&p, 3);
  p.SetFirstCommand(feature);  // the program owns and deletes it
  // Point 0: number then deviation; point 1 not displayed; point 2: position, vector
  // and an unknown code that is ignored.
  feature->records[0]->m_visible = 1;
  const short first[4] = {1, 4, 0, 0};
  const short third[4] = {2, 3, 9, 0};
  for (int k = 0; k < 4; ++k) feature->records[0]->m_order[k] = first[k], feature->records[2]->m_order[k] = third[k];
  feature->records[2]->m_visible = 1;
  feature->records[2]->m_showId = 0;

  serialize_help_for_pointinfoarray(&p, feature);

  auto* a = dynamic_cast<CVTXPointInfoCmd*>(feature->GetNext());
  ASSERT_NE(a, nullptr);
  auto* b = dynamic_cast<CVTXPointInfoCmd*>(a->GetNext());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetNext(), nullptr);

  struct Expect {
    CVTXPointInfoCmd* c;
    int shown[4], position[4], idFlag, onlyRecord;
  };
  const Expect kExpect[] = {
      {a, {1, 0, 0, 1}, {1, 0, 0, 2}, 1, 0},
      {b, {0, 1, 1, 0}, {0, 1, 2, 0}, 0, 2},
  };
  for (const Expect& e : kExpect) {
    EXPECT_EQ(e.c->GetSource(), feature);
    EXPECT_EQ(e.c->m_idFlag, e.idFlag);
    EXPECT_EQ(e.c->m_filterBits, 0);
    EXPECT_DOUBLE_EQ(e.c->m_threshold, 0.001);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(e.c->m_shown[k], e.shown[k]) << k;
      EXPECT_EQ(e.c->m_position[k], e.position[k]) << k;
    }
    ASSERT_EQ(e.c->Records()->GetSize(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(e.c->Records()->GetAt(i)->m_visible, i == e.onlyRecord ? 1 : 0) << i;
  }
}

TEST(PointInfoCommand, NothingDisplayedMakesNoCommand) {
  CVTXpart_program p;
  auto* feature = new COldFeature(&p, 2);
  p.SetFirstCommand(feature);
  serialize_help_for_pointinfoarray(&p, feature);
  EXPECT_EQ(feature->GetNext(), nullptr);
}

TEST(PointInfoCommand, FactoryTakesTheProgramsDefaultOrder) {
  CVTXpart_program p;
  const int order[4] = {2, 1, 0, 4};
  for (int k = 0; k < 4; ++k) p.PointInfoDefaultOrder[k] = order[k];
  std::unique_ptr<CVTXcommand> c(CreateCommandByType(&p, 183, nullptr));
  auto* info = dynamic_cast<CVTXPointInfoCmd*>(c.get());
  ASSERT_NE(info, nullptr);
  const int shown[4] = {1, 1, 0, 1}, position[4] = {2, 1, 0, 4};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(info->m_shown[k], shown[k]) << k;
    EXPECT_EQ(info->m_position[k], position[k]) << k;
  }
  EXPECT_EQ(info->is_pointInfo(), 1);
  EXPECT_EQ(info->can_insert_in_fet(), 0);
}

TEST(PointInfoCommand, FileFormFollowsTheSchema) {
  struct Case {
    int schema;
    int filterBits;   // as the command holds them
    int expectBits;   // after a save and a load in that schema
    int records;
    bool style;       // the label box style is kept
  };
  const Case kCases[] = {
      {990, 6, 6, 2, true},   // bits as they are
      {445, 4, 4, 0, false},  // an enumerated filter: the deviation filter is 3 in the file
      {501, 8, 8, 0, false},
      {500, 8, 0, 0, false},  // no filter values at all
  };
  for (const Case& c : kCases) {
    CVTXpart_program p;
    SetPRGSchema(&p, c.schema);
    CVTXPointInfoCmd a(&p, CBitVector(), nullptr, 1, 0, 1, 1, 1, 0, 0, 2, 1, 0, 0, c.filterBits, 5, 3, 0.25, 0, 1,
                       0, 0, 1, 0);
    init_pointinfoarray(&p, a.Records(), c.records);
    if (c.records) a.Records()->GetAt(1)->m_deviation = 0.5;
    const auto bytes = Store(a);
    CVTXPointInfoCmd b(&p);
    Load(b, bytes);
    EXPECT_EQ(b.m_filterBits, c.expectBits) << c.schema;
    EXPECT_EQ(b.m_interval, c.expectBits ? 5 : 1) << c.schema;
    EXPECT_EQ(b.m_idFlag, 0) << c.schema;
    EXPECT_EQ(b.m_position[0], 2) << c.schema;
    ASSERT_EQ(b.Records()->GetSize(), c.records) << c.schema;
    if (c.records) EXPECT_DOUBLE_EQ(b.Records()->GetAt(1)->m_deviation, 0.5);
    EXPECT_EQ(b.m_icon, c.style ? 0 : 1) << c.schema;
    if (c.schema == 990) EXPECT_DOUBLE_EQ(b.m_threshold, 0.25);
  }
}

TEST(PointInfoCommand, TruncatedRecordKeepsTheRecords) {
  CVTXpart_program p;
  CVTXPointInfoCmd a(&p);
  init_pointinfoarray(&p, a.Records(), 3);
  auto bytes = Store(a);
  bytes.resize(bytes.size() - 60);
  CVTXPointInfoCmd b(&p);
  init_pointinfoarray(&p, b.Records(), 1);
  CVTXPointInfo* kept = b.Records()->GetAt(0);
  bool threw = false;
  try {
    Load(b, bytes);
  } catch (CException* e) {
    e->Delete();
    threw = true;
  }
  EXPECT_TRUE(threw);
  ASSERT_EQ(b.Records()->GetSize(), 1);
  EXPECT_EQ(b.Records()->GetAt(0), kept);
}

}  // namespace

namespace {

class CLines : public CCommandTextSink {
 public:
  int NewCommand(CVTXcommand*) override { return 1; }
  LONGLONG AddField(const wchar_t* text, int, int kind, void*, int typeCode, int) override {
    if (typeCode == 187) ++points.back();
    if (CString(text) == L"$") ++breaks;
    return 1;
  }
  int NewLine() override {
    points.push_back(0);
    return 1;
  }
  int EndCommand() override { return 1; }
  std::vector<int> points{0};  // point fields per line
  int breaks = 0;
};

D_TYPES::D_TYPE T(int t) { return static_cast<D_TYPES::D_TYPE>(t); }

TEST(PointInfoCommand, EditingTheItemOrder) {
  CVTXpart_program p;
  static int messages;
  messages = 0;
  auto saved = CommandServices().MessageBox;
  CommandServices().MessageBox = [](CVTXpart_program*, unsigned id, const wchar_t*, unsigned) { return messages += id == 700; };
  // Items 1, 2, 3 on lines 1, 2, 3; item 4 off.
  CVTXPointInfoCmd c(&p, CBitVector(), nullptr, 1, 1, 1, 1, 1, 1, 0, 1, 2, 3, 0, 0, 1, 1, 0.001, 1, 0, 0, 1, 1, 1);
  c.read_text(L"3", T(186), 2);  // item 3 is already on the label
  EXPECT_EQ(messages, 1);
  EXPECT_EQ(c.m_position[2], 3);
  c.read_text(L"4", T(186), 2);  // item 2 leaves line 2, item 4 takes it, item 3 follows
  const int position[4] = {1, 0, 3, 2};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(c.m_position[k], position[k]) << k;
  EXPECT_EQ(c.m_shown[1], 0);
  EXPECT_EQ(c.m_shown[3], 1);
  CommandServices().MessageBox = saved;
}

TEST(PointInfoCommand, FilterWordsSetTheirBitWhicheverFieldTheyAreTypedInto) {
  CVTXpart_program p;
  CVTXPointInfoCmd c(&p);
  c.m_filterBits = 1;
  c.read_text(L"4", T(301), 0);  // out of tolerance typed into the interval field
  EXPECT_EQ(c.m_filterBits, 1 | 8);
  c.read_text(L"5", T(382), 0);  // blank clears the field's own bit
  EXPECT_EQ(c.m_filterBits, 1);
  c.read_text(L"0", T(378), 0);
  EXPECT_EQ(c.m_filterBits, 0);
  c.read_text(L"-3", T(302), 0);
  EXPECT_EQ(c.m_interval, 1);
}

TEST(PointInfoCommand, LongPointListsBreakEveryTwentyPoints) {
  CVTXpart_program p;
  auto* feature = new COldFeature(&p, 45);
  p.SetFirstCommand(feature);
  CVTXPointInfoCmd c(&p, CBitVector(), feature, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0.001, 1, 0, 0, 1, 1, 1);
  CLines sink;
  p.EditWindow = &sink;
  p.DisplayState = 8192;
  c.create_text(4);
  p.EditWindow = nullptr;
  std::vector<int> counts;
  for (int n : sink.points)
    if (n) counts.push_back(n);
  EXPECT_EQ(counts, (std::vector<int>{20, 20, 5}));
  EXPECT_EQ(sink.breaks, 3);  // a "$" before each run of points
  p.SetFirstCommand(nullptr);
  delete feature;
}

}  // namespace

namespace {

// A source of three measured points that labels its even points only.
class CEvenSource : public COldFeature {
 public:
  using COldFeature::COldFeature;
  void get_points(int, int, int, CVTXcommand*, int* count, CVTXGenArray*& array, int) override {
    array = new CVTXGenArray(3 * sizeof(double), 16);
    for (int i = 0; i < 3; ++i) {
      const double xyz[3] = {double(i), 0.0, 0.0};
      array->Add(xyz);
    }
    *count = 3;
  }
  void get_PointInfo_string(CVTXPointInfo* record, int index, CString* out, int, int, double, int, CString) override {
    out->Empty();
    if (index % 2) {
      record->m_visible = 0;
      return;
    }
    out->Format(L"P%d", index + 1);
    seenOrder = record->m_order[0];
  }
  int seenOrder = -1;
};

TEST(PointInfoCommand, DrawsOneLabelPerLabelledPoint) {
  CVTXpart_program p;
  p.CreateGraphicsDisplayData();
  auto* source = new CEvenSource(&p, 3);
  p.SetFirstCommand(source);
  CVTXPointInfoCmd c(&p, CBitVector(), source, 1, 1, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0.001, 1, 0, 0, 1, 1, 1);
  for (INT_PTR i = 0; i < c.Records()->GetSize(); ++i) c.Records()->GetAt(i)->m_visible = 1;
  c.draw_element(1);
  const auto* r = c.Records();
  EXPECT_NE(r->GetAt(0)->GetLabelElement(), 0u);
  EXPECT_EQ(r->GetAt(1)->GetLabelElement(), 0u);
  EXPECT_EQ(r->GetAt(1)->m_visible, 0);  // the source declined it
  EXPECT_NE(r->GetAt(2)->GetLabelElement(), 0u);
  EXPECT_EQ(c.get_id_element(0), r->GetAt(0)->GetLabelElement());
  EXPECT_EQ(source->seenOrder, 2);  // item 2 on line 1 was handed to the source
  // Drawing again replaces the labels.
  const DWORD old = r->GetAt(0)->GetLabelElement();
  c.draw_element(1);
  EXPECT_NE(r->GetAt(0)->GetLabelElement(), old);
  p.SetFirstCommand(nullptr);
  delete source;
}

}  // namespace
