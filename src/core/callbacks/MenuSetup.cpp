#include "core/callbacks/MenuSetup.h"

#include "core/settings/ResourceEnum.h"

std::vector<UINT> MenuCommandsToRemove(const CResourceEnum& table, const CMenuMachineFacts& f) {
  std::vector<UINT> out;
  for (const auto& [id, word] : table.Table()) {
    if ((word & (CMD_NEVER_B | CMD_NEVER_A)) || ((word & CMD_NEEDS_VISION) && !f.vision) ||
        ((word & CMD_NOT_ON_MANUAL) && f.manualOrLimited) || ((word & CMD_NEEDS_PORTABLE) && !f.portable) ||
        ((word & CMD_NEEDS_TRACKER) && f.trackerKind == 0))
      out.push_back(id);
  }
  if (f.trackerKind == 180) {
    for (UINT id = 61328; id <= 61333; ++id) out.push_back(id);
    for (UINT id : {61366u, 61367u, 61368u, 61374u, 61375u}) out.push_back(id);
  }
  if (!f.programFlag8533 && !f.visionModelOk) out.push_back(8533);
  if (f.trackerKind != 198) out.push_back(61314);
  if (!f.secondInterface) {
    out.push_back(5510);
    out.push_back(5511);
  }
  if (!f.optionBit2) out.push_back(8559);
  for (UINT id : {26019u, 24075u, 24082u, 31052u}) out.push_back(id);
  for (UINT id : f.uninstalledLanguages) out.push_back(id);
  return out;
}

CString MenuFileName(int language) {
  switch (language) {
    case 8628: return L"\\menu_eng.dat";
    case 8629: return L"\\menu_frn.dat";
    case 8630: return L"\\menu_grm.dat";
    case 8631: return L"\\menu_ita.dat";
    case 8632: return L"\\menu_spn.dat";
    case 8633: return L"\\menu_prt.dat";
    case 8870: return L"\\menu_dch.dat";
    case 8885: return L"\\menu_cze.dat";
    case 8886: return L"\\menu_pol.dat";
    case 22895: return L"\\menu_jpn.dat";
    case 22896: return L"\\menu_chn.dat";
    case 23141: return L"\\menu_kor.dat";
    case 23142: return L"\\menu_rus.dat";
    case 23220: return L"\\menu_swe.dat";
    case 23221: return L"\\menu_twn.dat";
  }
  return CString();
}
