#pragma once
// One tool of the I++ object model as the client sees it: its parameter groups, the tip
// it stands for, its names and its geometry. What each well-known tool stands for and
// how the names are filled in belongs to the tool verbs.
#include <memory>

#include "geometry/core/Point3.h"
#include "ipp/IppParams.h"
#include "platform/afx/CString.h"

class CVTXtip_data;

// One wrist angle of a tool, in degrees.
class Axis {
 public:
  explicit Axis(const CString& name) : m_name(name) {}
  virtual ~Axis() = default;
  const CString& GetName() const { return m_name; }
  double GetValue() const { return m_value; }
  int SetValue(double v) { m_value = v; return 1; }

 private:
  CString m_name;
  double m_value = 0.0;
};

class Tool {
 public:
  // flag1..flag3 are kept for the tool's owner; NoTool is made with 1, 0, 1, every
  // other tool with 1, 1, 1.
  Tool(const CString& name, int flag1, int flag2, int flag3);
  virtual ~Tool() = default;
  Tool(const Tool&) = delete;
  Tool& operator=(const Tool&) = delete;

  GoToPars* GetGoToPar() const { return m_GoToPar.get(); }
  PtMeasPars* GetPtMeasPar() const { return m_PtMeasPar.get(); }
  ScanPars* GetScanPar() const { return m_ScanPar.get(); }

  CVTXtip_data* TipData = nullptr;  // not owned; null until the tool verbs fill it
  Param Radius;                     // Act: the tip radius
  int TipType = 0;
  int Calibrated = 0;               // 1 when the tip carries calibration data
  CString CalibrationStamp;         // time and date separated by one blank
  CString BaseName;                 // the name given at construction
  CString Name;                     // the protocol name, set by the tool verbs
  CString UserName;
  int Flags[3] = {};
  Axis A{L"A"}, B{L"B"}, C{L"C"};
  Param OffsetX, OffsetY, OffsetZ;  // Act: tip centre offset from the probe mount
  Param ShankI, ShankJ, ShankK;     // Act: probe shank direction
  CPoint3 RotationPointOffset{0.0, 0.0, 0.0};

 private:
  std::unique_ptr<GoToPars> m_GoToPar;
  std::unique_ptr<PtMeasPars> m_PtMeasPar;
  std::unique_ptr<ScanPars> m_ScanPar;
};
