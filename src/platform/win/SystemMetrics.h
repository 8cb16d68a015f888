#pragma once

// Sizes of the window system's elements, in pixels, as the program was written to
// ask for them.

#define SM_CXBORDER 5  // width of a thin window border
#define SM_CYBORDER 6  // height of a thin window border

// The size asked for; 0 for an index this system does not describe.
int GetSystemMetrics(int nIndex);
