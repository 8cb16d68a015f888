#pragma once
// The accepted forms of a RIRU sensor definition: eleven words each, an empty word
// standing for a value (a number or a label) at that place.
#include "platform/afx/CString.h"

constexpr int RIRU_SENSOR_FORMS = 5;
constexpr int RIRU_SENSOR_WORDS = 11;
extern const CString global_RiruSensorForms[RIRU_SENSOR_FORMS][RIRU_SENSOR_WORDS];
