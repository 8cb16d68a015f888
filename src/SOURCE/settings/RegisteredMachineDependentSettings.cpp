// Settings whose default depends on the kind of machine the program drives: a portable
// arm or tracker, an articulated arm, a tracker, a vision machine.
#include "SOURCE/settings/RegisteredSettings.h"

namespace {

using enum SettingStorage;
using enum MachineTest;
constexpr int kInt = SETTING_INT, kDouble = SETTING_DOUBLE, kBool = SETTING_BOOL;

const CMachineDependentSetting kRows[] = {
    // section, key, kind, storage, default when the test holds, otherwise, test
    {L"Option", L"AdjustLevelCommandRotation", kInt, PerUser, L"1", L"-1", Portable},
    {L"Option", L"AdjustMachineCorrdinates", kInt, PerUser, L"1", L"0", Portable},
    {L"Option", L"AutoLabelPosition", kInt, PerUser, L"1", L"0", Portable},
    {L"Option", L"ColorScreen", kInt, PerUser, L"16744448", L"12632256", Portable},
    {L"Option", L"DisplayClosestCADSearchToleranceInMM", kDouble, PerUser, L"25.0", L"100.0", Tracker},
    {L"Option", L"FeatUseDimColors", kInt, PerUser, L"1", L"0", Portable},
    {L"Option", L"IterateAndRePierceCadOnBestFitAlignments", kBool, Protected, L"TRUE", L"FALSE", Portable},
    {L"Option", L"LargeMenus", kBool, MachineWide, L"TRUE", L"FALSE", Arm},
    {L"Option", L"PierceCadOn3DRotate", kInt, PerUser, L"1", L"0", Portable},
    {L"Option", L"ShowStartupDialog", kInt, PerUser, L"0", L"1", Portable},
    {L"Option", L"StatusBarLargeSize", kInt, PerUser, L"1", L"0", Arm},
    {L"Option", L"TurnOffTheAnnoyingStartupMusic", kInt, PerUser, L"1", L"-1", Portable},
    {L"Option", L"UseLegacyDimensions", kInt, PerUser, L"1", L"0", Portable},
    {L"Option", L"UseProgramLayoutForExecution", kInt, PerUser, L"1", L"0", PortableOrVision},
    {L"Option", L"UseSpecialLearnmodeProbeParameterHandling", kInt, MachineWide, L"0", L"1", Portable},
    {L"HardProbeScanningInFeatures", L"MinDeltaBetweenPointsInMM", kDouble, PerUser, L"0", L"2.0", Arm},
    {L"Parameters", L"MoveSpeedPercentage", kDouble, PerUser, L"100.0", L"20.0", Vision},
    {L"OpenGL Options", L"ZBufferDepth", kInt, PerUser, L"24", L"32", Portable},
    {L"OpenGL Options", L"ColorDepth", kInt, PerUser, L"32", L"24", Portable},
    {L"OpenGLSettings", L"DrawArrowsAsSolid", kInt, PerUser, L"1", L"-1", Portable},
    {L"OpenGLSettings", L"DrawPointsAsSpheres", kInt, PerUser, L"1", L"-1", Portable},
};

}  // namespace

std::span<const CMachineDependentSetting> MachineDependentSettings() { return kRows; }
