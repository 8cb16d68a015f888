#include "core/command/Configuration.h"

#include "core/vocabulary/Vocabulary.h"

CConfiguration::CConfiguration(const CString& className, int typeId, const CString& summaryText,
                               const CString& keyword, const CString& insertText, int groupType,
                               const CString& typeName, int colourParent, int groupId, bool insertBySummary) {
  Set(className, typeId, summaryText, keyword, insertText, groupType, typeName, colourParent, groupId,
      insertBySummary);
}

CConfiguration::CConfiguration(const CString& className, int typeId, const CString& summaryText,
                               const CString& keyword, unsigned insertTextId, int groupType,
                               const CString& typeName, int colourParent, int groupId, bool insertBySummary) {
  CString insert;
  if (!insert.LoadString(insertTextId)) insert.Empty();
  Set(className, typeId, summaryText, keyword, insert, groupType, typeName, colourParent, groupId,
      insertBySummary);
}

void CConfiguration::Set(const CString& className, int typeId, const CString& summaryText, const CString& keyword,
                         const CString& insertText, int groupType, const CString& typeName, int colourParent,
                         int groupId, bool insertBySummary) {
  ClassName = className;
  TypeId = typeId;
  SummaryText = summaryText;
  Keyword = keyword;
  InsertText = insertText;
  GroupType = groupType;
  TypeName = typeName;
  ColourParent = colourParent;
  GroupId = groupId;
  InsertBySummary = insertBySummary;
}

void CConfiguration::SetContact(ProbeRequirement r) {
  ContactRequirement = r;
  SummaryText += L" (" + S_ES_CONTACT + L")";
}

void CConfiguration::SetVision(ProbeRequirement r) {
  VisionRequirement = r;
  SummaryText += L" (" + S_ES_VISION + L")";
}

void CConfiguration::SetLaser(ProbeRequirement r) {
  LaserRequirement = r;
  SummaryText += L" (" + S_ES_LASER + L")";
}

void CConfiguration::SetWQ735(ProbeRequirement r) {
  WQ735Requirement = r;
  SummaryText += L" (WQ735)";
}
