#pragma once

// Voronoi diagram of planar sites by a sweep line with hashed beach line and event
// queue, keeping the largest empty circle whose centre lies inside a bound circle.
// One object serves one computation; every record comes from blocks the object
// tracks and frees at once.

#include <cstddef>
#include <vector>

// A site or a Voronoi vertex.
struct SweepPoint {
  double x = 0, y = 0;
  int number = 0;     // site: its index; vertex: creation number
  int refcnt = 0;
};

// A Voronoi edge a x + b y = c (a = 1 or b = 1) between two sites.
struct Bisector {
  double a = 0, b = 0, c = 0;
  SweepPoint* end[2] = {nullptr, nullptr};   // left and right end vertex
  SweepPoint* region[2] = {nullptr, nullptr};
  int number = 0;
};

struct HalfEdge {
  HalfEdge* left = nullptr;
  HalfEdge* right = nullptr;
  Bisector* edge = nullptr;   // null for the sentinels
  int refcnt = 0;             // references from the beach-line buckets
  int side = 0;               // 0 left, 1 right
  SweepPoint* vertex = nullptr;
  double ystar = 0;
  HalfEdge* pqnext = nullptr;
};

// Fixed-size records taken from tracked blocks of s records; given back to a free list.
class RecordPool {
 public:
  void init(size_t recordSize) {
    size_ = recordSize < sizeof(void*) ? sizeof(void*) : recordSize;
    free_ = nullptr;
  }
  void* take(class VoronoiSweep& owner);
  void give(void* record) {
    *static_cast<void**>(record) = free_;
    free_ = record;
  }

 private:
  size_t size_ = sizeof(void*);
  void* free_ = nullptr;
};

struct ClippedEdge {
  double x1, y1, x2, y2;
  int site1, site2;
  double midX, midY;
};

struct HullRecord {
  int first = -1, second = -1;
  bool onHull = false;
};

class VoronoiSweep {
 public:
  VoronoiSweep() = default;
  ~VoronoiSweep();
  VoronoiSweep(const VoronoiSweep&) = delete;
  VoronoiSweep& operator=(const VoronoiSweep&) = delete;

  // Block list with room for `room` entries (widened as needed).
  void create_block_list(int room);
  void free_tracked_blocks();
  // A zeroed block tracked for free_tracked_blocks; null after the out-of-memory message.
  void* tracked_alloc(size_t bytes);

  // Takes n sites already in sweep order (ascending y, then x) with the bounding box.
  void set_sites(int n, SweepPoint* sites, double xmin, double xmax, double ymin, double ymax);
  void alloc_output_lists();
  void free_output_lists();
  void init_vertex_pool();
  void set_bound_circle(double cx, double cy, double R);
  void voronoi_sweep();

  // Best vertex (centre of the largest empty circle inside the bound) or null.
  const SweepPoint* best_vertex() const { return best_; }
  double best_radius() const { return bestRadius_; }
  double best_x() const { return bestX_; }
  double best_y() const { return bestY_; }

  // General operations: load up to 1023 sites (null clip or all zero: automatic
  // rectangle), sweep for the vertices and then for the Delaunay triangles. 0, or -1
  // for n >= 1024. work holds n site records.
  int load_vsites(int n, double** points, double cxmin, double cymin, double cxmax, double cymax,
                  SweepPoint* work);
  void clip_line(const Bisector* e);
  static int leftof(double px, double py, double x1, double y1, double x2, double y2);

  const std::vector<double>& vertices() const { return vertexList_; }          // x, y pairs
  const std::vector<ClippedEdge>& edges() const { return edgeList_; }
  const std::vector<int>& triangles() const { return triangleList_; }          // input indexes, ccw triples
  const std::vector<HullRecord>& hull() const { return hull_; }
  size_t bytes_in_use() const { return bytes_; }
  int site_count() const { return n_; }

 private:
  friend class RecordPool;
  // Beach line.
  HalfEdge* he_create(Bisector* e, int side);
  void el_insert(HalfEdge* lb, HalfEdge* he);
  void el_delete(HalfEdge* he);
  HalfEdge* el_gethash(int b);
  HalfEdge* find_left_boundary(const SweepPoint* p);
  SweepPoint* left_region(HalfEdge* he);
  SweepPoint* right_region(HalfEdge* he);
  bool point_right_of(HalfEdge* he, const SweepPoint* p);
  // Geometry.
  Bisector* make_bisector(SweepPoint* s1, SweepPoint* s2);
  SweepPoint* intersect_bisectors(HalfEdge* h1, HalfEdge* h2);
  void set_edge_end(Bisector* e, int side, SweepPoint* v);
  void release(SweepPoint* v);
  // Event queue.
  int pq_bucket(HalfEdge* he);
  void queue_event(HalfEdge* he, SweepPoint* v, double offset);
  void unqueue_event(HalfEdge* he);
  void lowest_event(double* x, double* y);
  HalfEdge* pop_lowest_event();
  void note_vertex(SweepPoint* v, const SweepPoint* distanceSite);
  SweepPoint* next_site();
  void sweep_loaded();

  int n_ = 0;
  SweepPoint* sites_ = nullptr;
  int siteIndex_ = 0;
  double xmin_ = 0, xmax_ = 0, ymin_ = 0, ymax_ = 0, width_ = 0, height_ = 0;
  int s_ = 0;
  RecordPool vertexPool_, bisectorPool_, halfEdgePool_;
  std::vector<void*> blocks_;
  size_t bytes_ = 0;
  HalfEdge** elHash_ = nullptr;
  int elHashSize_ = 0;
  HalfEdge* leftEnd_ = nullptr;
  HalfEdge* rightEnd_ = nullptr;
  HalfEdge** pqHash_ = nullptr;
  int pqHashSize_ = 0, pqCount_ = 0, pqMin_ = 0;
  SweepPoint* bottom_ = nullptr;
  double cx_ = 0, cy_ = 0, R_ = 0;
  const SweepPoint* best_ = nullptr;
  double bestRadius_ = 0, bestX_ = 0, bestY_ = 0;
  int vertexCount_ = 0, edgeCount_ = 0;
  bool trianglePass_ = false;
  // General operations.
  double clipX0_ = 0, clipX1_ = 0, clipY0_ = 0, clipY1_ = 0;
  std::vector<double> vertexList_;
  std::vector<ClippedEdge> edgeList_;
  std::vector<int> triangleList_;
  std::vector<HullRecord> hull_;
  std::vector<int> inputIndex_;
  int listRoom_ = 0;
};

// Marker of a bisector removed from the beach line.
extern Bisector* const kDeletedBisector;
