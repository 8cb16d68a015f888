#include "ipp/Tool.h"

Tool::Tool(const CString& name, int flag1, int flag2, int flag3)
    : BaseName(name),
      Name(name),
      m_GoToPar(std::make_unique<GoToPars>()),
      m_PtMeasPar(std::make_unique<PtMeasPars>()),
      m_ScanPar(std::make_unique<ScanPars>()) {
  Flags[0] = flag1;
  Flags[1] = flag2;
  Flags[2] = flag3;
  Name.Empty();  // the tool verbs give the protocol name
}
