// The class factories of the creatable automation classes, built with the program's
// globals. Each names its class: the factory finds the class in the run-time class
// list when a client first asks for an object, so a wrapper class becomes creatable
// as soon as its file declares it creatable by name (IMPLEMENT_DYNCREATE). The
// application registers all factories when it starts.
#include "automation/AutomationClassIds.h"
#include "platform/ole/COleObjectFactory.h"

namespace {

// FALSE: one running program serves every object that clients create.
COleObjectFactory g_applicationFactory(CLSID_VTXApplication, "CApplicationWrapper", FALSE, L"VTXAPP.Application");
COleObjectFactory g_controlPointFactory(CLSID_VTXControlPoint, "CControlPointWrapper", FALSE, L"VTXAPP.ControlPoint");
COleObjectFactory g_dimDataFactory(CLSID_VTXDimData, "CDimDataWrapper", FALSE, L"VTXAPP.DimData");
COleObjectFactory g_riruMatrixFactory(CLSID_VTXRiruMatrix, "CRiruMatrixWrapper", FALSE, L"VTXAPP.RiruMatrix");
COleObjectFactory g_featDataFactory(CLSID_VTXFeatData, "CFeatDataWrapper", FALSE, L"VTXAPP.FeatData");
COleObjectFactory g_pointDataFactory(CLSID_VTXPointData, "CPointWrapper", FALSE, L"VTXAPP.PointData");

}  // namespace
