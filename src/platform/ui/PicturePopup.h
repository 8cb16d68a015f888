#pragma once
// A borderless window that shows a picture in the middle of the screen (the splash
// picture during start-up). One at a time.
#include "platform/afx/CString.h"

// False when the picture file cannot be read.
bool ShowPicturePopup(const CString& file);
void ClosePicturePopup();
bool IsPicturePopupVisible();
