#include "core/program/AutoFeature.h"

#include "core/callbacks/ProbeKinds.h"
#include "core/command/command.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "platform/afx/CException.h"

CAutoFeatureServices& AutoFeatureServices() {
  static CAutoFeatureServices services;
  return services;
}

CAutoFeature::CAutoFeature(CVTXpart_program* program, const AutoFeatureKindInfo& info)
    : m_program(program), m_info(info) {
  try {
    CreatePages();
  } catch (...) {
    DeletePages();
    throw;
  }
}

CAutoFeature::~CAutoFeature() {
  // A feature the dialog still builds would otherwise be lost.
  ReleaseFeature();
  DeletePages();
  delete LastFeatureCopy;
}

CPropertyPage** CAutoFeature::PageSlot(int bit) {
  switch (bit) {
    case 1: return &ContactPage1;
    case 2: return &ContactPage2;
    case 4: return &ContactPage4;
    case 8: return &VisionPage;
    case 16: return &WQ735Page;
    case 32: return &LaserStripePage;
    case 64: return &LaserSpotPage;
    default: return nullptr;
  }
}

void CAutoFeature::CreatePages() {
  auto create = AutoFeatureServices().CreatePage;
  if (!create) return;
  for (const AutoFeaturePageEntry& entry : m_info.Pages) {
    if (!entry.PageClass) break;
    CPropertyPage* page = create(entry.PageClass, m_program, this, entry.ProbeBits);
    if (!page) continue;
    // A contact page (bits 7) fills all three contact fields.
    for (int bit = 1; bit <= 64; bit <<= 1)
      if (entry.ProbeBits & bit) *PageSlot(bit) = page;
  }
}

void CAutoFeature::DeletePages() {
  // A page shared by adjacent fields is deleted with the last of them.
  CPropertyPage** fields[] = {&ContactPage1, &ContactPage2,    &ContactPage4, &VisionPage,
                              &LaserStripePage, &LaserSpotPage, &WQ735Page};
  constexpr int count = sizeof(fields) / sizeof(fields[0]);
  auto remove = AutoFeatureServices().DeletePage;
  for (int i = 0; i < count; ++i) {
    CPropertyPage* page = *fields[i];
    bool sharedWithNext = i + 1 < count && *fields[i + 1] == page;
    if (page && !sharedWithNext && remove) remove(page);
  }
  for (CPropertyPage** f : fields) *f = nullptr;
}

bool CAutoFeature::IsKindType(int commandType) const {
  for (int type : m_info.KindTypes) {
    if (type == 0) break;
    if (type == commandType) return true;
  }
  return false;
}

CString CAutoFeature::GetName(bool untranslated) const {
  if (untranslated) return CString(m_info.Name);
  CString name;
  if (!name.LoadString(m_info.NameResource) || name.IsEmpty()) name = CString(m_info.Name);
  return name;
}

HANDLE CAutoFeature::GetIcon() const {
  auto icon = AutoFeatureServices().GetToolbarIcon;
  return icon ? icon(m_info.ToolbarId) : nullptr;
}

CPropertyPage* CAutoFeature::GetPage(int probeBits) const {
  const CPropertyPage* const pages[] = {ContactPage1, ContactPage2, ContactPage4, VisionPage,
                                        WQ735Page,    LaserStripePage, LaserSpotPage};
  for (int i = 0; i < 7; ++i)
    if (probeBits & (1 << i)) return const_cast<CPropertyPage*>(pages[i]);
  return nullptr;
}

const AutoFeatureCommandEntry& CAutoFeature::CommandFor(unsigned probeKind) const {
  static const AutoFeatureCommandEntry none;
  switch (probeKind) {
    case PROBE_CONTACT_TRIGGER:
    case PROBE_CONTACT:
    case PROBE_CONTACT_FLAGGED: return m_info.Commands[0];
    case PROBE_VISION: return m_info.Commands[1];
    case PROBE_WQ735: return m_info.Commands[2];
    case PROBE_LASER_STRIPE: return m_info.Commands[3];
    case PROBE_LASER_SPOT: return m_info.Commands[4];
    default: return none;
  }
}

CVTXcommand* CAutoFeature::CreateFeature() {
  // The kind recomputed for the program's execute list, contact kinds kept apart.
  const AutoFeatureCommandEntry& entry = CommandFor(GetActiveProbeType(m_program, -1, true, true));
  auto create = AutoFeatureServices().CreateCommand;
  if (!entry.CommandClass || !create) return nullptr;
  return create(m_program, entry);
}

void CAutoFeature::ReleaseFeature() {
  if (!WorkingFeature) return;
  CVTXcommand* feature = WorkingFeature;
  WorkingFeature = nullptr;
  if (m_program && m_program->GetDialogCommand() == feature) m_program->SetDialogCommand(nullptr);
  if (auto takeBack = AutoFeatureServices().TakeBackId) takeBack(m_program, feature);
  delete feature;
}

void CAutoFeature::HandOverFeature(CVTXcommand* command, bool keep, bool discard) {
  if (keep && WorkingFeature) {
    CVTXcommand* copy = nullptr;
    try {
      copy = WorkingFeature->duplicate_object(0, 1);
    } catch (CException* e) {
      e->Delete();  // no copy: the last feature is still known
    }
    delete LastFeatureCopy;
    LastFeatureCopy = copy;
    LastFeature = WorkingFeature;
    LastFeatureType = WorkingFeature->type();
    WorkingFeature = nullptr;
  } else if (!keep && discard) {
    ReleaseFeature();
  }
  WorkingFeature = command;
  if (m_program) m_program->SetDialogCommand(command);
  CModalSettingsBase* settings = m_program ? m_program->ActiveSettings : nullptr;
  if (settings && settings->CurrentFeature != command) {
    PreviousSettingsFeature = settings->CurrentFeature;
    settings->SetFeature(command);
  }
}

CVTXcommand* CAutoFeature::GetFeature(bool recreate) {
  if (recreate) {
    CVTXcommand* old = WorkingFeature;
    // Released first, so the edit window gets only the address to look for.
    ReleaseFeature();
    WorkingFeature = CreateFeature();
    if (old && AutoFeatureServices().ReplaceEditReferences)
      AutoFeatureServices().ReplaceEditReferences(m_program, old, WorkingFeature);
  }
  CModalSettingsBase* settings = m_program ? m_program->ActiveSettings : nullptr;
  if (settings && AutoFeatureServices().SetFeatureBeingBuilt)
    AutoFeatureServices().SetFeatureBeingBuilt(settings, WorkingFeature);
  if (!WorkingFeature) return nullptr;
  int learnArm = m_program ? m_program->CurrentLearnArm : 1;
  if (WorkingFeature->GetExecutionArm(false) != learnArm) WorkingFeature->SetExecuteOnArm(learnArm, 1);
  if (settings && settings->CurrentFeature != WorkingFeature) {
    PreviousSettingsFeature = settings->CurrentFeature;
    settings->SetFeature(WorkingFeature);
  }
  return WorkingFeature;
}
