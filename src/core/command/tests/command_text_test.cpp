#include <gtest/gtest.h>

#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/MaxMinDev.h"
#include "core/command/basic_feature.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/afx/CArray.h"
#include "platform/afx/CStringList.h"

namespace {
constexpr int kRepeated = 4244;
class Repeated : public CVTXcommand {
 public:
  explicit Repeated(CVTXpart_program* p) : CVTXcommand(p) {}
  int type() override { return kRepeated; }
  void create_text(int) override { ++texts; }
  int texts = 0;
};
const bool kRegistered = RegisterCommandClass<Repeated>(kRepeated);

// A construction from two features.
class Pair : public CVTXbasic_feature {
 public:
  Pair(CVTXpart_program* p, CVTXcommand* a, CVTXcommand* b) : CVTXbasic_feature(p), m_a(a), m_b(b) {}
  void GetDependentCommands(CArray<CVTXcommand*, CVTXcommand*>& out) override { out.Add(m_a), out.Add(m_b); }
  CVTXcommand *m_a, *m_b;
};
}  // namespace

TEST(CommandText, EarlierMeasurementsAsArrayElements) {
  CVTXpart_program p;
  auto* c = new Repeated(&p);
  c->InsertAtEnd(0, 0);
  EXPECT_EQ(c->GetArrayPointer(3), c) << "no instances: the command itself";
  EXPECT_EQ(c->ConvertCmdToArrayExpression(), CString());
  c->SetMeasureCount(1);
  for (int i = 0; i < 3; ++i) c->duplicate_object(0, 0);  // instances 1, 2, 3; the command 4
  CVTXcommand* third = c->GetPrevInstance();
  CVTXcommand* second = third->GetPrevInstance();
  CVTXcommand* first = second->GetPrevInstance();
  struct Case { int index; CVTXcommand* want; };
  for (const Case k : {Case{2, second}, Case{1, first}, Case{0, first}, Case{3, third}}) {
    EXPECT_EQ(c->GetArrayPointer(k.index), k.want) << k.index;
  }
  EXPECT_EQ(c->ConvertCmdToArrayExpression(), CString(L"[5]"));
}

TEST(CommandText, HiddenCommandsKeepTheirText) {
  CCommandServices saved = CommandServices();
  static int outOfDate = 0;
  static unsigned options = 0;
  CommandServices().MarkReportOutOfDate = [](CVTXpart_program*) { ++outOfDate; };
  CommandServices().DisplayOptionWord = [](CVTXpart_program*) { return options; };
  CVTXpart_program p;
  Repeated c(&p);
  c.sbit(SBL_OWNED, 1);
  c.sbit(HIDE_IF_BASIC_OWNED, 1);
  c.CallCreateText(4);
  EXPECT_EQ(c.texts, 0);
  EXPECT_EQ(outOfDate, 1);
  options = 0x40;
  c.CallCreateText(4);
  EXPECT_EQ(c.texts, 1);
  CommandServices() = saved;
}

TEST(CommandText, RiruWarningsForInexpressibleConstructions) {
  CCommandServices saved = CommandServices();
  static int conforms = 0;
  CommandServices().RiruConstructionConforms = [](int, int, int) { return conforms; };
  S_ES_WARNINGDIALOG_INFO = L"Info: %s";
  S_ES_RIRU_EXPORT_PARAMETERS_NOT_CONFORME = L"not expressible";
  CVTXpart_program p;
  CVTXbasic_feature a(&p), b(&p);
  Pair pair(&p, &a, &b);
  pair.set_id(L"PLN1");
  CStringList warnings;
  pair.WriteRIRUExportWarning(&warnings);
  ASSERT_EQ(warnings.GetCount(), 1);
  EXPECT_EQ(warnings.GetHead(), CString(L"Info: not expressible: PLN1"));
  conforms = 1;
  pair.WriteRIRUExportWarning(&warnings);
  CVTXcommand plain(&p);
  plain.WriteRIRUExportWarning(&warnings);
  EXPECT_EQ(warnings.GetCount(), 1);
  CommandServices() = saved;
}

TEST(CommandText, StatisticsDefaultsEmptyTheDeviationsOnly) {
  CVTXpart_program p;
  CVTXcommand c(&p);
  CArray<double, double> dev;
  dev.Add(1.0), dev.Add(2.0);
  myOwnForMaxMinDev mx, mn;
  mx.pointIndex = mn.pointIndex = 4;
  double a = 9, b = 9, d = 9, e = 9;
  c.maxminave(&a, &b, &d, &e, &dev, &mx, &mn);
  EXPECT_EQ(a, 9.0) << "the first result is left as it was";
  EXPECT_EQ(b + d + e, 0.0);
  EXPECT_EQ(dev.GetSize(), 0);
  EXPECT_EQ(mx.pointIndex, -1);
  EXPECT_EQ(mn.pointIndex, -1);
  dev.Add(3.0);  // still usable
  a = b = d = 9;
  c.runout(&a, &b, &d, &dev, &mx, &mn);
  EXPECT_EQ(a + b, 18.0);
  EXPECT_EQ(d, 0.0);
}
