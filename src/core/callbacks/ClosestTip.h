#pragma once
// get_closest_tip: the tip of the active probe that points along a probing vector. On a
// motorised wrist it works out the wrist positions that point a tip along the vector,
// scores every candidate, prefers an existing calibrated tip when it is close enough
// and otherwise creates the tip at the best position; on a probe without joints it
// picks the tip whose fixed direction lies closest.
#include <vector>

#include "geometry/core/Transform.h"
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CVTXpart_program;
class CVTXtip_data;

// The active probe of the current modal settings as the search uses it; the probe
// folder implements it. Joints: 1 turns B, 2 turns A, 3 turns C (degrees).
class CTipSearchProbe {
 public:
  struct Joint {
    double step = 0, min = 0, max = 0;
  };
  struct Tip {
    int number = 0;
    double a = 0, b = 0, c = 0;
    bool calibrated = false;
    bool thirdAxis = false;        // tip type 0x1000
    CVTXtip_data* data = nullptr;  // owned by the probe
  };
  // One tip number's analytic wrist solution: kind 0 none, 1 one, 2 two, 999 one angle
  // free (that angle is 999 in the pair).
  struct WristSolution {
    int kind = 0;
    double a[2] = {}, b[2] = {};
  };
  virtual ~CTipSearchProbe() = default;
  virtual bool GetJoint(int which, Joint* joint) = 0;
  // The highest tip number of the component tree.
  virtual int NumberOfTips() = 0;
  virtual bool TipComponentExists(int number) = 0;
  // Sets joints B, A, C and rebuilds the component transforms.
  virtual void SetJoints(double b, double a, double c) = 0;
  // The tip component's placement in machine coordinates, at the present joints.
  virtual bool TipPlacement(int number, CTransform* placement) = 0;
  // The probe's tips in list order.
  virtual std::vector<Tip> Tips() = 0;
  // The first tip's type bits (the argument as get_tiptype takes it).
  virtual DWORD FirstTipType(int argument) = 0;
  virtual bool IsNCSensor() = 0;
  // The current arm's machine holds wrist data (loading the wrist maps when asked).
  virtual bool HasWristData(bool load) = 0;
  // Solves the wrist for the direction; the solver's result (above 1: no solution).
  virtual int SolveWrist(const double* direction, std::vector<WristSolution>* perTip) = 0;
  // Creates the tip at the angles when it does not exist (add_ph9).
  virtual void AddPh9(double a, double b, double c) = 0;
  virtual CVTXtip_data* SearchTip(const CString& name) = 0;
  // Makes a created tip part of the probe in use (the LOAD PROBE command again).
  virtual void Reload() = 0;
  virtual void SaveTips() = 0;
  virtual CString TipId(CVTXtip_data* tip, int display) = 0;
};

struct CClosestTipServices {
  // The active probe of the current modal settings; null without one.
  // Empty: null. Provided by: the probe data.
  CTipSearchProbe* (*ActiveProbe)(CVTXpart_program* program) = nullptr;
  // The program reads command text or imports a foreign program.
  // Empty: false. Provided by: the part program.
  bool (*ReadingOrImporting)(CVTXpart_program* program) = nullptr;
  // Carries a direction out of the current alignment into machine coordinates.
  // Empty: nothing is done. Provided by: the alignments.
  void (*AlignmentBack)(CVTXpart_program* program, double* vector) = nullptr;
  // The C angle of the program's active tip.
  // Empty: 0. Provided by: the probe data.
  double (*ActiveTipC)(CVTXpart_program* program) = nullptr;
  // The program's tip-angle tolerance in degrees (15 without one).
  // Empty: 15 degrees. Provided by: the dimensions.
  double (*TipAngleTolerance)(CVTXpart_program* program) = nullptr;
  // The tip list dialog of an interactive search: false when cancelled.
  // Empty: false. Provided by: the probe toolbox.
  bool (*ChooseTip)(CVTXpart_program* program, const std::vector<CTipSearchProbe::WristSolution>& solutions,
                    int* tipIndex, int* solution, double* a, double* b) = nullptr;
};
CClosestTipServices& ClosestTipServices();

// Tips made for wrist positions: "T%dA%sB%s", with a third axis "T%dA%sB%sC%s";
// angles with one decimal place, trailing zeros dropped, "-0" as "0".
CString TipName(int number, double a, double b, double c, bool thirdAxis);

CVTXtip_data* get_closest_tip(CVTXpart_program* program, CString& id, const double* vector, double rollDegrees,
                              int interactive, const double* xVector, int keepCalibrated, int absoluteRoll,
                              int trial);
