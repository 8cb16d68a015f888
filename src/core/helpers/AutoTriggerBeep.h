#pragma once
// The beep that tells the operator how far the probe still is from where auto trigger
// takes the hit.
class CVTXpart_program;

// Hertz for a distance in program units: 100 up to below 2000 within three inches,
// then rising to 3000 at 42 inches and staying there. The sign of the distance does
// not count.
int CalcBeepFrequency(CVTXpart_program* program, double distance);
