#include "platform/win/SystemMetrics.h"

int GetSystemMetrics(int nIndex) {
  switch (nIndex) {
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;  // windows here draw one-pixel borders
    default:
      return 0;
  }
}
