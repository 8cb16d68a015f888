#pragma once
// Draws a feature shown as a point: its id label with leaders, the point (coloured by
// deviation when the program asks for it) and the deviation arrow. Answers non-zero;
// a failed graphics step raises the framework's user exception.
class CVTXcommand;

int DrawPointFeature(CVTXcommand* command, short drawArgument);

// The drawing record handed to the graphics display.
struct CGraphicsRecord {
  CVTXcommand* command;
  unsigned colour;
  unsigned drawArgument;
  short a = 3, b = 1;
  unsigned zero = 0;
  short c = 0, d = 0;
};
