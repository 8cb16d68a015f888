#pragma once
// The setup options sheet: the pages of the open part program's options, guarded by
// the settings password when password protection is on, applied together on OK, and
// stored as defaults for new programs page by page. The pages belong to other parts of
// the program; they implement CSetupPage and are made by the registered factory.
#include <memory>
#include <vector>

#include "platform/afx/CString.h"

class CVTXpart_program;

class CSetupPage {
 public:
  virtual ~CSetupPage() = default;
  virtual void AllowEditing(bool allowed) = 0;
  virtual bool WindowCreated() { return true; }
  virtual void TransferValues() {}
  virtual void SecondApply() {}
  // False (after telling the operator) when the values conflict.
  virtual bool CheckValues() { return true; }
  virtual void Apply() {}
  virtual void SaveAsDefaults() {}
};

enum SetupPageKind { PAGE_GENERAL, PAGE_PART, PAGE_DIMENSION, PAGE_ID, PAGE_VIDEO_PROBE, PAGE_LASER_PERC, PAGE_LASER_METRIS };

// The pages in order for a machine kind and laser sensor.
std::vector<SetupPageKind> SetupPageKinds(int machineKind, int laserSensor);

// The result of the password prompt.
enum PasswordOutcome { PASSWORD_CANCELLED, PASSWORD_GRANTED, PASSWORD_VIEW_ONLY };

struct CSetupOptionsServices {
  // Empty: 0. Provided by: the dialog bases and settings pages.
  std::unique_ptr<CSetupPage> (*MakePage)(CVTXpart_program* program, SetupPageKind kind) = nullptr;
  // The settings-password prompt with its view-only button.
  // Empty: PASSWORD_VIEW_ONLY. Provided by: the dialog bases and settings pages.
  PasswordOutcome (*AskPassword)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the edit window.
  void (*RebuildEditWindow)(CVTXpart_program* program) = nullptr;
};
CSetupOptionsServices& SetupOptionsServices();

class CSetupOpt {
 public:
  CSetupOpt(CVTXpart_program* program, int machineKind, int laserSensor);
  // false when the password prompt was cancelled: the sheet closes unchanged.
  bool OnInitDialog();
  // true when the sheet closes (a page that fails its check keeps it open).
  bool OnOK();
  // Stores the active page's options as the defaults.
  void OnApply(size_t activePage);
  bool Editable() const { return m_editable; }
  bool OkVisible() const { return m_editable; }
  void MarkRefresh() { m_refresh = true; }

  std::vector<SetupPageKind> m_kinds;
  std::vector<std::unique_ptr<CSetupPage>> m_pages;

 private:
  CSetupPage* Page(SetupPageKind kind) const;
  void RefreshIfMarked();

  CVTXpart_program* m_program;  // not owned
  bool m_editable = true;
  bool m_refresh = false;
};

extern int global_password_protection;
