#include "geometry/curves/CurveReader.h"

#include <cstdio>
#include <cstring>

#include "geometry/curves/SplineCurve.h"

namespace {

// Line-oriented reader with the fixed buffer sizes of the format; a longer line is
// taken in pieces, as the format has always read it.
class LineReader {
 public:
  explicit LineReader(std::FILE* f) : file_(f) {}
  bool next(int size) {
    if (size > static_cast<int>(sizeof(buffer_))) size = sizeof(buffer_);
    return std::fgets(buffer_, size, file_) != nullptr;
  }
  const char* text() const { return buffer_; }

 private:
  std::FILE* file_;
  char buffer_[128];
};

class FileCloser {
 public:
  explicit FileCloser(std::FILE* f) : f_(f) {}
  ~FileCloser() {
    if (f_) std::fclose(f_);
  }

 private:
  std::FILE* f_;
};

// Largest curve the reader accepts; guards the allocation against a damaged index.
const int kMaxLastIndex = 1000000;

}  // namespace

SplineCurve* curve_read(const char* path, CurveList* list) {
  std::FILE* f = std::fopen(path, "r");
  if (!f) return nullptr;
  FileCloser closer(f);
  LineReader in(f);
  int header = 0, dim = 0, closed = 0;
  double unused = 0;
  if (!in.next(90) || std::sscanf(in.text(), "%d %d %lf %d", &header, &dim, &unused, &closed) != 4) return nullptr;
  if (dim != 2 && dim != 3) return nullptr;
  const int headerLines = header == 3 ? 4 : 1;
  for (int i = 0; i < headerLines; ++i)
    if (!in.next(header == 3 ? 90 : 60)) return nullptr;
  int n = 0;
  if (!in.next(30) || std::sscanf(in.text(), "%d", &n) != 1 || n < 1 || n > kMaxLastIndex) return nullptr;
  if (closed && n < 6) return nullptr;   // the periodic end knots need knots 4..6
  if (n < 3) return nullptr;             // a cubic curve has at least four control points
  SplineCurve* c = curve_new(dim, n, nullptr);
  auto fail = [&]() -> SplineCurve* {
    curve_free(c);
    return nullptr;
  };
  if (n + 1 > 2) {
    for (int i = 3; i <= n + 1; ++i)
      if (!in.next(30) || std::sscanf(in.text(), "%lf", &c->knots[i]) != 1) return fail();
  }
  int skip = 0;
  if (!in.next(30) || std::sscanf(in.text(), "%d", &skip) != 1 || skip < 0) return fail();
  for (int i = 0; i < skip; ++i)
    if (!in.next(30)) return fail();
  for (int i = 0; i <= n; ++i) {
    if (!in.next(90)) return fail();
    const int got = dim == 3 ? std::sscanf(in.text(), "%lf %lf %lf", &c->x[i], &c->y[i], &c->z[i])
                             : std::sscanf(in.text(), "%lf %lf", &c->x[i], &c->y[i]);
    if (got != dim) return fail();
  }
  if (!closed) {
    for (int i = 0; i < 3; ++i) {
      c->knots[i] = c->knots[3];
      c->knots[n + 2 + i] = c->knots[n + 1];
    }
  } else {
    c->closed = 1;
    curve_periodic_end_knots(c->knots, n);
  }
  if (list) list_push(c, list);
  return c;
}
