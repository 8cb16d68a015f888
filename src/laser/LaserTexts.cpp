#include "laser/LaserTexts.h"

const CString global_NameLetters(L"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const CString global_CloudOperatorListFormat(L"%-18s %d");
const CString global_CloudSourceListFormat(L"%-18s %d");

const CString global_PixelLocatorPrefixes[PIXEL_LOCATOR_KINDS] = {
    L"Default_", L"Circle_",     L"Plane_",     L"EdgePoint_", L"FlushAndGap_",   L"Line_",
    L"SquareSlot_", L"RoundSlot_", L"Sphere_", L"SurfacePoint_", L"",
};
