#pragma once
// Dimensions that a new feature receives at once, as the program's automatic-dimension
// options ask: one location-type dimension and one form dimension chosen by the shape,
// each optionally followed by a DIMENSION INFO box.
class CVTXcommand;
class CVTXpart_program;

// option_flags3 bits read here.
enum : unsigned {
  AUTODIM_LOCATION = 0x8,
  AUTODIM_FORM = 0x20,
  AUTODIM_GRAPHICAL_ANALYSIS = 0x40,
  AUTODIM_TEXTUAL_ANALYSIS = 0x80,
  AUTODIM_DIAMETER_ZONE = 0x400,
  AUTODIM_POSITION = 0x800,
  AUTODIM_DIMENSION_INFO = 0x20000,
};

// Feature control frame characteristics.
enum : int {
  FCF_FLATNESS = 26155,
  FCF_SURFACE_PROFILE = 26160,
  FCF_CIRCULARITY = 26162,
  FCF_STRAIGHTNESS = 26164,
  FCF_CYLINDRICITY = 26166,
  FCF_POSITION = 26167,
};

// What stage 1 creates.
enum AutoLocationKind {
  AUTO_PROFILE_FRAME = 1,   // a surface-profile frame for a scan
  AUTO_POSITION_FRAME = 2,
  AUTO_TRUE_POSITION = 3,   // legacy TRUE POSITION block
  AUTO_LEGACY_PROFILE = 4,  // legacy profile for a scan
  AUTO_PREVIEWED = 5,       // a copy of the preview window's dimension
  AUTO_LOCATION = 6,
};
AutoLocationKind AutoLocationRule(int kind, int type, bool legacy, bool position, bool previewed);
// The form frame characteristic for a feature kind; 0 for none.
int AutoFormCharacteristic(int kind);

// Always 0. `cursor` names the new feature on entry and the last inserted command on
// return; insertAfter places the dimensions right behind the feature, else at the
// program's insertion point.
int auto_dimension_feature(CVTXpart_program* program, CVTXcommand** cursor, int create, int insertAfter);

// The dimension commands come from the dimension folders; each creator answers null
// when it cannot make the command.
struct CAutoDimensionServices {
  // Empty: 0. Provided by: the dimensions.
  unsigned (*OptionFlags3)(CVTXpart_program* program) = nullptr;
  // Empty: null. Provided by: the dimensions.
  CVTXcommand* (*CreateLocation)(CVTXpart_program* program, CVTXcommand* feature) = nullptr;
  // Empty: null. Provided by: the dimensions.
  CVTXcommand* (*CreateTruePosition)(CVTXpart_program* program, CVTXcommand* feature) = nullptr;
  // Legacy form dimensions by characteristic (the frame codes name them).
  // Empty: null. Provided by: the dimensions.
  CVTXcommand* (*CreateLegacyForm)(CVTXpart_program* program, CVTXcommand* feature, int characteristic) = nullptr;
  // A feature control frame set up as a position or a form frame.
  // Empty: null. Provided by: the dimensions.
  CVTXcommand* (*CreateFrame)(CVTXpart_program* program, CVTXcommand* feature, int characteristic, unsigned options) =
      nullptr;
  // A copy of the preview window's prepared dimension for the feature, or null.
  // Empty: null. Provided by: the dimensions.
  CVTXcommand* (*CopyPreviewedDimension)(CVTXpart_program* program, CVTXcommand* feature) = nullptr;
  // Empty: false. Provided by: the dimensions.
  bool (*HasPreviewedDimension)(CVTXpart_program* program, CVTXcommand* feature) = nullptr;
  // The preview window's changed format, handed over to the program; null when none.
  // Empty: null. Provided by: the dimensions.
  CVTXcommand* (*TakePendingFormat)(CVTXpart_program* program) = nullptr;
  // Empty: null. Provided by: the dimensions.
  CVTXcommand* (*CreateDimensionInfo)(CVTXpart_program* program, CVTXcommand* dimension) = nullptr;
};
CAutoDimensionServices& AutoDimensionServices();
