#pragma once
// A descriptor of one kind of auto feature the operator can create: its name, toolbar
// button, the probe kinds that can measure it, the command types that belong to it and
// the dialog pages that edit it. It also makes the kind's command for the active probe
// kind and holds the one command the auto-feature dialog is building.
//
// Probe kinds are the bits of GetActiveProbeType: 1, 2, 4 contact, 8 vision, 16 the
// WQ735 sensor, 32 laser stripe, 64 laser spot.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CVTXpart_program;
class CVTXcommand;
class CModalSettingsBase;
class CPropertyPage;
class CAutoFeature;

// One command the kind makes for a probe kind: the command and parameter classes by
// name, and the slot form where the command takes one (-1 otherwise). A null command
// class means the kind has no command for that probe kind.
struct AutoFeatureCommandEntry {
  const char* CommandClass = nullptr;
  const char* ParameterClass = nullptr;  // null for the older commands built by their own constructors
  int SlotForm = -1;
};

// One page the kind's constructor creates, with the probe bits it is made for.
struct AutoFeaturePageEntry {
  const char* PageClass = nullptr;
  int ProbeBits = 0;
};

// The fixed facts of one kind.
struct AutoFeatureKindInfo {
  const char* Name;           // the untranslated name
  UINT NameResource;
  UINT ToolbarId;
  int KindType;
  int Options;
  int ProbeMask;
  int KindTypes[4];           // command types of the kind, 0 ends the list
  AutoFeaturePageEntry Pages[4];
  // Commands by probe kind: contact (1, 2, 4), vision, WQ735, laser stripe, laser spot.
  AutoFeatureCommandEntry Commands[5];
};

// What the descriptors use of the dialogs, the commands and the edit window, which are
// built in later folders. An empty entry means the service is absent: no page, no
// command, nothing done.
struct CAutoFeatureServices {
  // Empty: null. Provided by: the auto features.
  CPropertyPage* (*CreatePage)(const char* pageClass, CVTXpart_program* program, CAutoFeature* kind,
                               int probeBits) = nullptr;
  // Empty: nothing is done. Provided by: the auto features.
  void (*DeletePage)(CPropertyPage* page) = nullptr;
  // Makes a command with the empty flag set and a default parameter set of the class
  // named (slot form set when not -1); the older WQ735 commands by their own
  // constructors.
  // Empty: null. Provided by: the auto features.
  CVTXcommand* (*CreateCommand)(CVTXpart_program* program, const AutoFeatureCommandEntry& entry) = nullptr;
  // Gives back the identifier count a working feature took.
  // Empty: nothing is done. Provided by: the auto features.
  void (*TakeBackId)(CVTXpart_program* program, CVTXcommand* feature) = nullptr;
  // The edit window replaces its references to a command, without redrawing.
  // Empty: nothing is done. Provided by: the edit window.
  void (*ReplaceEditReferences)(CVTXpart_program* program, CVTXcommand* from, CVTXcommand* to) = nullptr;
  // The execute list's record of the auto feature being built.
  // Empty: nothing is done. Provided by: the auto features.
  void (*SetFeatureBeingBuilt)(CModalSettingsBase* settings, CVTXcommand* feature) = nullptr;
  // The toolbars' icon of a command identifier.
  // Empty: 0. Provided by: the auto features.
  HANDLE (*GetToolbarIcon)(UINT toolbarId) = nullptr;

  // What the program asks before it lets a kind's toolbar command run. Absent
  // services read: MODE value 0, not operator mode, no CAD information
  // window, an empty graphics list, the program editable.
  // Empty: 0. Provided by: the execution list.
  int (*ModeValue)(CModalSettingsBase* settings) = nullptr;
  // Empty: false. Provided by: the auto features.
  bool (*IsOperatorMode)() = nullptr;
  // Empty: false. Provided by: the CAD model.
  bool (*CadInfoWindowOpen)(CVTXpart_program* program) = nullptr;
  // Empty: false. Provided by: the graphics view.
  bool (*GraphicsListHasElements)(CVTXpart_program* program, int list) = nullptr;
  // Empty: false. Provided by: the edit window.
  bool (*CanEditProgram)(CVTXpart_program* program) = nullptr;
};
CAutoFeatureServices& AutoFeatureServices();

class CAutoFeature {
 public:
  CAutoFeature(CVTXpart_program* program, const AutoFeatureKindInfo& info);
  virtual ~CAutoFeature();
  CAutoFeature(const CAutoFeature&) = delete;
  CAutoFeature& operator=(const CAutoFeature&) = delete;

  // Bit 2: measured on a surface rather than at an edge. Bit 8: not offered while the
  // execute list's MODE value rules it out.
  virtual int GetKindOptions() const { return m_info.Options; }
  virtual int SupportedProbeKinds() const { return m_info.ProbeMask; }
  virtual bool IsKindType(int commandType) const;
  // The older single-command type by which the kind is known.
  virtual int GetKindType() const { return m_info.KindType; }
  virtual UINT GetToolbarId() const { return m_info.ToolbarId; }
  // The fixed name with untranslated set, else the name resource's text.
  virtual CString GetName(bool untranslated) const;
  virtual HANDLE GetIcon() const;
  // The page of the first matching probe bit in the order 1, 2, 4, 8, 16, 32, 64.
  virtual CPropertyPage* GetPage(int probeBits) const;
  // The kind's command for the active probe kind; null when it has none. Owned by
  // the caller.
  virtual CVTXcommand* CreateFeature();
  // The working feature, rebuilt first when recreate is set, recorded in the active
  // execute list.
  virtual CVTXcommand* GetFeature(bool recreate);
  virtual CVTXcommand* GetLastFeature() const { return LastFeature; }

  // Deletes the working feature, gives back its identifier count and clears the
  // program's dialog command.
  void ReleaseFeature();
  // The dialog hands the working feature over and works on `command` next. Keep: the
  // working feature (now the program's) becomes the last feature and a copy of it is
  // kept; else discard releases it. The command becomes the working feature, the
  // program's dialog command and the execute list's feature.
  void HandOverFeature(CVTXcommand* command, bool keep, bool discard);

  CPropertyPage* ContactPage1 = nullptr;
  CPropertyPage* ContactPage2 = nullptr;
  CPropertyPage* ContactPage4 = nullptr;
  CPropertyPage* VisionPage = nullptr;
  CPropertyPage* LaserStripePage = nullptr;
  CPropertyPage* LaserSpotPage = nullptr;
  CPropertyPage* WQ735Page = nullptr;
  CVTXcommand* WorkingFeature = nullptr;          // owned until handed over or released
  CVTXcommand* LastFeature = nullptr;             // not owned
  int LastFeatureType = 0;
  CVTXcommand* LastFeatureCopy = nullptr;         // owned
  CVTXcommand* PreviousSettingsFeature = nullptr; // not owned

 protected:
  CVTXpart_program* GetProgram() const { return m_program; }
  // The command entry for a raw probe kind; null class when none.
  const AutoFeatureCommandEntry& CommandFor(unsigned probeKind) const;

 private:
  void CreatePages();
  void DeletePages();
  CPropertyPage** PageSlot(int bit);

  CVTXpart_program* m_program;  // not owned
  const AutoFeatureKindInfo& m_info;
};
