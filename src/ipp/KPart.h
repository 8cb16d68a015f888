#pragma once
// The I++ protocol's Part object: temperature and thermal expansion of the part and
// the client's approach, search and retract distances.

class KPart {
 public:
  KPart() { Init(); }
  virtual ~KPart() = default;

  // Gives every field its start value; every session start calls it.
  void Init() {
    TemperatureSet = 0;
    XpanCoefficient = 0.0;
    Temperature = 20.0;  // degrees Celsius until a client sets it
    Approach = 0.0;
    Search = 0.0;
    Retract = 0.0;
  }

  int TemperatureSet;
  double XpanCoefficient;
  double Temperature;
  double Approach;
  double Search;
  double Retract;
};
