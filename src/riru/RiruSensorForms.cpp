#include "riru/RiruSensorForms.h"

const CString global_RiruSensorForms[RIRU_SENSOR_FORMS][RIRU_SENSOR_WORDS] = {
    {L"PROBE", L"INDEX", L"CART", L"", L"", L"", L"", L"", L"", L"DIAM", L""},
    {L"PROBE", L"INDEX", L"POL", L"A", L"B", L"", L"", L"", L"", L"DIAM", L""},
    {L"PROBE", L"INDEX", L"VEC", L"", L"", L"", L"", L"", L"", L"", L"DIAM"},
    {L"PROBE", L"INDEX", L"S", L"VEC", L"", L"", L"", L"", L"DIAM", L"", L""},
    {L"PROBE", L"INDEX", L"S", L"CART", L"", L"", L"", L"DIAM", L"", L"", L""},
};
