#pragma once
// What the program's graphics facade needs of the graphics window and the CAD model,
// registered by the folders that build them. An empty entry means there is none.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"
#include "platform/gdi/Gdi.h"

class CVTXpart_program;
class CVTXcommand;
class CTransform;
class CPoint3;

// What the vision hardware layer tells of the camera image: the optical centre and
// the image size in pixels, and the size of one pixel in program units.
struct CCameraImageGeometry {
  int OpticalCentreX = 0;
  int OpticalCentreY = 0;
  int ImageWidth = 0;
  int ImageHeight = 0;
  double PixelSizeX = 0.0;
  double PixelSizeY = 0.0;
};

// One lamp of the vision illumination as read with a request code.
struct CLampValues {
  int Type = 0;         // 1 and 2 coloured lamps, 3 the level lamp
  int SectorCount = 0;  // sectors of a ring lamp
  int Red = 0, Green = 0, Blue = 0;
  int Level = 0;
  const void* SectorData = nullptr;  // not owned: the layer's sector record
};

struct CGraphicsServices {
  // The main program's graphics frame exists, is visible, not minimised and not behind
  // another tab.
  // Empty: 0. Provided by: the graphics view.
  int (*IsGraphicsFrameShowing)(CVTXpart_program* program) = nullptr;
  // The graphics window drops its mouse handling (then mouse mode 1 is set).
  // Empty: nothing is done. Provided by: the graphics view.
  void (*ResetMouseHandling)(CVTXpart_program* program) = nullptr;
  // Regeneration of the graphics view: 0 display state, 3 every command's elements,
  // -1 both and the view's further start-up work. Only called with a CAD window.
  // Empty: nothing is done. Provided by: the graphics view.
  void (*Regenerate)(CVTXpart_program* program, int mode) = nullptr;
  // Width of the part model's bounding box in program units (0 without a model).
  // Empty: 0. Provided by: the graphics view.
  double (*ModelWidth)(CVTXpart_program* program) = nullptr;
  // The main frame refreshes its unit display after a change of program units; its
  // result is the result of SetProgramUnits.
  // Empty: 0. Provided by: the main frame.
  int (*RefreshUnitDisplay)(CVTXpart_program* program) = nullptr;

  // Vision: the machine is a vision machine; the active tip is a vision probe; the
  // current arm's camera record asks for the second size mark; its machine interface
  // has a top speed (third mark).
  // Empty: 0. Provided by: the live image and vision.
  int (*IsVisionMachine)(CVTXpart_program* program) = nullptr;
  // Empty: 0. Provided by: the probe data.
  int (*IsVisionProbe)(CVTXpart_program* program) = nullptr;
  // Empty: 0. Provided by: the live image and vision.
  int (*CameraRecordFlag)(CVTXpart_program* program) = nullptr;
  // Empty: 0. Provided by: the graphics view.
  int (*HasTopSpeed)(CVTXpart_program* program) = nullptr;
  // The main program's current alignment command (null: none).
  // The main program's default alignment transform (part to machine); 0 when none.
  // Empty: 0. Provided by: the alignments.
  int (*DefaultAlignmentTransform)(CVTXpart_program* program, CTransform& out) = nullptr;

  // ---- vision hardware layer and live image view ----
  // The camera image's geometry; 0 without a hardware layer.
  // Empty: 0. Provided by: the live image and vision.
  int (*CameraImage)(CVTXpart_program* program, CCameraImageGeometry& out) = nullptr;
  // Unit X and Y directions of the current arm's camera image, turned with the rotary
  // table; 0 leaves (1, 0, 0) and (0, 1, 0).
  // Empty: 0. Provided by: the live image and vision.
  int (*CameraImageAxes)(CVTXpart_program* program, CPoint3& x, CPoint3& y) = nullptr;
  // The program has a live image view; its state (bit 1: a simulated image).
  // Empty: 0. Provided by: the live image and vision.
  int (*HasLiveImageView)(CVTXpart_program* program) = nullptr;
  // Empty: 0. Provided by: the live image and vision.
  int (*LiveImageState)(CVTXpart_program* program) = nullptr;
  // The live image view moves to the camera position (part coordinates) and refreshes.
  // Empty: nothing is done. Provided by: the live image and vision.
  void (*MoveLiveImageView)(CVTXpart_program* program, const CPoint3& position) = nullptr;
  // The live view's image size in pixels; 0 without a live view.
  // Empty: 0. Provided by: the live image and vision.
  int (*LiveImageSize)(CVTXpart_program* program, int& width, int& height) = nullptr;
  // The live view copies the bitmap (still the caller's) into its drawing surface.
  // Empty: nothing is done. Provided by: the live image and vision.
  void (*ShowSimulatedImage)(CVTXpart_program* program, HBITMAP image) = nullptr;
  // The magnification that gives pixels of the size (program units); 0 without the
  // machine's image-magnification object.
  // Empty: 0. Provided by: the live image and vision.
  int (*MagnificationForPixelSize)(CVTXpart_program* program, double pixelSize, double& magnification) = nullptr;
  // A magnification as the size of one pixel in program units.
  // Empty: 0. Provided by: the live image and vision.
  double (*MagnificationToProgramUnits)(CVTXpart_program* program, double magnification) = nullptr;
  // Empty: nothing is done. Provided by: the live image and vision.
  void (*SetLiveViewMagnification)(CVTXpart_program* program, double magnification) = nullptr;
  // The camera is a colour camera.
  // Empty: 0. Provided by: the live image and vision.
  int (*IsColorCamera)(CVTXpart_program* program) = nullptr;
  // Lamps: how many are installed, and the values of one read with a request code
  // (0 when there is no such lamp).
  // Empty: 0. Provided by: the live image and vision.
  int (*InstalledLampCount)(CVTXpart_program* program) = nullptr;
  // Empty: 0. Provided by: the live image and vision.
  int (*LampValues)(CVTXpart_program* program, int lamp, int request, CLampValues& out) = nullptr;
  // The probe toolbox: the answer of its active page's query (-1 without a toolbox),
  // and a page marked for refresh (its refresh with flags is UiRefreshServices').
  // Empty: 0. Provided by: the probe toolbox.
  int (*ProbeToolboxPageQuery)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the probe toolbox.
  void (*MarkToolboxPageForRefresh)(CVTXpart_program* program, int page) = nullptr;
  // Machine position of an arm's machine interface (machine coordinates); 0 without one.
  // Empty: 0. Provided by: the graphics view.
  int (*MachinePosition)(CVTXpart_program* program, int arm, CPoint3& out) = nullptr;
  // The main program's machine transform (machine axes in the graphics); 0 when none.
  // Empty: 0. Provided by: the graphics view.
  int (*MachineTransform)(CVTXpart_program* program, CTransform& out) = nullptr;
  // A, B and C of the active tip's motorised head in degrees; 0 without a tip.
  // Empty: 0. Provided by: the probe data.
  int (*ActiveHeadAngles)(CVTXpart_program* program, double angles[3]) = nullptr;
  // The main program has a dialog open while the program's frame shows its live view.
  // Empty: 0. Provided by: the live image and vision.
  int (*LiveViewDialogOpen)(CVTXpart_program* program) = nullptr;
  // The main program's active execute list runs its view timer (the field of view is
  // then left alone).
  // Empty: 0. Provided by: the graphics view.
  int (*ViewTimerRunning)(CVTXpart_program* program) = nullptr;
  // The active settings' image transform (part to live image); 0 when there is none.
  // Empty: 0. Provided by: the live image and vision.
  int (*ImageTransform)(CVTXpart_program* program, CTransform& out) = nullptr;
  // Radius of the current execute list's active tip (0 without one), for the arrows of
  // markers.
  // Empty: 0. Provided by: the probe data.
  double (*ActiveTipRadius)(CVTXpart_program* program) = nullptr;
  // The probe offset a display list of the graphics view draws its probe with, added
  // to the tip radius in a marker's arrow.
  // Empty: 0. Provided by: the graphics view.
  double (*ListProbeOffset)(CVTXpart_program* program, int list) = nullptr;
  // Any arm's machine interface is busy moving; the current machine gives the
  // graphics no access (asked only while the main program's machine state is set).
  // Empty: 0. Provided by: the graphics view.
  int (*AnyArmMoving)(CVTXpart_program* program) = nullptr;
  // Empty: 0. Provided by: the graphics view.
  int (*NoGraphicsAccess)(CVTXpart_program* program) = nullptr;
  // The live image view of a program starts and stops its timing.
  // Empty: nothing is done. Provided by: the live image and vision.
  void (*StartLiveViewTiming)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the live image and vision.
  void (*StopLiveViewTiming)(CVTXpart_program* program) = nullptr;

  // ---- labels ----
  // The deviation of a feature's item (size 6, second size 14, angle 93 and 15); 0
  // when the feature has no such item.
  // Empty: 0. Provided by: the graphics view.
  int (*FeatureItemDeviation)(CVTXcommand* feature, int item, double& out) = nullptr;
  // The main frame shows a deviation in its status pane.
  // Empty: nothing is done. Provided by: the main frame.
  void (*ShowDeviationInStatusPane)(CVTXpart_program* program, double value) = nullptr;
  // The program's preview window shows the feature (only asked with a preview window
  // and a feature that has a predecessor).
  // Empty: nothing is done. Provided by: the graphics view.
  void (*PreviewFeature)(CVTXpart_program* program, CVTXcommand* feature) = nullptr;

  // ---- probe drawings ----
  // The main program's active settings have an active probe.
  // Empty: 0. Provided by: the probe data.
  int (*HasActiveProbe)(CVTXpart_program* program) = nullptr;
  // The settings forbid rebuilding the probe's drawing now.
  // Empty: 0. Provided by: the graphics view.
  int (*ProbeRebuildForbidden)(CVTXpart_program* program) = nullptr;
  // The active probe rebuilds its drawing from its components.
  // Empty: nothing is done. Provided by: the graphics view.
  void (*RebuildActiveProbeDrawing)(CVTXpart_program* program) = nullptr;
  // The option of an arm's display object that lets its probe lists be refreshed.
  // Empty: 0. Provided by: the graphics view.
  int (*ArmObjectOption)(CVTXpart_program* program, int arm) = nullptr;
  // Probe mode: when the active tip's A, B and C differ from the head's joints by 0.1
  // degree or more, the joints are set from the tip and the head's transform recomputed.
  // Empty: nothing is done. Provided by: the graphics view.
  void (*AlignHeadJointsWithTip)(CVTXpart_program* program) = nullptr;
  // Transforms of a probe list's drawing: the probe component held by a collection
  // (0 when it holds none), the machine's probe head (0 when no head is active), the
  // rotary table of the active settings (0 without one) and machine to part.
  // Empty: 0. Provided by: the graphics view.
  int (*ProbeComponentTransform)(CVTXpart_program* program, long collection, CTransform& out) = nullptr;
  // Empty: 0. Provided by: the graphics view.
  int (*ProbeHeadTransform)(CVTXpart_program* program, CTransform& out) = nullptr;
  // The rotary-table transform of arm 1's machine (the active machine without one)
  // while the table carries the part; 0 when it does not.
  // Empty: 0. Provided by: the external devices.
  int (*RotaryTableTransform)(CVTXpart_program* program, CTransform& out) = nullptr;
  // Empty: 0. Provided by: the graphics view.
  int (*MachineToPartTransform)(CVTXpart_program* program, CTransform& out) = nullptr;
  // Screen rectangles of the main frame and of the program's frame window; 0 without.
  // Empty: 0. Provided by: the live image and vision.
  int (*LiveViewFrameRects)(CVTXpart_program* program, RECT& mainFrame, RECT& programFrame) = nullptr;
  // The display of the application's main window: its width in millimetres and its
  // horizontal resolution in pixels; 0 without a display.
  // Empty: 0. Provided by: the graphics view.
  int (*DisplayWidth)(double& widthMm, int& widthPixels) = nullptr;

  // ---- CAD model ----
  // The handle of the next CAD object of the name after `previous` (0: the first);
  // 0 when there is none or no CAD model.
  // Empty: null. Provided by: the CAD model.
  void* (*CadObjectHandle)(CVTXpart_program* program, const CString& name, void* previous) = nullptr;
  // A collection holds nothing to draw; it builds its surfaces and draws itself into
  // the program's display data (the drawing callback finds the program through
  // CVTXpart_program::CadDrawTarget).
  // Empty: 0. Provided by: the CAD model.
  int (*CadCollectionIsEmpty)(CVTXpart_program* program, WORD collection) = nullptr;
  // Empty: nothing is done. Provided by: the graphics view.
  void (*DrawCadCollection)(CVTXpart_program* program, WORD collection) = nullptr;
  // Units of a collection (0 inch, 1 millimetre) and the size of its bounding box.
  // Empty: 0. Provided by: the CAD model.
  int (*CadCollectionUnits)(CVTXpart_program* program, WORD collection) = nullptr;
  // Empty: 0. Provided by: the CAD model.
  double (*CadCollectionSize)(CVTXpart_program* program, WORD collection) = nullptr;
  // A new collection gets its units, is enabled with the option and, for probe
  // drawings, gets the tessellation factor (0 for other collections).
  // Empty: nothing is done. Provided by: the CAD model.
  void (*ConfigureCadCollection)(CVTXpart_program* program, WORD collection, int units, int option,
                                 double tessellation) = nullptr;

  // Picture capture from the camera: the program's live image view (when it has one)
  // empties the clipboard and puts its current image there as a bitmap.
  // Empty: nothing is done. Provided by: the live image and vision.
  void (*CopyLiveImageToClipboard)(CVTXpart_program* program) = nullptr;

  // ---- picking features in the graphics view for the command dialogs ----
  // The view lists its ordered selection again after a dialog selected elements.
  // Empty: nothing is done. Provided by: the graphics view.
  void (*ListOrderedSelection)(CVTXpart_program* program) = nullptr;
};

// The process-wide table, filled at start-up.
CGraphicsServices& GraphicsServices();
