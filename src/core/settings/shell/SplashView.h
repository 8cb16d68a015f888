#pragma once
// The splash picture's window: bitmap 1350 of the resource library is the file
// "bitmap1350.png" in the resource folder.
void RegisterSplashView();
