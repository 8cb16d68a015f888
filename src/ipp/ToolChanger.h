#pragma once
// The I++ server's set of well-known tools. Not the machine's probe rack.
#include <memory>

#include "ipp/Tool.h"

class ToolChanger {
 public:
  // Creates, in this order: "Tool" (the mounted tool), "FoundTool", "BaseTool",
  // "RefTool", "NoTool" and "UnDefTool".
  ToolChanger();
  virtual ~ToolChanger() = default;
  ToolChanger(const ToolChanger&) = delete;
  ToolChanger& operator=(const ToolChanger&) = delete;

  static constexpr int TOOLS = 6;
  enum { TOOL, FOUND_TOOL, BASE_TOOL, REF_TOOL, NO_TOOL, UNDEF_TOOL };

  Tool* GetTool() const { return m_first[TOOL]; }
  Tool* GetFoundTool() const { return m_first[FOUND_TOOL]; }
  Tool* GetBaseTool() const { return m_first[BASE_TOOL]; }
  Tool* GetRefTool() const { return m_first[REF_TOOL]; }
  Tool* GetNoTool() const { return m_first[NO_TOOL]; }
  Tool* GetUnDefTool() const { return m_first[UNDEF_TOOL]; }
  // The same tools through the second group of references.
  Tool* GetSecond(int index) const { return index >= 0 && index < TOOLS ? m_second[index] : nullptr; }

  // The parameter groups of "Tool", or of "BaseTool" when "Tool" has none.
  GoToPars* GetGoToPar() const;
  PtMeasPars* GetPtMeasPar() const;
  ScanPars* GetScanPar() const;

 private:
  std::unique_ptr<Tool> m_tools[TOOLS];  // owned
  Tool* m_first[TOOLS] = {};
  Tool* m_second[TOOLS] = {};
};
