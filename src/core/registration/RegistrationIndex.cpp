#include "core/registration/RegistrationIndex.h"

#include <cstring>

#include "core/callbacks/AlignmentFollowUps.h"
#include "core/callbacks/AutoDimension.h"
#include "core/callbacks/AutoSaveRecovery.h"
#include "core/callbacks/CallbackServices.h"
#include "core/callbacks/ClosestTip.h"
#include "core/callbacks/DimensionGroups.h"
#include "core/callbacks/HitReports.h"
#include "core/callbacks/LearnFollowUps.h"
#include "core/callbacks/MachineErrors.h"
#include "core/callbacks/Marking.h"
#include "core/callbacks/ProbeFiles.h"
#include "core/callbacks/ProbeKinds.h"
#include "core/callbacks/SharedSettingsKeys.h"
#include "core/command/CommandServices.h"
#include "core/command/FeatureTypeConversion.h"
#include "core/command/ReportSettingsOverride.h"
#include "core/files/ExportFileChoice.h"
#include "core/files/FeatureTypeChange.h"
#include "core/files/FileManager.h"
#include "core/files/file_io_object.h"
#include "core/files/File_Header.h"
#include "core/files/MirdexLink.h"
#include "core/files/OpenPartProgram.h"
#include "core/helpers/DeviationArrows.h"
#include "core/helpers/DriverMessages.h"
#include "core/helpers/HelperServices.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/PointInfoConversion.h"
#include "core/program/AutoFeature.h"
#include "core/program/AutomationRefresh.h"
#include "core/program/ExecuteLayout.h"
#include "core/program/GraphicsServices.h"
#include "core/program/ImportServices.h"
#include "core/program/NewProgramCommands.h"
#include "core/program/ProgramAutomation.h"
#include "core/program/ProgramReset.h"
#include "core/program/ProgramServices.h"
#include "core/program/ReportServices.h"
#include "core/program/ReportWindowServices.h"
#include "core/program/StepModeServices.h"
#include "core/program/UiRefresh.h"
#include "core/settings/AssociatedWindowList.h"
#include "core/settings/DefaultSettings.h"
#include "core/settings/ProgramOptions.h"
#include "core/settings/ProgramSettingsBlock.h"
#include "core/settings/SetupOptions.h"
#include "core/vocabulary/VocabularyLoader.h"
#include "geometry/numeric/element_fit.h"

namespace {
std::vector<CRegistrationTable>& Index() {
  static std::vector<CRegistrationTable> tables;
  return tables;
}

}  // namespace

const std::vector<CRegistrationTable>& RegistrationTables() { return Index(); }

bool IndexRegistrationTable(const CRegistrationTable& table) {
  for (const CRegistrationTable& t : Index())
    if (std::strcmp(t.accessor, table.accessor) == 0) return false;
  Index().push_back(table);
  return true;
}

// The tables of core, by folder. Tables of later folders are listed from there.
VTX_INDEX_REGISTRATION_TABLE(AlignmentServices, CAlignmentServices, "core/callbacks/AlignmentFollowUps.h")
VTX_INDEX_REGISTRATION_TABLE(AutoDimensionServices, CAutoDimensionServices, "core/callbacks/AutoDimension.h")
VTX_INDEX_REGISTRATION_TABLE(AutoSaveServices, CAutoSaveServices, "core/callbacks/AutoSaveRecovery.h")
VTX_INDEX_REGISTRATION_TABLE(CallbackServices, CCallbackServices, "core/callbacks/CallbackServices.h")
VTX_INDEX_REGISTRATION_TABLE(ClosestTipServices, CClosestTipServices, "core/callbacks/ClosestTip.h")
VTX_INDEX_REGISTRATION_TABLE(DimensionGroupServices, CDimensionGroupServices, "core/callbacks/DimensionGroups.h")
VTX_INDEX_REGISTRATION_TABLE(HitReportServices, CHitReportServices, "core/callbacks/HitReports.h")
VTX_INDEX_REGISTRATION_TABLE(LearnServices, CLearnServices, "core/callbacks/LearnFollowUps.h")
VTX_INDEX_REGISTRATION_TABLE(MachineErrorRouting, CMachineErrorRouting, "core/callbacks/MachineErrors.h")
VTX_INDEX_REGISTRATION_TABLE(MarkingServices, CMarkingServices, "core/callbacks/Marking.h")
VTX_INDEX_REGISTRATION_TABLE(ProbeFileServices, CProbeFileServices, "core/callbacks/ProbeFiles.h")
VTX_INDEX_REGISTRATION_TABLE(ProbeKindServices, CProbeKindServices, "core/callbacks/ProbeKinds.h")
VTX_INDEX_REGISTRATION_TABLE(SharedKeyServices, CSharedKeyServices, "core/callbacks/SharedSettingsKeys.h")
VTX_INDEX_REGISTRATION_TABLE(CommandServices, CCommandServices, "core/command/CommandServices.h")
VTX_INDEX_REGISTRATION_TABLE(ConstructionServices, CConstructionServices, "core/command/FeatureTypeConversion.h")
VTX_INDEX_REGISTRATION_TABLE(ReportSettingsAccess, CReportSettingsAccess, "core/command/ReportSettingsOverride.h")
VTX_INDEX_REGISTRATION_TABLE(FileManagerServices, CFileManagerServices, "core/files/FileManager.h")
VTX_INDEX_REGISTRATION_TABLE(HeaderStatisticsServices, CHeaderStatisticsServices, "core/files/File_Header.h")
VTX_INDEX_REGISTRATION_TABLE(MirdexServices, CMirdexServices, "core/files/MirdexLink.h")
VTX_INDEX_REGISTRATION_TABLE(OpenProgramServices, COpenProgramServices, "core/files/OpenPartProgram.h")
VTX_INDEX_REGISTRATION_TABLE(FeatureTypeChangeServices, CFeatureTypeChangeServices, "core/files/FeatureTypeChange.h")
VTX_INDEX_REGISTRATION_TABLE(FileIoServices, CFileIoServices, "core/files/file_io_object.h")
VTX_INDEX_REGISTRATION_TABLE(ExportOutputServices, CExportOutputServices, "core/files/ExportFileChoice.h")
VTX_INDEX_REGISTRATION_TABLE(RiruHeaderServices, CRiruHeaderServices, "core/files/File_Header.h")
VTX_INDEX_REGISTRATION_TABLE(AnalysisDrawServices, CAnalysisDrawServices, "core/helpers/DeviationArrows.h")
VTX_INDEX_REGISTRATION_TABLE(DriverServices, CDriverServices, "core/helpers/DriverMessages.h")
VTX_INDEX_REGISTRATION_TABLE(HelperServices, CHelperServices, "core/helpers/HelperServices.h")
VTX_INDEX_REGISTRATION_TABLE(MessageBoxServices, CMessageBoxServices, "core/helpers/MessageBox.h")
VTX_INDEX_REGISTRATION_TABLE(PointInfoCommandServices, CPointInfoCommandServices, "core/helpers/PointInfoConversion.h")
VTX_INDEX_REGISTRATION_TABLE(AutoFeatureServices, CAutoFeatureServices, "core/program/AutoFeature.h")
VTX_INDEX_REGISTRATION_TABLE(AutomationRefreshServices, CAutomationRefreshServices, "core/program/AutomationRefresh.h")
VTX_INDEX_REGISTRATION_TABLE(ExecuteLayoutServices, CExecuteLayoutServices, "core/program/ExecuteLayout.h")
VTX_INDEX_REGISTRATION_TABLE(GraphicsServices, CGraphicsServices, "core/program/GraphicsServices.h")
VTX_INDEX_REGISTRATION_TABLE(ProgramImportServices, CProgramImportServices, "core/program/ImportServices.h")
VTX_INDEX_REGISTRATION_TABLE(NewProgramServices, CNewProgramServices, "core/program/NewProgramCommands.h")
VTX_INDEX_REGISTRATION_TABLE(ProgramAutomationServices, CProgramAutomationServices, "core/program/ProgramAutomation.h")
VTX_INDEX_REGISTRATION_TABLE(ProgramResetServices, CProgramResetServices, "core/program/ProgramReset.h")
VTX_INDEX_REGISTRATION_TABLE(ProgramServices, CProgramServices, "core/program/ProgramServices.h")
VTX_INDEX_REGISTRATION_TABLE(ReportServices, CReportServices, "core/program/ReportServices.h")
VTX_INDEX_REGISTRATION_TABLE(ReportWindowServices, CReportWindowServices, "core/program/ReportWindowServices.h")
VTX_INDEX_REGISTRATION_TABLE(StepModeServices, CStepModeServices, "core/program/StepModeServices.h")
VTX_INDEX_REGISTRATION_TABLE(UiRefreshServices, CUiRefreshServices, "core/program/UiRefresh.h")
VTX_INDEX_REGISTRATION_TABLE(ChildFrameHost, CChildFrameHost, "core/settings/AssociatedWindowList.h")
VTX_INDEX_REGISTRATION_TABLE(DefaultSettingsServices, CDefaultSettingsServices, "core/settings/DefaultSettings.h")
VTX_INDEX_REGISTRATION_TABLE(ProgramOptionServices, CProgramOptionServices, "core/settings/ProgramOptions.h")
VTX_INDEX_REGISTRATION_TABLE(SettingsBlockServices, CSettingsBlockServices, "core/settings/ProgramSettingsBlock.h")
VTX_INDEX_REGISTRATION_TABLE(SetupOptionsServices, CSetupOptionsServices, "core/settings/SetupOptions.h")
VTX_INDEX_REGISTRATION_TABLE(VocabularyReporter, CVocabularyReporter, "core/vocabulary/VocabularyLoader.h")
// The geometry below core reaches its curve code through this table.
VTX_INDEX_REGISTRATION_TABLE(ElementFitServices, CElementFitServices, "geometry/numeric/element_fit.h")
