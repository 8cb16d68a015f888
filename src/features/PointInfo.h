#pragma once
#include "geometry/core/Point3.h"
#include "platform/afx/CObject.h"
#include "platform/afx/WinTypes.h"

class CArchive;
class CVTXpart_program;

// One reported point of a feature or dimension: its positions, deviation, tolerance
// colour and the layout of its label in the graphics view. The array that holds the
// record owns it. Positions and the vector are in part coordinates.
class CVTXPointInfo : public CObject {
 public:
  explicit CVTXPointInfo(CVTXpart_program* owner = nullptr);
  ~CVTXPointInfo() override;
  CVTXPointInfo(const CVTXPointInfo&) = delete;
  CVTXPointInfo& operator=(const CVTXPointInfo&) = delete;

  // Copies positions, colour, flags and item order; not the measured values, the
  // deviation or anything of the drawn label.
  void CopyFrom(const CVTXPointInfo& other);

  DWORD GetLabelElement() const { return m_labelElement; }
  void SetLabelElement(DWORD e) { m_labelElement = e; }
  DWORD GetSavedLabelElement() const { return m_savedLabelElement; }
  void SetSavedLabelElement(DWORD e) { m_savedLabelElement = e; }
  // Text boxes 0 to 3; other indexes are ignored on set and give zero on get.
  void SetTextPoint(int n, const CPoint3& p);
  CPoint3 GetTextPoint(int n) const;
  int GetTextPointsValid() const { return m_textPointsValid; }
  void SetTextPointsValid(int v) { m_textPointsValid = v; }
  void SetTextHidden(int n, int hidden);
  int GetTextHidden(int n) const;

  // File form; the schema of the program being read decides which later fields exist.
  void Serialize(CArchive& ar) override;

  CVTXpart_program* m_owner;
  CPoint3 m_firstPosition;     // kept for the owner
  CPoint3 m_nominalPosition;   // label anchor
  CPoint3 m_measuredVector;    // I, J, K
  CPoint3 m_measuredPosition;  // X, Y, Z
  double m_deviation = 0.0;
  DWORD m_colour = 0;
  // Per label line: 1 point number, 2 measured position, 3 measured vector,
  // 4 deviation, 0 nothing.
  short m_order[4] = {1, 2, 3, 4};
  int m_showType = 1;
  int m_showId = 1;
  int m_spareA = 0;
  int m_visible = 0;  // also the outcome of the last label filter
  int m_spareB = 1;
  int m_showLabels = 1;  // a heading before each item
  int m_showCode = 0;    // the tolerance graph

 private:
  DWORD m_labelElement = 0;  // graphics element while drawn; never stored in files
  DWORD m_savedLabelElement = 0;
  CPoint3 m_textPoints[4];
  int m_textPointsValid = 0;
  int m_textHidden[4] = {0, 0, 0, 0};
};
