#pragma once
// What the program's graphics facade needs of the graphics window and the CAD model,
// registered by the folders that build them. An empty entry means there is none.
class CVTXpart_program;
class CVTXcommand;

struct CGraphicsServices {
  // The main program's graphics frame exists, is visible, not minimised and not behind
  // another tab.
  int (*IsGraphicsFrameShowing)(CVTXpart_program* program) = nullptr;
  // The graphics window drops its mouse handling (then mouse mode 1 is set).
  void (*ResetMouseHandling)(CVTXpart_program* program) = nullptr;
  // Regeneration of the graphics view: 0 display state, 3 every command's elements,
  // -1 both and the view's further start-up work. Only called with a CAD window.
  void (*Regenerate)(CVTXpart_program* program, int mode) = nullptr;
  // Width of the part model's bounding box in program units (0 without a model).
  double (*ModelWidth)(CVTXpart_program* program) = nullptr;
  // The main frame refreshes its unit display after a change of program units; its
  // result is the result of SetProgramUnits.
  int (*RefreshUnitDisplay)(CVTXpart_program* program) = nullptr;

  // Vision: the machine is a vision machine; the active tip is a vision probe; the
  // current arm's camera record asks for the second size mark; its machine interface
  // has a top speed (third mark).
  int (*IsVisionMachine)(CVTXpart_program* program) = nullptr;
  int (*IsVisionProbe)(CVTXpart_program* program) = nullptr;
  int (*CameraRecordFlag)(CVTXpart_program* program) = nullptr;
  int (*HasTopSpeed)(CVTXpart_program* program) = nullptr;
  // The main program's current alignment command (null: none).
  CVTXcommand* (*CurrentAlignment)(CVTXpart_program* program) = nullptr;

  // ---- picking features in the graphics view for the command dialogs ----
  // The view keeps the order in which the operator picked elements.
  int (*HasOrderedSelection)(CVTXpart_program* program) = nullptr;
  // The selected element after `previous` (0 starts): in picking order when `ordered`,
  // else of one category; 0 after the last.
  long (*NextSelectedElement)(CVTXpart_program* program, int ordered, int category, long previous) = nullptr;
  // The view lists its ordered selection again after the dialog selected elements.
  void (*ListOrderedSelection)(CVTXpart_program* program) = nullptr;
};

// The process-wide table, filled at start-up.
CGraphicsServices& GraphicsServices();
