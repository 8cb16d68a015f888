#pragma once
// The setup options sheet's window: the pages of CSetupOpt as tabs, the Apply button
// relabelled to store the active page's options as defaults, and OK and Apply hidden
// when the settings password allows viewing only. A page made by the registered
// factory shows its own controls when it is also a CPropertyPage; any other page is an
// empty tab so that tab positions keep matching the page order.
#include <memory>
#include <vector>

#include "core/settings/SetupOptions.h"
#include "platform/ui/CPropertyPage.h"
#include "platform/ui/CPropertySheet.h"

class CSetupOptSheet : public CPropertySheet {
 public:
  // Machine kind and laser sensor come from the configuration.
  CSetupOptSheet(CVTXpart_program* program, UINT titleId, int machineKind, int laserSensor, UINT startPage = 0);
  CSetupOptSheet(CVTXpart_program* program, const CString& title, int machineKind, int laserSensor,
                 UINT startPage = 0);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnApplyNow() override;

  CSetupOpt& Logic() { return m_logic; }

 private:
  void AddPages();

  CSetupOpt m_logic;
  std::vector<std::unique_ptr<CPropertyPage>> m_emptyPages;  // tabs of pages without a window
};
