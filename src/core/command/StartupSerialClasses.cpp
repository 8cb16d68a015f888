#include "core/command/StartupSerialClasses.h"

namespace {

const StartupSerialClass kClasses[] = {
    // auto-feature measurement parameters
    {"CFilterParameters", 0},
    {"CEdgeSelectParameters", 0},
    {"CSurfaceDescription", 0},
    {"CFocusParameters", 0},
    {"CEdgeDetectParameters", 0},
    {"CEdgeDescription", 0},
    {"CToleranceParameters", 0},
    // report objects
    {"CCadImageObject", 0},
    {"CadReportingObject", 0},
    {"CVTXZelosOb", 0},
    {"CommandTextObject", 0},
    // device-independent bitmap
    {"CDIB", 0},
    // nominal edge forms
    {"CEdgeFeatureNominalFormPolyLine", 0},
    {"CEdgeFeatureNominalFormEllipse", 0},
    {"CEdgeFeatureNominalFormPoint", 0},
    // embedded item of the Basic editor
    {"CEnableCntrItem", 0},
    // field-of-view calibration
    {"CBindingMagToFOVOffset", 0},
    {"CFOVCalibrationMap", 0},
    {"CFOVCalibration", 0},
    // the command model's array of fixed-size records
    {"CVTXGenArray", 0},
    // report window objects
    {"CZLOAnalWin", 0},
    {"CZLOCadWin", 0},
    {"CZLOCadWin37", 0},
    {"CZLODimColor", 0},
    {"CZLODimInfo", 0},
    {"CZLOFeatText", 0},
    {"CZLOHistogram", 0},
    {"CZLOLabelProxy", 0},
    {"CZLOLeaderLine", 0},
    {"CZLOPointInfo", 0},
    {"CZLOSliceCut", 0},
    {"CZLOTemplateAnalWin", 0},
    // report and form frames and views
    {"CVTXZelosFormFrameOb", 1},
    {"CVTXZelosFormViewOb", 0},
    {"CVTXZelosFrameOb", 0},
    {"CZelosGridOb", 0},
    {"CZelosLabelViewOb", 0},
    {"CZelosReportOb", 0},
    {"CVTXZelosServer", 0},
    {"CVTXZelosViewOb", 0},
    // illumination
    {"CIntensityToMachineBinding", 0},
    {"CIlluminationCalibrationMap", 0},
    {"CLampCalibration", 0},
    {"CIlluminationLampSet", 0},
    {"CIlluminationParameterSet", 0},
    // hosted control object in reports
    {"CVTXZelosOcx", 0},
    // polyline geometry
    {"CPolyLine", 0},
    // report queries, histograms and statistics charts
    {"CQueryDef", 1},
    {"CReportHistogram", 0},
    {"CReportQueryTraceItem", 1},
    {"SPCHChart", 0},
    // vision targets
    {"CTargetBase", 0},
    {"CTargetBlob", 0},
    {"CTargetBlobIP", 0},
    {"CTargetEdge", 0},
    {"CTargetEdgeCrossHair", 0},
    {"CTargetEdgeIP", 0},
    {"CTargetEdgePointCrossHair", 0},
    {"CTargetEdgePointIP", 0},
    {"CTargetGage", 0},
    {"CTargetOpticalComparitor", 0},
    {"CTargetSurface", 0},
    {"CTargetSurfaceCrossHair", 0},
    {"CTargetSurfaceIP", 0},
    // report texts and toggle items
    {"TextReportingObject", 0},
    {"CToggleIndexOrStringItem", 0},
};

}  // namespace

std::span<const StartupSerialClass> StartupSerialClasses() { return kClasses; }
