#pragma once
// The part of a machine object that the mapping of points between machine and part
// coordinates reads and caches: the rotary tables, the leapfrog and slave-arm
// transforms and the temperature-compensation block. The machine interface object
// derives from it and overrides the operations that need its driver (wrist, volumetric
// compensation, axis order), so that the mapping never needs the machine folder.
//
// Lengths of calibration data are in millimetres; the working table transform keeps
// its origin in program units.
#include <vector>

#include "geometry/core/Point3.h"
#include "geometry/core/Transform.h"
#include "platform/afx/WinTypes.h"

class CVTXpart_program;
class CVTXtip_data;

// One rotary table's calibration.
struct CRotaryTableData {
  CTransform Calibration;            // the table frame at angle 0, origin in mm
  int AxisCode = 2;                  // 0, 1, 2 the positive X, Y, Z axes; 3, 4, 5 the negative ones
  int Direction = 0;                 // 0 or 1
  std::vector<CTransform> Index;     // one per increment step from 0 degrees, origins in mm
  double Increment = 1.0;            // degrees
};

// Temperature compensation of one axis or of the part: all temperatures in one unit,
// lengths in millimetres. The sensor list holds up to 32 sensor numbers (0 to 31)
// ended by the first negative entry.
struct CTempCompData {
  CPoint3 Origin;  // for an axis only its own coordinate counts
  double Coefficient = 0.0;  // per degree
  double Reference = 20.0;
  double Upper = 0.0;
  double Lower = 0.0;
  int Sensors[32];
  CTempCompData() {
    for (int& s : Sensors) s = -1;
  }
};

class CMachineMappingState {
 public:
  virtual ~CMachineMappingState() = default;

  // The part program the machine works for (may be null).
  virtual CVTXpart_program* GetMappingProgram() { return MappingProgram; }
  // The wrist type the driver reports, 0 for none.
  virtual int GetWristType() { return 0; }
  // Whether the machine has wrist calibration data, and the wrist tip for angles.
  virtual bool HasWristData() { return false; }
  virtual void CalcWristTip(const double* angles, CVTXtip_data* tip) {}
  // The machine's current wrist angles (three doubles), or null.
  virtual const double* CurrentWristAngles() { return nullptr; }
  // Volumetric compensation of a CNC machine: loaded, and applied or removed on a
  // point in millimetres (tip vector by value).
  virtual bool VolcompLoaded() { return false; }
  virtual void CompensateFromCMM(CPoint3 tipVector, const CPoint3& in, CPoint3& out) { out = in; }
  virtual void CompensateToCMM(CPoint3 tipVector, const CPoint3& in, CPoint3& out) { out = in; }
  // Reorders a point into the controller's axis order (direction 0) and back (1).
  virtual void MapPointAxes(CPoint3& p, int direction) {}

  // ---- what the driver's messages and keys need ----
  virtual int GetArmNumber() { return ArmNumber; }
  // Sends one text line to the peer program instance of a multiple-arm link.
  virtual void SendArmRelayLine(LPCWSTR line) {}
  // The bound driver's manual state (non-zero in manual), or -1 without a driver.
  virtual int DriverInManual() { return -1; }
  // The machine's window, which takes the completion of a manual hit.
  virtual HWND GetMachineWindow() { return nullptr; }

  CVTXpart_program* MappingProgram = nullptr;  // not owned

  // ---- rotary tables (read on the arm-1 machine) ----
  int RotabMode = 0;       // 0 none; bit 8 the second table; bits 0x100, 0x200 suppress the mapping
  int RotabIsIndex = 0;
  int RotabIsManual = 0;   // bit 2: a stand-alone manual index table
  int ExternalTable = 0;   // an external table reports its own angle
  double CurrentTableAngle = 0.0;  // degrees
  double ReportedAngleKey = -1.0;  // the angle the working transform was last built for
  CRotaryTableData Table[2];
  CTransform WorkingTransform;     // origin in program units
  int TableBuilds = 0;             // working transform rebuilds, for diagnostics

  // ---- frames of the machine model (read on the arm-1 machine) ----
  int AxisTransformOn = 0;  // the machine-axis transform applies
  CTransform AxisTransform;
  int HeadSwitches = 0;     // the probe head's transform applies
  CTransform HeadTransform;

  // ---- relocation and arms ----
  int LeapfrogActive = 0;
  int LeapfrogApplied = 0;
  CTransform Leapfrog;
  int CmmCalibratedAsSlave = 0;
  CTransform SlaveCalibration;  // origin in mm
  int RemoteSlave = 0;          // the slave side of a multiple-arm link
  int ArmConnectionType = 0;    // 0 for arm 1
  int MachineNumber = 0;
  int ArmNumber = 1;
  int m_InExecuteNowCount = 0;   // codes from the driver are dropped while non-zero
  int BelongsToProgramStart = 0; // the machine of the default program before any is open
  int ReadoutOption = 0;         // the readout keys switch the readouts
  int Readouts = 0;              // readouts shown

  // ---- temperature compensation ----
  CTempCompData TempAxis[3];
  CTempCompData TempPart;
  double TempReadings[32] = {};
};
