#pragma once
// A feature command whose hits and nominal values a test sets directly; it answers
// the fits' hit and value queries in the workplane frame as stored.
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "core/command/GenArray.h"
#include "core/command/command.h"

class FakeFeature : public CVTXcommand {
 public:
  FakeFeature(CVTXpart_program* p, int type, int shape) : CVTXcommand(p), m_type(type), m_shape(shape) {}
  int type() override { return m_type; }
  int feature() override { return m_shape; }
  unsigned int GetCommandSupportsProbeType() override { return probe_types; }
  void get_points(int item, int, int, CVTXcommand*, int* count, CVTXGenArray*& array, int) override {
    const std::vector<CPoint3>& src = item == 1 ? vectors : (item == 65 ? radii : (item == 12 ? centres : surface));
    *count = 0;
    if (src.empty()) return;
    // As a feature hands out its stored hits: the array sized once, the records copied in.
    array = new CVTXGenArray(static_cast<int>(3 * sizeof(double)), 16);
    if (!array->SetSize(static_cast<int>(src.size()))) {
      delete array;
      array = nullptr;
      return;
    }
    double* records = array->get_item(0);
    for (size_t i = 0; i < src.size(); ++i) std::memcpy(records + 3 * i, src[i].GetXYZ(), 3 * sizeof(double));
    *count = static_cast<int>(src.size());
  }
  void gp(int item, int kind, int, CVTXcommand*, CPoint3& out, int) override {
    auto it = values.find({item, kind});
    out = it == values.end() ? CPoint3() : it->second;
  }
  // Hits as ball centres and surface points (the same unless set apart), unit vectors
  // and one probe radius.
  void SetHits(const std::vector<CPoint3>& points, const std::vector<CPoint3>& hitVectors, double radius) {
    centres = surface = points;
    vectors = hitVectors;
    radii.assign(points.size(), CPoint3(radius, radius, radius));
  }

  std::vector<CPoint3> centres, surface, vectors, radii;
  std::map<std::pair<int, int>, CPoint3> values;  // (item, kind) -> value
  unsigned int probe_types = 0x07;

 private:
  int m_type;
  int m_shape;
};

// A hit command: its position (items 0 and 12), vector (1) and probe radius (65).
class FakeHit : public CVTXcommand {
 public:
  FakeHit(CVTXpart_program* p, CPoint3 position, CPoint3 vector, double radius)
      : CVTXcommand(p), m_position(position), m_vector(vector), m_radius(radius) {}
  int type() override { return 1; }
  int is_hit() override { return 1; }
  unsigned int GetCommandSupportsProbeType() override { return 0x07; }  // contact probes
  void gp(int item, int, int, CVTXcommand*, CPoint3& out, int) override {
    out = item == 1 ? m_vector : (item == 65 ? CPoint3(m_radius, m_radius, m_radius) : m_position);
  }
  // A fit that rewrites hit vectors stores the vector (1) and the position (12).
  void pp(int item, int, int, CVTXcommand*, double* v, int) override {
    ++writes;
    if (item == 1) m_vector = CPoint3(v);
    if (item == 12) m_position = CPoint3(v);
  }
  const CPoint3& vector() const { return m_vector; }
  const CPoint3& position() const { return m_position; }
  int writes = 0;

 private:
  CPoint3 m_position, m_vector;
  double m_radius;
};

// The end of a feature's hit block.
class FakeEndFeature : public CVTXcommand {
 public:
  explicit FakeEndFeature(CVTXpart_program* p) : CVTXcommand(p) {}
  int type() override { return 213; }
};
