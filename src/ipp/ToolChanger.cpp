#include "ipp/ToolChanger.h"

ToolChanger::ToolChanger() {
  static const wchar_t* const kNames[TOOLS] = {L"Tool", L"FoundTool", L"BaseTool", L"RefTool", L"NoTool", L"UnDefTool"};
  for (int i = 0; i < TOOLS; ++i) {
    m_tools[i] = std::make_unique<Tool>(kNames[i], 1, i == NO_TOOL ? 0 : 1, 1);
    m_first[i] = m_second[i] = m_tools[i].get();
  }
}

GoToPars* ToolChanger::GetGoToPar() const {
  GoToPars* p = GetTool() ? GetTool()->GetGoToPar() : nullptr;
  return p ? p : GetBaseTool()->GetGoToPar();
}

PtMeasPars* ToolChanger::GetPtMeasPar() const {
  PtMeasPars* p = GetTool() ? GetTool()->GetPtMeasPar() : nullptr;
  return p ? p : GetBaseTool()->GetPtMeasPar();
}

ScanPars* ToolChanger::GetScanPar() const {
  ScanPars* p = GetTool() ? GetTool()->GetScanPar() : nullptr;
  return p ? p : GetBaseTool()->GetScanPar();
}
