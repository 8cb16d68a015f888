#include "geometry/numeric/voronoi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

Bisector g_deleted;

constexpr int kLeft = 0;
constexpr int kRight = 1;

bool sweepLess(const SweepPoint& a, const SweepPoint& b) { return a.y < b.y || (a.y == b.y && a.x < b.x); }

// Bucket index of a value in [lo, lo + extent) spread over size buckets; a zero or
// non-finite extent puts everything in bucket 0.
int bucketOf(double v, double lo, double extent, int size) {
  double f = (v - lo) / extent * size;
  if (!(f >= 0)) f = 0;   // also catches NaN from a zero extent
  if (f >= size) return size - 1;
  return static_cast<int>(f);
}

}  // namespace

Bisector* const kDeletedBisector = &g_deleted;

void* RecordPool::take(VoronoiSweep& owner) {
  if (!free_) {
    const int count = owner.s_ > 0 ? owner.s_ : 1;
    char* block = static_cast<char*>(owner.tracked_alloc(size_ * count));
    if (!block) return nullptr;
    for (int i = 0; i < count; ++i) give(block + i * size_);
  }
  void* record = free_;
  free_ = *static_cast<void**>(record);
  std::memset(record, 0, size_);
  return record;
}

VoronoiSweep::~VoronoiSweep() { free_tracked_blocks(); }

void VoronoiSweep::create_block_list(int room) { blocks_.reserve(room > 0 ? room : 1); }

void VoronoiSweep::free_tracked_blocks() {
  for (void* b : blocks_) std::free(b);
  blocks_.clear();
  bytes_ = 0;
}

void* VoronoiSweep::tracked_alloc(size_t bytes) {
  void* block = std::calloc(1, bytes);
  if (!block) {
    std::fprintf(stderr, "Out of memory processing site %d (%ld bytes in use).\n", siteIndex_,
                 static_cast<long>(bytes_));
    return nullptr;
  }
  if (blocks_.size() >= blocks_.capacity()) blocks_.reserve(blocks_.size() + 1);
  blocks_.push_back(block);
  bytes_ += bytes;
  return block;
}

void VoronoiSweep::set_sites(int n, SweepPoint* sites, double xmin, double xmax, double ymin, double ymax) {
  n_ = n;
  sites_ = sites;
  xmin_ = xmin;
  xmax_ = xmax;
  ymin_ = ymin;
  ymax_ = ymax;
}

void VoronoiSweep::alloc_output_lists() {
  listRoom_ = 3 * n_;
  vertexList_.clear();
  vertexList_.reserve(2 * static_cast<size_t>(listRoom_));
  edgeList_.clear();
  edgeList_.reserve(listRoom_);
  triangleList_.clear();
  triangleList_.reserve(3 * static_cast<size_t>(listRoom_));
  hull_.assign(listRoom_, HullRecord{});
  inputIndex_.assign(listRoom_, 0);
}

void VoronoiSweep::free_output_lists() {
  vertexList_ = {};
  edgeList_ = {};
  triangleList_ = {};
  hull_ = {};
  inputIndex_ = {};
}

void VoronoiSweep::init_vertex_pool() { vertexPool_.init(sizeof(SweepPoint)); }

void VoronoiSweep::set_bound_circle(double cx, double cy, double R) {
  cx_ = cx;
  cy_ = cy;
  R_ = R;
}

SweepPoint* VoronoiSweep::next_site() { return siteIndex_ < n_ ? &sites_[siteIndex_++] : nullptr; }

HalfEdge* VoronoiSweep::he_create(Bisector* e, int side) {
  auto* he = static_cast<HalfEdge*>(halfEdgePool_.take(*this));
  if (!he) return nullptr;
  he->edge = e;
  he->side = side;
  return he;
}

void VoronoiSweep::el_insert(HalfEdge* lb, HalfEdge* he) {
  he->left = lb;
  he->right = lb->right;
  lb->right->left = he;
  lb->right = he;
}

void VoronoiSweep::el_delete(HalfEdge* he) {
  he->left->right = he->right;
  he->right->left = he->left;
  he->edge = kDeletedBisector;
}

HalfEdge* VoronoiSweep::el_gethash(int b) {
  if (b < 0 || b >= elHashSize_) return nullptr;
  HalfEdge* he = elHash_[b];
  if (!he || he->edge != kDeletedBisector) return he;
  elHash_[b] = nullptr;
  --he->refcnt;
  return nullptr;
}

SweepPoint* VoronoiSweep::left_region(HalfEdge* he) {
  if (!he->edge) return bottom_;
  return he->side == kLeft ? he->edge->region[0] : he->edge->region[1];
}

SweepPoint* VoronoiSweep::right_region(HalfEdge* he) {
  if (!he->edge) return bottom_;
  return he->side == kLeft ? he->edge->region[1] : he->edge->region[0];
}

bool VoronoiSweep::point_right_of(HalfEdge* he, const SweepPoint* p) {
  const Bisector* e = he->edge;
  const SweepPoint* t = e->region[1];
  const bool rightOfSite = p->x > t->x;
  if (rightOfSite && he->side == kLeft) return true;
  if (!rightOfSite && he->side == kRight) return false;
  bool above;
  if (e->a == 1.0) {
    const double dyp = p->y - t->y, dxp = p->x - t->x;
    bool fast = false;
    if ((!rightOfSite && e->b < 0) || (rightOfSite && e->b >= 0)) {
      above = dyp >= e->b * dxp;
      fast = above;
    } else {
      above = p->x + p->y * e->b > e->c;
      if (e->b < 0) above = !above;
      fast = !above;
    }
    if (!fast) {
      const double dxs = t->x - e->region[0]->x;
      above = e->b * (dxp * dxp - dyp * dyp) < dxs * dyp * (1 + 2 * dxp / dxs + e->b * e->b);
      if (e->b < 0) above = !above;
    }
  } else {
    const double yl = e->c - e->a * p->x;
    const double t1 = p->y - yl, t2 = p->x - t->x, t3 = yl - t->y;
    above = t1 * t1 > t2 * t2 + t3 * t3;
  }
  return he->side == kLeft ? above : !above;
}

HalfEdge* VoronoiSweep::find_left_boundary(const SweepPoint* p) {
  const int bucket = bucketOf(p->x, xmin_, width_, elHashSize_);
  HalfEdge* he = el_gethash(bucket);
  for (int i = 1; !he; ++i) {
    if ((he = el_gethash(bucket - i))) break;
    if ((he = el_gethash(bucket + i))) break;
    if (bucket - i < 0 && bucket + i >= elHashSize_) return leftEnd_;   // cannot happen: sentinels stay hashed
  }
  if (he == leftEnd_ || (he != rightEnd_ && point_right_of(he, p))) {
    do {
      he = he->right;
    } while (he != rightEnd_ && point_right_of(he, p));
    he = he->left;
  } else {
    do {
      he = he->left;
    } while (he != leftEnd_ && !point_right_of(he, p));
  }
  if (bucket > 0 && bucket < elHashSize_ - 1) {
    if (elHash_[bucket]) --elHash_[bucket]->refcnt;
    elHash_[bucket] = he;
    ++he->refcnt;
  }
  return he;
}

Bisector* VoronoiSweep::make_bisector(SweepPoint* s1, SweepPoint* s2) {
  auto* e = static_cast<Bisector*>(bisectorPool_.take(*this));
  if (!e) return nullptr;
  e->region[0] = s1;
  e->region[1] = s2;
  ++s1->refcnt;
  ++s2->refcnt;
  const double dx = s2->x - s1->x, dy = s2->y - s1->y;
  const double adx = std::fabs(dx), ady = std::fabs(dy);
  e->c = s1->x * dx + s1->y * dy + (dx * dx + dy * dy) * 0.5;
  if (adx > ady) {
    e->a = 1;
    e->b = dy / dx;
    e->c /= dx;
  } else {
    e->b = 1;
    e->a = dx / dy;
    e->c /= dy;
  }
  e->number = edgeCount_++;
  return e;
}

SweepPoint* VoronoiSweep::intersect_bisectors(HalfEdge* h1, HalfEdge* h2) {
  Bisector* e1 = h1->edge;
  Bisector* e2 = h2->edge;
  if (!e1 || !e2 || e1 == kDeletedBisector || e2 == kDeletedBisector) return nullptr;
  if (e1->region[1] == e2->region[1]) return nullptr;
  const double d = e1->a * e2->b - e1->b * e2->a;
  if (-1e-10 < d && d < 1e-10) return nullptr;
  const double x = (e1->c * e2->b - e2->c * e1->b) / d;
  const double y = (e2->c * e1->a - e1->c * e2->a) / d;
  HalfEdge* h;
  Bisector* e;
  const SweepPoint* r1 = e1->region[1];
  const SweepPoint* r2 = e2->region[1];
  if (r1->y < r2->y || (r1->y == r2->y && r1->x < r2->x)) {
    h = h1;
    e = e1;
  } else {
    h = h2;
    e = e2;
  }
  const bool rightOfSite = x >= e->region[1]->x;
  if ((rightOfSite && h->side == kLeft) || (!rightOfSite && h->side == kRight)) return nullptr;
  auto* v = static_cast<SweepPoint*>(vertexPool_.take(*this));
  if (!v) return nullptr;
  v->x = x;
  v->y = y;
  v->refcnt = 0;
  return v;
}

void VoronoiSweep::release(SweepPoint* v) {
  if (--v->refcnt == 0) vertexPool_.give(v);
}

void VoronoiSweep::set_edge_end(Bisector* e, int side, SweepPoint* v) {
  e->end[side] = v;
  ++v->refcnt;
  if (!e->end[1 - side]) return;
  release(e->region[0]);
  release(e->region[1]);
  bisectorPool_.give(e);
}

int VoronoiSweep::pq_bucket(HalfEdge* he) {
  const int b = bucketOf(he->ystar, ymin_, height_, pqHashSize_);
  if (b < pqMin_) pqMin_ = b;
  return b;
}

void VoronoiSweep::queue_event(HalfEdge* he, SweepPoint* v, double offset) {
  he->vertex = v;
  ++v->refcnt;
  he->ystar = v->y + offset;
  HalfEdge** link = &pqHash_[pq_bucket(he)];
  while (*link && (he->ystar > (*link)->ystar || (he->ystar == (*link)->ystar && v->x > (*link)->vertex->x)))
    link = &(*link)->pqnext;
  he->pqnext = *link;
  *link = he;
  ++pqCount_;
}

void VoronoiSweep::unqueue_event(HalfEdge* he) {
  if (!he->vertex) return;
  HalfEdge** link = &pqHash_[pq_bucket(he)];
  while (*link && *link != he) link = &(*link)->pqnext;
  if (*link) {
    *link = he->pqnext;
    --pqCount_;
  }
  release(he->vertex);
  he->vertex = nullptr;
}

void VoronoiSweep::lowest_event(double* x, double* y) {
  while (!pqHash_[pqMin_]) ++pqMin_;
  *x = pqHash_[pqMin_]->vertex->x;
  *y = pqHash_[pqMin_]->ystar;
}

HalfEdge* VoronoiSweep::pop_lowest_event() {
  HalfEdge* he = pqHash_[pqMin_];
  pqHash_[pqMin_] = he->pqnext;
  --pqCount_;
  return he;
}

void VoronoiSweep::note_vertex(SweepPoint* v, const SweepPoint* site) {
  const double r = std::hypot(v->x - site->x, v->y - site->y);
  if (r > bestRadius_ && std::hypot(v->x - cx_, v->y - cy_) <= R_) {
    best_ = v;
    bestRadius_ = r;
    bestX_ = v->x;
    bestY_ = v->y;
  }
}

void VoronoiSweep::voronoi_sweep() {
  if (n_ < 2) return;
  bisectorPool_.init(sizeof(Bisector));
  halfEdgePool_.init(sizeof(HalfEdge));
  vertexCount_ = 0;
  edgeCount_ = 0;
  s_ = static_cast<int>(std::sqrt(static_cast<double>(n_ + 4)));
  siteIndex_ = 0;
  width_ = xmax_ - xmin_;
  height_ = ymax_ - ymin_;
  pqHashSize_ = 4 * s_;
  pqHash_ = static_cast<HalfEdge**>(tracked_alloc(sizeof(HalfEdge*) * pqHashSize_));
  pqMin_ = 0;
  pqCount_ = 0;
  bottom_ = next_site();
  elHashSize_ = 2 * s_;
  elHash_ = static_cast<HalfEdge**>(tracked_alloc(sizeof(HalfEdge*) * elHashSize_));
  leftEnd_ = he_create(nullptr, kLeft);
  rightEnd_ = he_create(nullptr, kLeft);
  if (!pqHash_ || !elHash_ || !leftEnd_ || !rightEnd_) return;
  leftEnd_->right = rightEnd_;
  rightEnd_->left = leftEnd_;
  elHash_[0] = leftEnd_;
  elHash_[elHashSize_ - 1] = rightEnd_;
  sweep_loaded();
}

// The event loop; stops quietly when a record cannot be had.
void VoronoiSweep::sweep_loaded() {
  SweepPoint* site = next_site();
  for (;;) {
    double mx = 0, my = 0;
    if (pqCount_ > 0) lowest_event(&mx, &my);
    if (site && (pqCount_ == 0 || site->y < my || (site->y == my && site->x < mx))) {
      HalfEdge* lbnd = find_left_boundary(site);
      HalfEdge* rbnd = lbnd->right;
      SweepPoint* bot = right_region(lbnd);
      Bisector* e = make_bisector(bot, site);
      HalfEdge* h1 = e ? he_create(e, kLeft) : nullptr;
      if (!h1) return;
      el_insert(lbnd, h1);
      if (SweepPoint* p = intersect_bisectors(lbnd, h1)) {
        unqueue_event(lbnd);
        queue_event(lbnd, p, std::hypot(p->x - site->x, p->y - site->y));
      }
      HalfEdge* h2 = he_create(e, kRight);
      if (!h2) return;
      el_insert(h1, h2);
      if (SweepPoint* p = intersect_bisectors(h2, rbnd)) queue_event(h2, p, std::hypot(p->x - site->x, p->y - site->y));
      site = next_site();
    } else if (pqCount_ > 0) {
      HalfEdge* lbnd = pop_lowest_event();
      HalfEdge* llbnd = lbnd->left;
      HalfEdge* rbnd = lbnd->right;
      HalfEdge* rrbnd = rbnd->right;
      SweepPoint* bot = left_region(lbnd);
      SweepPoint* top = right_region(rbnd);
      SweepPoint* v = lbnd->vertex;
      if (trianglePass_) {
        const SweepPoint* mid = right_region(lbnd);
        if (static_cast<int>(triangleList_.size()) < 3 * listRoom_) {
          const SweepPoint* A = bot;
          const SweepPoint* B = top;
          const SweepPoint* C = mid;
          if (!leftof(C->x, C->y, A->x, A->y, B->x, B->y)) std::swap(B, C);
          triangleList_.push_back(A->number);
          triangleList_.push_back(B->number);
          triangleList_.push_back(C->number);
        }
      } else if (static_cast<int>(vertexList_.size()) < 2 * listRoom_) {
        vertexList_.push_back(v->x);
        vertexList_.push_back(v->y);
      }
      v->number = vertexCount_++;
      note_vertex(v, bot);
      set_edge_end(lbnd->edge, lbnd->side, v);
      set_edge_end(rbnd->edge, rbnd->side, v);
      el_delete(lbnd);
      unqueue_event(rbnd);
      el_delete(rbnd);
      int side = kLeft;
      if (bot->y > top->y) {
        std::swap(bot, top);
        side = kRight;
      }
      Bisector* e = make_bisector(bot, top);
      HalfEdge* h = e ? he_create(e, side) : nullptr;
      if (!h) return;
      el_insert(llbnd, h);
      set_edge_end(e, 1 - side, v);
      release(v);
      if (SweepPoint* p = intersect_bisectors(llbnd, h)) {
        unqueue_event(llbnd);
        queue_event(llbnd, p, std::hypot(p->x - bot->x, p->y - bot->y));
      }
      if (SweepPoint* p = intersect_bisectors(h, rrbnd)) queue_event(h, p, std::hypot(p->x - bot->x, p->y - bot->y));
    } else {
      break;
    }
  }
}

int VoronoiSweep::leftof(double px, double py, double x1, double y1, double x2, double y2) {
  if (x1 == x2 && y1 == y2) {
    std::fputs("Indeterminate line in leftof() predicate!\n", stderr);
    return 0;
  }
  if ((px == x1 && py == y1) || (px == x2 && py == y2)) return 0;
  const double l12 = std::hypot(x2 - x1, y2 - y1);
  const double lp2 = std::hypot(px - x2, py - y2);
  const double l1p = std::hypot(x1 - px, y1 - py);
  double B;
  if (lp2 >= l12 && lp2 >= l1p) B = (x1 - px) * (y2 - y1) - (y1 - py) * (x2 - x1);
  else if (l1p >= l12 && l1p >= lp2) B = (y1 - y2) * (px - x2) - (x1 - x2) * (py - y2);
  else B = (y2 - py) * (x1 - px) - (x2 - px) * (y1 - py);
  return B > 1e-12 ? 1 : 0;
}

void VoronoiSweep::clip_line(const Bisector* e) {
  const SweepPoint *s1, *s2;
  const SweepPoint *r, *s;
  if (e->a == 1.0 && e->b >= 0.0) {
    s1 = e->end[1];
    s2 = e->end[0];
    r = e->region[1];
    s = e->region[0];
  } else {
    s1 = e->end[0];
    s2 = e->end[1];
    r = e->region[0];
    s = e->region[1];
  }
  if ((!s1 || !s2) && !hull_.empty()) {
    auto link = [this](int a, int b) {
      if (a < 0 || a >= static_cast<int>(hull_.size())) return;
      HullRecord& h = hull_[a];
      h.onHull = true;
      if (h.first < 0) h.first = b;
      else if (h.second < 0 && h.first != b) h.second = b;
    };
    link(r->number, s->number);
    link(s->number, r->number);
  }
  double x1, y1, x2, y2;
  if (e->a == 1.0) {
    y1 = (s1 && s1->y > clipY0_) ? s1->y : clipY0_;
    if (y1 > clipY1_) return;
    y2 = (s2 && s2->y < clipY1_) ? s2->y : clipY1_;
    if (y2 < clipY0_) return;
    x1 = e->c - e->b * y1;
    x2 = e->c - e->b * y2;
    if ((x1 > clipX1_ && x2 > clipX1_) || (x1 < clipX0_ && x2 < clipX0_)) return;
    if (x1 > clipX1_) x1 = clipX1_, y1 = (e->c - x1) / e->b;
    if (x1 < clipX0_) x1 = clipX0_, y1 = (e->c - x1) / e->b;
    if (x2 > clipX1_) x2 = clipX1_, y2 = (e->c - x2) / e->b;
    if (x2 < clipX0_) x2 = clipX0_, y2 = (e->c - x2) / e->b;
  } else {
    x1 = (s1 && s1->x > clipX0_) ? s1->x : clipX0_;
    if (x1 > clipX1_) return;
    x2 = (s2 && s2->x < clipX1_) ? s2->x : clipX1_;
    if (x2 < clipX0_) return;
    y1 = e->c - e->a * x1;
    y2 = e->c - e->a * x2;
    if ((y1 > clipY1_ && y2 > clipY1_) || (y1 < clipY0_ && y2 < clipY0_)) return;
    if (y1 > clipY1_) y1 = clipY1_, x1 = (e->c - y1) / e->a;
    if (y1 < clipY0_) y1 = clipY0_, x1 = (e->c - y1) / e->a;
    if (y2 > clipY1_) y2 = clipY1_, x2 = (e->c - y2) / e->a;
    if (y2 < clipY0_) y2 = clipY0_, x2 = (e->c - y2) / e->a;
  }
  if (trianglePass_) return;
  if (static_cast<int>(edgeList_.size()) >= listRoom_) {
    std::fputs("clip_line(): edge list overflow!\n", stderr);
    return;
  }
  edgeList_.push_back({x1, y1, x2, y2, r->number, s->number, (r->x + s->x) / 2, (r->y + s->y) / 2});
}

int VoronoiSweep::load_vsites(int n, double** points, double cxmin, double cymin, double cxmax, double cymax,
                              SweepPoint* work) {
  clipX0_ = 1e20;
  clipX1_ = -1e20;
  clipY0_ = 1e20;
  clipY1_ = -1e20;
  if (n > 1023) {
    std::fprintf(stderr, "load_vsites(): can't handle >= %d sites.\n", 1024);
    return -1;
  }
  n_ = n;
  alloc_output_lists();
  std::vector<SweepPoint> unsorted(n);
  for (int i = 0; i < n; ++i) {
    work[i] = SweepPoint{points[i][0], points[i][1], i, 0};
    unsorted[i] = work[i];
  }
  if (n > 2) {
    std::stable_sort(work, work + n, sweepLess);
    // Coincident sites have no bisector: only the first of them takes part.
    int kept = 0;
    for (int i = 0; i < n; ++i)
      if (kept == 0 || work[i].x != work[kept - 1].x || work[i].y != work[kept - 1].y) work[kept++] = work[i];
    auto* sites = static_cast<SweepPoint*>(tracked_alloc(sizeof(SweepPoint) * kept));
    if (!sites) return 0;
    double xmin = work[0].x, xmax = work[0].x;
    for (int i = 0; i < kept; ++i) {
      sites[i] = SweepPoint{work[i].x, work[i].y, i, 0};
      inputIndex_[i] = work[i].number;
      xmin = std::min(xmin, work[i].x);
      xmax = std::max(xmax, work[i].x);
    }
    const double ymin = work[0].y, ymax = work[kept - 1].y;
    const double w = std::max(xmax - xmin, 1.0), h = std::max(ymax - ymin, 1.0);
    clipX0_ = xmin - w / 4;
    clipX1_ = xmax + w / 4;
    clipY0_ = ymin - h / 4;
    clipY1_ = ymax + h / 4;
    const bool given = !(cxmin == 0 && cymin == 0 && cxmax == 0 && cymax == 0);
    if (given && cxmin <= xmin && cymin <= ymin && cxmax >= xmax && cymax >= ymax) {
      clipX0_ = cxmin;
      clipY0_ = cymin;
      clipX1_ = cxmax;
      clipY1_ = cymax;
    }
    vertexCount_ = edgeCount_ = 0;
    set_sites(kept, sites, xmin, xmax, ymin, ymax);
    init_vertex_pool();
    trianglePass_ = false;
    voronoi_sweep();
    for (int i = 0; i < kept; ++i) sites[i] = SweepPoint{work[i].x, work[i].y, i, 0};
    init_vertex_pool();
    trianglePass_ = true;
    voronoi_sweep();
    trianglePass_ = false;
    // Triangles name sorted positions; hand back input indexes.
    for (int& t : triangleList_) t = inputIndex_[t];
    for (int i = 0; i < kept; ++i) sites[i] = SweepPoint{work[i].x, work[i].y, work[i].number, 0};
  } else {
    for (int k = 0; k < n; ++k) {
      hull_[k].first = (k - 1 + n) % n;
      hull_[k].second = (k + 1) % n;
      hull_[k].onHull = true;
    }
  }
  return 0;
}
