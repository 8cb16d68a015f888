#include "dimensions/dim_format.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/command/CommandTypeRegistry.h"
#include "core/command/DTypeInfo.h"
#include "core/command/tests/ArchiveBytes.h"
#include "core/program/tests/RecordingTextSink.h"
#include "core/helpers/CommandText.h"
#include "core/helpers/NumberFormat.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "exec/ModalSettings.h"
#include "platform/win/TestEventLoop.h"

namespace {
using command_tests::Load;
using command_tests::Store;

class DimFormatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureEventLoopApplication();
    program = std::make_unique<CVTXpart_program>(L"format.PRG");
  }
  std::unique_ptr<CVTXpart_program> program;
};

std::vector<int> Order(const CVTXdim_format& f) { return std::vector<int>(f.headingOrder, f.headingOrder + 7); }

TEST_F(DimFormatTest, FactoryMakesTheDefaultFormat) {
  std::unique_ptr<CVTXcommand> c(CreateCommandByType(program.get(), 180, nullptr));
  auto* f = dynamic_cast<CVTXdim_format*>(c.get());
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->type(), 180);
  EXPECT_EQ(Order(*f), (std::vector<int>{1, 2, 3, 5, 6, 0, 0}));
  EXPECT_EQ(f->dimText + f->dimTextOptions + f->showHeadings + f->deviationSymbols, 4);
  EXPECT_EQ(f->standardDeviation, 0);
  EXPECT_EQ(f->displayId, 0);
  EXPECT_EQ(f->GetDTypeCount(static_cast<D_TYPES::D_TYPE>(182)), 5);
  EXPECT_EQ(f->FindHeading(CVTXdim_format::DEVIATION), 3);
  EXPECT_EQ(f->FindHeading(CVTXdim_format::MAXMIN), -1);
}

// The file layout by schema: old files have six headings (the deviation angle is put
// after the deviation), labels exist in 618..699 and from 701, display IDs in
// 1037..1999 and from 2040.
TEST_F(DimFormatTest, ReadsEachSchemaItsOwnWay) {
  struct Case {
    int schema;
    std::vector<int> order;
    int devAngOn;
    bool label, displayId;
  };
  const Case cases[] = {
      {600, {1, 5, 7, 2, 3, 6, 4}, 1, false, false},  // the seventh entry falls off
      {611, {1, 5, 2, 3, 6, 4, 0}, 0, false, false},
      {699, {1, 5, 2, 3, 6, 4, 0}, 0, true, false},
      {700, {1, 5, 2, 3, 6, 4, 0}, 0, false, false},
      {701, {1, 5, 2, 3, 6, 4, 0}, 0, true, false},
      {1037, {1, 5, 2, 3, 6, 4, 0}, 0, true, true},
      {2000, {1, 5, 2, 3, 6, 4, 0}, 0, true, false},
      {global_VTXSCHEMA, {1, 5, 2, 3, 6, 4, 0}, 0, true, true},
  };
  for (const auto& k : cases) {
    program->SchemaNumber = k.schema;
    CVTXdim_format f(program.get(), CBitVector(), 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1);
    const int written[7] = {1, 5, 2, 3, 6, 4, 0};
    std::copy(written, written + 7, f.headingOrder);
    f.label = L"FMT1";
    CVTXdim_format back(program.get());
    Load(back, Store(f));
    EXPECT_EQ(f.stored, 1);
    EXPECT_EQ(Order(back), k.order) << k.schema;
    EXPECT_EQ(back.devAngOn, k.devAngOn) << k.schema;
    EXPECT_EQ(back.label == L"FMT1", k.label) << k.schema;
    EXPECT_EQ(back.displayId, k.displayId ? 1 : 0) << k.schema;
    EXPECT_EQ(back.dimText, 0) << k.schema;
    EXPECT_EQ(back.standardDeviation, 1) << k.schema;
  }
}

TEST_F(DimFormatTest, FieldsAnswerTheirToggleItems) {
  CVTXdim_format f(program.get(), CBitVector(), 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1);
  struct Case { int type; LONG index; int item; };
  const Case cases[] = {
      {177, 0, 0}, {178, 0, 6}, {179, 0, 2}, {181, 0, 6}, {184, 0, 5},
      {182, 1, 0}, {182, 4, 4}, {182, 6, 7},  // heading 4 is the deviation (code 5)
  };
  for (const auto& k : cases) {
    CString text;
    int number = -1;
    std::unique_ptr<D_TYPES::D_TYPE2> d(f.get_data(static_cast<D_TYPES::D_TYPE>(k.type), k.index, text, number));
    ASSERT_NE(d, nullptr) << k.type;
    EXPECT_EQ(number, k.item) << k.type << "/" << k.index;
  }
  f.devOn = 0;  // a heading whose flag is off shows as empty
  CString text;
  int number = -1;
  delete f.get_data(static_cast<D_TYPES::D_TYPE>(182), 4, text, number);
  EXPECT_EQ(number, 7);
}

// The attribute fields and the heading field are described and shown as toggles;
// DISPLAY_ID is answered but not described.
TEST_F(DimFormatTest, FieldsAreDescribedAsToggles) {
  CVTXdim_format f(program.get());
  DTypeInfoObjectList* list = f.GetDTypeInfoList();
  ASSERT_NE(list, nullptr);
  struct Case { int type; bool described; };
  for (const auto& k : {Case{177, true}, Case{181, true}, Case{182, true}, Case{184, false}}) {
    EXPECT_EQ(list->FindDType(static_cast<D_TYPES::D_TYPE>(k.type)) != nullptr, k.described) << k.type;
    DTypeInfoFormat format;
    EXPECT_EQ(f.GetDTypeFormat(format, static_cast<D_TYPES::D_TYPE>(k.type), 0), k.described ? 1 : 0) << k.type;
    if (k.described) EXPECT_EQ(format.decimals, 5) << k.type;
  }
}

TEST_F(DimFormatTest, WritingTheTextMakesItTheFormatInForce) {
  auto* e = CModalSettings::Current(program.get());
  ASSERT_NE(e, nullptr);
  {
    CVTXdim_format f(program.get());
    f.create_text(4);
    EXPECT_EQ(e->m_pDimFormat, &f);
  }
  EXPECT_EQ(e->m_pDimFormat, nullptr);  // a deleted format is forgotten
}

// The default format prints DIM_TEXT, DIM_TEXT_OPTIONS, SHOW_HEADINGS and
// DEVIATION_SYMBOLS on, the others off, then nominal, tolerance, measured, deviation,
// out of tolerance and two empty heading fields.
TEST_F(DimFormatTest, DefaultFormatText) {
  command_tests::RecordingTextSink sink;
  program->EditWindow = &sink;
  program->DisplayState = 0x2000;
  CVTXdim_format f(program.get());
  f.create_text(4);
  ASSERT_EQ(sink.lines.size(), 1u);
  const CString sep = global_LocaleSeparator;
  EXPECT_EQ(sink.Line(0), S_ES_FORMAT_FS + L"[0]" + sep + L"[1]" + sep + L"[6]" + sep + L"[2]" + sep + L"[3]" + sep +
                              L"[6];[0]" + sep + L"[1]" + sep + L"[2]" + sep + L"[4]" + sep + L"[5]" + sep + L"[7]" +
                              sep + L"[7]");
  sink.lines.clear();
  program->DisplayState = 0x2000 | 0x40;  // report text: no line
  f.create_text(4);
  EXPECT_TRUE(sink.lines.empty());
  program->EditWindow = nullptr;
}

}  // namespace
