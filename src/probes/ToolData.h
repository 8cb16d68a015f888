#pragma once
// One calibration tool (sphere, ring, polyhedral artefact) of the installation. Tools
// form one global list in creation order; a tool links itself in when constructed and
// out when destroyed. Sizes and positions are kept in millimetres: the accessors take
// and give program units.
#include "geometry/core/Point3.h"
#include "platform/afx/CString.h"

class CArchive;
class CVTXpart_program;

// The schema of tool records: 3 for this build; while tool.dat is read it holds the
// schema of that file.
extern int global_TOOLSCHEMA;

class CVTXtool_data {
 public:
  static constexpr int kFaces = 17;
  static constexpr int kIdLength = 19;
  static constexpr int kChangedOffset = 10000;

  explicit CVTXtool_data(CVTXpart_program* program);
  ~CVTXtool_data();
  CVTXtool_data(const CVTXtool_data&) = delete;
  CVTXtool_data& operator=(const CVTXtool_data&) = delete;

  // Writes the record in the form of schema 3, or reads it by global_TOOLSCHEMA.
  void Serialize(CArchive& ar);

  const CString& get_id() const { return m_id; }
  void set_id(const CString& id) { m_id = id.Left(kIdLength); }
  // The type; a changed tool stores type - 10000 until it is relayed.
  int get_type() const { return m_type < 0 ? m_type + kChangedOffset : m_type; }
  bool IsChanged() const { return m_type < 0; }
  void set_type(int type);
  CPoint3 get_position() const;
  void set_position(const CPoint3& p);
  CPoint3 get_shank() const { return m_shank; }
  void set_shank(const CPoint3& v);
  CPoint3 get_search_override() const { return m_searchOverride; }
  void set_search_override(const CPoint3& v);
  double get_diameter() const;
  void set_diameter(double d);
  double get_width() const;
  void set_width(double w);
  // "TOOL,<id>,<type>,<position>,<shank>,<size>,<width>,<override>" and the faces;
  // building it clears the changed mark.
  CString GetRelayLine();

  CVTXtool_data* next = nullptr;  // the global list

 private:
  void MarkChanged();
  double ToMm(double v) const;
  double FromMm(double v) const;

  CVTXpart_program* m_program;  // not owned
  CString m_id;
  int m_type = 0;
  CPoint3 m_position;  // mm
  CPoint3 m_shank;
  double m_diameter = 0.0;  // mm
  double m_width = 0.0;     // mm
  CPoint3 m_faceCentre[kFaces];
  CPoint3 m_faceVector[kFaces];
  double m_faceDiameter[kFaces] = {};
  CPoint3 m_searchOverride;
  CPoint3 m_zOffset;
  double m_datumDepthStart = 0.0;
  double m_datumDepthEnd = 0.0;
  double m_focusOffset = 0.0;
  CPoint3 m_polyXVector;
};

// The head of the global tool list (owned: every tool is freed by DeleteAllTools).
extern CVTXtool_data* global_tool_start;
void DeleteAllTools();
