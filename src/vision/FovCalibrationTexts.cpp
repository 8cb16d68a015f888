#include "vision/FovCalibrationTexts.h"

const CString global_ParfocalUnavailable(
    L"Parfocal/Parcentric calibration unavailable because selected lamp is not calibrated");
