#include <gtest/gtest.h>

#include <vector>

#include "ipp/IppServerObjects.h"

namespace {

TEST(IppObjects, StartUpCreatesOneOfEachObject) {
  ASSERT_NE(global_IppToolChanger, nullptr);
  ASSERT_NE(global_IppServer, nullptr);
  ASSERT_NE(global_IppDME, nullptr);
  ASSERT_NE(global_IppCartCMM, nullptr);
  ASSERT_NE(global_IppPart, nullptr);
  Server* asServer = global_IppCartCMM;  // a Cartesian machine is a DME is a server
  EXPECT_NE(asServer, nullptr);
  EXPECT_EQ(global_IppPart->Temperature, 20.0);
}

TEST(IppObjects, ToolChangerMakesTheSixWellKnownTools) {
  struct Case {
    Tool* tool;
    const wchar_t* name;
    int flag2;
  };
  const ToolChanger& changer = *global_IppToolChanger;
  const Case cases[] = {
      {changer.GetTool(), L"Tool", 1},       {changer.GetFoundTool(), L"FoundTool", 1},
      {changer.GetBaseTool(), L"BaseTool", 1}, {changer.GetRefTool(), L"RefTool", 1},
      {changer.GetNoTool(), L"NoTool", 0},   {changer.GetUnDefTool(), L"UnDefTool", 1},
  };
  for (int i = 0; i < ToolChanger::TOOLS; ++i) {
    const Case& c = cases[i];
    ASSERT_NE(c.tool, nullptr) << c.name;
    EXPECT_EQ(changer.GetSecond(i), c.tool);
    EXPECT_EQ(c.tool->BaseName, CString(c.name));
    EXPECT_TRUE(c.tool->Name.IsEmpty()) << c.name;
    EXPECT_EQ(c.tool->Flags[0], 1);
    EXPECT_EQ(c.tool->Flags[1], c.flag2) << c.name;
    EXPECT_EQ(c.tool->Flags[2], 1);
    EXPECT_EQ(c.tool->TipData, nullptr);
    EXPECT_EQ(c.tool->Radius.GetAct(), 0.0);
    EXPECT_EQ(c.tool->A.GetValue(), 0.0);
  }
  EXPECT_EQ(changer.GetSecond(6), nullptr);
  EXPECT_EQ(changer.GetGoToPar(), changer.GetTool()->GetGoToPar());
  EXPECT_EQ(changer.GetScanPar(), changer.GetTool()->GetScanPar());
}

// Min, Act, Max, Def of each parameter of a new tool.
TEST(IppObjects, ToolParametersStartWithTheProtocolDefaults) {
  Tool tool(L"Tool", 1, 1, 1);
  struct Case {
    const char* name;
    const Param& param;
    double min, act, max, def;
  };
  const Case cases[] = {
      {"GoToPar.Speed", tool.GetGoToPar()->GetSpeed(), 2, 50, 100, 50},
      {"GoToPar.Accel", tool.GetGoToPar()->GetAccel(), 10, 100, 500, 100},
      {"PtMeasPar.Approach", tool.GetPtMeasPar()->GetApproach(), 0.5, 5, 999, 5},
      {"PtMeasPar.Search", tool.GetPtMeasPar()->GetSearch(), 2, 10, 999, 10},
      {"PtMeasPar.Retract", tool.GetPtMeasPar()->GetRetract(), 0.1, 5, 999, 5},
      {"PtMeasPar.Speed", tool.GetPtMeasPar()->GetSpeed(), 2, 50, 100, 50},
      {"PtMeasPar.Accel", tool.GetPtMeasPar()->GetAccel(), 10, 100, 500, 100},
      {"ScanPar.Retract", tool.GetScanPar()->GetRetract(), 0, 5, 999, 5},
      {"ScanPar.Speed", tool.GetScanPar()->GetSpeed(), 1, 10, 50, 10},
      {"ScanPar.Accel", tool.GetScanPar()->GetAccel(), 1, 50, 100, 50},
      {"OffsetX", tool.OffsetX, 0, 0, 0, 0},
      {"ShankK", tool.ShankK, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.param.GetMin(), c.min) << c.name;
    EXPECT_EQ(c.param.GetAct(), c.act) << c.name;
    EXPECT_EQ(c.param.GetMax(), c.max) << c.name;
    EXPECT_EQ(c.param.GetDef(), c.def) << c.name;
    EXPECT_EQ(c.param.GetFlag(), 1) << c.name;
  }
}

TEST(IppObjects, PartInitialisationRestoresTheStartValues) {
  KPart part;
  part.Temperature = 23.5;
  part.TemperatureSet = 1;
  part.Approach = 2.0;
  part.XpanCoefficient = 1.1e-5;
  part.Init();
  EXPECT_EQ(part.Temperature, 20.0);
  EXPECT_EQ(part.TemperatureSet, 0);
  EXPECT_EQ(part.Approach, 0.0);
  EXPECT_EQ(part.XpanCoefficient, 0.0);
  EXPECT_EQ(part.Search, 0.0);
  EXPECT_EQ(part.Retract, 0.0);
}

TEST(IppObjects, DeletingTheObjectsLeavesEmptyGlobals) {
  IPlusPlusDeleteObjects();
  EXPECT_EQ(global_IppToolChanger, nullptr);
  EXPECT_EQ(global_IppServer, nullptr);
  EXPECT_EQ(global_IppDME, nullptr);
  EXPECT_EQ(global_IppCartCMM, nullptr);
  EXPECT_EQ(global_IppPart, nullptr);
  IPlusPlusDeleteObjects();  // a second call finds nothing to delete
}

}  // namespace
