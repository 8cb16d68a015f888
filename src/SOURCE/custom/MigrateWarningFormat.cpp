#include "SOURCE/custom/MigrateWarningFormat.h"

#include <filesystem>

#include "core/files/ArchiveFileWrite.h"
#include "core/helpers/ProfileSettings.h"
#include "platform/afx/CArchive.h"

namespace {

int ReadFromSettings(const wchar_t* section, const wchar_t* name, int def) { return VTXGetProfileInt(section, name, def); }

}  // namespace

const std::vector<OldRegistryFormat>& MigrateWarningFormat::Table() {
  static const std::vector<OldRegistryFormat> table = {
      {L"WarnOkUpdateNoms", 0, L"WarningDefault1", 6, 5842},
      {L"WarnCadEqPart", 0, nullptr, 1, 1290},
      {L"WarnCancelProbe", 0, L"WarningDefault2", 6, 627},
      {L"WarnCantFindNoms", 0, L"WarningDefault3", 7, 5364},
      {L"WarnCarryNoms", 0, L"WarningDefault4", 7, 722},
      {L"WarnCarryTols", 0, L"WarningDefault5", 6, 703},
      {L"WarnDelAlignFeat", 0, L"WarningDefault6", 6, 252},
      {L"WarnDelFeat", 0, L"WarningDefault7", 6, 5016},
      {L"WarnEqSpace", 0, L"WarningDefault8", 6, 583},
      {L"WarnInsLegalPos", 0, L"WarningDefault9", 6, 637},
      {L"WarnInsPH9Cmnd", 0, L"WarningDefault10", 6, 664},
      {L"WarnInsRecallViewset", 0, L"WarningDefault11", 6, 641},
      {L"WarnLoadProbe", 0, nullptr, 1, 635},
      {L"WarnMeasAllTips", 0, L"WarningDefault12", 6, 630},
      {L"WarnNewStartPnt", 0, L"WarningDefault14", 6, 5374},
      {L"WarnNoLegalIns", 0, nullptr, 1, 638},
      {L"WarnOkChangeTheos", 0, L"WarningDefault15", 6, 4742},
      {L"WarnOkDelRefCmnd", 0, L"WarningDefault16", 6, 657},
      {L"WarnOkMarkManual", 0, L"WarningDefault17", 7, 25172},
      {L"WarnOkMovPh9", 0, nullptr, 1, 598},
      {L"WarnOkNewDimID", 0, L"WarningDefault18", 6, 674},
      {L"WarnOkRotPh9", 0, L"WarningDefault19", 6, 642},
      {L"WarnOkRotTab", 0, nullptr, 1, 600},
      {L"WarnOkUpdateFeatID", 0, L"WarningDefault20", 6, 520},
      {L"WarnOkUpdateTheos", 0, L"WarningDefault21", 6, 502},
      {L"WarnOkUsePh9", 0, L"WarningDefault22", 6, 3559},
      {L"WarnPartProbeData", 0, L"WarningDefault23", 6, 653},
      {L"WarnPrintReport", 0, L"WarningDefault24", 7, 682},
      {L"WarnSaveMeasNewTargs", 0, L"WarningDefault25", 7, 247},
      {L"WarnTheoToTargs", 0, L"WarningDefault26", 6, 655},
      {L"WarnToolMoved", 0, L"WarningDefault27", 7, 631},
      {L"WarnScanNewNomsTol", 0, L"WarningDefault28", 7, 5362},
      {L"WarnSetIdAsDefault", 0, L"WarningDefault29", 7, 691},
      {L"WarnSaveProbeFile", 0, L"WarningDefault30", 6, 5264},
      {L"WarnProbeCalOnDiffDates", 0, nullptr, 1, 5153},
      {L"WarnTipNotCalRecently", 0, nullptr, 1, 5726},
      {L"WarnTipNotCal", 0, nullptr, 1, 5725},
      {L"WarnCmtInsertQuest", 0, L"WarningDefault31", 6, 1732},
      {L"WarnUseLastExeOrdr", 0, L"WarningDefault32", 6, 5860},
      {L"WarnSwitch2Structural", 0, L"WarningDefault34", 6, 5695},
      {L"WarnInsNewTmpComp", 0, L"WarningDefault35", 6, 5647},
      {L"WarnOkDoneHoming", 0, nullptr, 1, 5642},
      {L"WarnOkToHome", 0, L"WarningDefault36", 6, 5641},
      {L"WarnCMMNeedHome", 0, L"WarningDefault37", 6, 5640},
      {L"WarnResetRotTable", 0, L"WarningDefault38", 6, 5639},
      {L"WarnScnDCCHitError", 0, L"WarningDefault39", 6, 5354},
      {L"WarnTipAboutToRot", 0, nullptr, 1, 5724},
      {L"WarnProbeWarning", 0, L"WarningDefault40", 6, 5160},
      {L"WarnPostAvailShtMtl", 0, L"WarningDefault41", 6, 5121},
      {L"WarnInitRotHead", 0, L"WarningDefault42", 6, 4725},
      {L"WarnScanMisHitFromSrce", 0, L"WarningDefault43", 6, 5378},
      {L"WarnUpdateMeasAlso", 0, L"WarningDefault44", 6, 5844},
      {L"WarnScanFlipVecs", 0, L"WarningDefault45", 6, 5369},
      {L"WarnScanInsHits", 0, L"WarningDefault46", 6, 5344},
      {L"WarnMarkSetDel", 0, L"WarningDefault47", 6, 4669},
      {L"WarnNoSavePrg", 0, L"WarningDefault48", 6, 3520},
      {L"WarnDimCarryNewAxes", 0, L"WarningDefault49", 6, 730},
      {L"WarnResumeExecStats", 0, L"WarningDefault50", 6, 693},
      {L"WarnKeepCancelStats", 0, L"WarningDefault51", 6, 676},
      {L"WarnUpdateDatabase", 0, L"WarningDefault52", 6, 643},
      {L"WarnViewNameInUse", 0, L"WarningDefault53", 6, 640},
      {L"WarnCursorNotAtEOF", 0, L"WarningDefault54", 6, 639},
      {L"WarnYESInsNOReplc", 0, L"WarningDefault55", 6, 633},
      {L"WarnHitsEqualTheo", 0, L"WarningDefault56", 6, 604},
      {L"WarnSurPeirceOutOFTol", 0, L"WarningDefault57", 6, 593},
      {L"WarnSaveBeforeClose", 0, L"WarningDefault58", 6, 559},
      {L"WarnRemeasurePnts", 0, L"WarningDefault59", 6, 501},
      {L"WarnOverwritingAlignment", 0, L"WarningDefault60", 6, 5025},
      {L"WarnUsingOldVersion", 1, L"WarningDefault61", 6, 5907},
      {L"WarnErrorOpeningSTPFile", 0, nullptr, 1, 2924},
      {L"WarnProbeFileConvert", 0, L"WarningDefault62", 7, 5145},
      {L"WarnCFetInOutConflict", 0, L"WarningDefault63", 6, 1610},
      {L"WarnEWMaxLinesExceeded", 0, nullptr, 1, 571},
      {L"WarnOkCannotFindCADNoms", 0, nullptr, 1, 592},
      {L"WarnSureToExitVeltrix", 1, L"WarningDefault64", 6, 650},
      {L"WarnOfNonExecution", 1, L"WarningDefault65", 1, 7},
      {L"WarnOfNonPlanar", 0, L"WarningDefault66", 6, 25139},
      {L"WarnOfZChanged", 0, L"WarningDefault67", 6, 4744},
      {L"WarnOfChangeID", 0, L"WarningDefault68", 6, 4866},
  };
  return table;
}

MigrateWarningFormat::MigrateWarningFormat(int (*readInt)(const wchar_t*, const wchar_t*, int)) {
  if (!readInt) readInt = &ReadFromSettings;
  for (const OldRegistryFormat& row : Table()) {
    if (readInt(L"Option", row.flagName, row.defaultFlag) == 0) continue;
    const DWORD answer =
        row.answerName ? static_cast<DWORD>(readInt(L"Option", row.answerName, static_cast<int>(row.defaultAnswer)))
                       : row.defaultAnswer;
    // OK alone for OK, Yes and No for Yes or No; a Cancel came from an OK and Cancel box.
    const DWORD style = answer == 1 ? 0 : answer == 2 ? 1 : 4;
    // Taken as the old program had them: no rule of remembering applies here.
    m_map.m_choices[row.stringId] = MessageBoxMap::Choice{answer, style};
  }
}

bool MigrateWarningFormat::WriteOptionsFile(const CString& folder) const {
  std::error_code error;
  if (!std::filesystem::is_directory(folder.ToUtf8(), error)) return false;
  MessageBoxMap copy = m_map;
  return WriteArchiveFile(folder + L"/MessageBoxOptions.dat", [&](CArchive& ar) { copy.Serialize(ar); }) ==
         ArchiveFileWrite::Written;
}
