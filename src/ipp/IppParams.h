#pragma once
// Numeric parameters of the I++ object model as the protocol shows them: one value with
// its limits and default (Param), and the three parameter groups of a tool: moves
// (GoToPar), point measurement (PtMeasPar) and scanning (ScanPar). Values are in the
// units the client works in.

class Param {
 public:
  Param() = default;
  Param(double min, double act, double max, double def) : m_Min(min), m_Act(act), m_Max(max), m_Def(def) {}
  virtual ~Param() = default;

  double GetMin() const { return m_Min; }
  double GetAct() const { return m_Act; }
  double GetMax() const { return m_Max; }
  double GetDef() const { return m_Def; }
  int GetFlag() const { return m_flag; }
  void SetMin(double v) { m_Min = v; }
  void SetAct(double v) { m_Act = v; }
  void SetMax(double v) { m_Max = v; }
  void SetDef(double v) { m_Def = v; }
  void SetFlag(int v) { m_flag = v; }

 private:
  double m_Min = 0.0;
  double m_Act = 0.0;  // also the value of the bare property
  double m_Max = 0.0;
  double m_Def = 0.0;
  int m_flag = 1;
};

class GoToPars {
 public:
  GoToPars() = default;
  GoToPars(const Param& speed, const Param& accel) : m_Speed(speed), m_Accel(accel) {}
  virtual ~GoToPars() = default;
  Param& GetSpeed() { return m_Speed; }
  Param& GetAccel() { return m_Accel; }
  int SetSpeed(const Param& p) { m_Speed = p; return 1; }
  int SetAccel(const Param& p) { m_Accel = p; return 1; }

 private:
  Param m_Speed{2, 50, 100, 50};
  Param m_Accel{10, 100, 500, 100};
};

class PtMeasPars {
 public:
  virtual ~PtMeasPars() = default;
  Param& GetApproach() { return m_Approach; }
  Param& GetSearch() { return m_Search; }
  Param& GetRetract() { return m_Retract; }
  Param& GetSpeed() { return m_GoToPar.GetSpeed(); }
  Param& GetAccel() { return m_GoToPar.GetAccel(); }
  int SetApproach(const Param& p) { m_Approach = p; return 1; }
  int SetSearch(const Param& p) { m_Search = p; return 1; }
  int SetRetract(const Param& p) { m_Retract = p; return 1; }
  int SetSpeed(const Param& p) { return m_GoToPar.SetSpeed(p); }
  int SetAccel(const Param& p) { return m_GoToPar.SetAccel(p); }

 private:
  Param m_Approach{0.5, 5, 999, 5};
  Param m_Search{2, 10, 999, 10};
  Param m_Retract{0.1, 5, 999, 5};
  GoToPars m_GoToPar;  // supplies Speed and Accel
};

class ScanPars {
 public:
  virtual ~ScanPars() = default;
  Param& GetRetract() { return m_Retract; }
  Param& GetSpeed() { return m_GoToPar.GetSpeed(); }
  Param& GetAccel() { return m_GoToPar.GetAccel(); }
  int SetRetract(const Param& p) { m_Retract = p; return 1; }
  int SetSpeed(const Param& p) { return m_GoToPar.SetSpeed(p); }
  int SetAccel(const Param& p) { return m_GoToPar.SetAccel(p); }

 private:
  Param m_Retract{0, 5, 999, 5};
  GoToPars m_GoToPar{Param(1, 10, 50, 10), Param(1, 50, 100, 50)};
};
