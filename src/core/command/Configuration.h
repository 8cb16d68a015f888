#pragma once
// One record of the command-type registry: how a command type is named, coloured,
// grouped for report rules and offered by the insert lists. A plain value record.
#include "platform/afx/CString.h"

enum ProbeRequirement : int { Need = 0, Forbid = 1, Either = 2 };

class CConfiguration {
 public:
  CConfiguration() = default;
  CConfiguration(const CString& className, int typeId, const CString& summaryText, const CString& keyword,
                 const CString& insertText, int groupType, const CString& typeName, int colourParent, int groupId,
                 bool insertBySummary);
  // insertText as a string-resource id; a missing string leaves it empty.
  CConfiguration(const CString& className, int typeId, const CString& summaryText, const CString& keyword,
                 unsigned insertTextId, int groupType, const CString& typeName, int colourParent, int groupId,
                 bool insertBySummary);

  void Set(const CString& className, int typeId, const CString& summaryText, const CString& keyword,
           const CString& insertText, int groupType, const CString& typeName, int colourParent, int groupId,
           bool insertBySummary);
  // Each setter appends its probe-kind suffix to the summary text, whatever the value.
  void SetContact(ProbeRequirement r);
  void SetVision(ProbeRequirement r);
  void SetLaser(ProbeRequirement r);
  void SetWQ735(ProbeRequirement r);
  void SetRiruFunction(const CString& name) { RiruFunction = name; }

  CString ClassName;
  int TypeId = 0;
  CString SummaryText;
  CString Keyword;
  CString InsertText;
  int GroupType = 0;
  CString TypeName;
  int ColourParent = 10001;
  int GroupId = 20000;
  int RuleKind = 0;
  ProbeRequirement ContactRequirement = Either;
  ProbeRequirement LaserRequirement = Either;
  ProbeRequirement WQ735Requirement = Either;
  ProbeRequirement VisionRequirement = Either;
  bool Hidden = false;
  bool NamesVariant = false;
  bool InAlignment = false;
  bool AtTopLevel = false;
  bool InLocation = false;
  bool InTruePosition = false;
  bool InFeature = false;
  bool InSweep = false;
  bool NotMajorWord = false;
  bool InsertBySummary = false;
  CString RiruFunction;
};
