#pragma once
// The feature-type entry of a constructed feature's command text: a toggle naming the
// feature kind and one naming the construction type within the kind. Each writer is
// called by the create_text of the constructions of its kind with the text mode it
// received (4 command text, 1 RIRU text; other modes write nothing).
class CVTXcommand;

void WriteCircleTypeToggle(CVTXcommand* command, int mode);
void WriteConeTypeToggle(CVTXcommand* command, int mode);
void WriteCylinderTypeToggle(CVTXcommand* command, int mode);
void WriteEllipseTypeToggle(CVTXcommand* command, int mode);
void WriteLineTypeToggle(CVTXcommand* command, int mode);
void WritePlaneTypeToggle(CVTXcommand* command, int mode);
void WritePointTypeToggle(CVTXcommand* command, int mode);
void WriteSphereTypeToggle(CVTXcommand* command, int mode);

// Field numbers of the two toggles (data type STATIC_TOGGLE).
constexpr long FEATURE_KIND_TOGGLE = 1;
constexpr long CONSTRUCTION_TYPE_TOGGLE = 2;
