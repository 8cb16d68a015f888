#include "geometry/numeric/fmin.h"

#include <cmath>
#include <cstdio>

namespace {

template <class F>
double brent(double a, double b, F f, double tol, double* fMin, int* evaluations) {
  const double c = 0.3819660112501;
  const double eps = 1e-8;
  double lo = a < b ? a : b, hi = a < b ? b : a;
  double x = lo + c * (hi - lo), v = x, w = x;
  double fx = f(x), fv = fx, fw = fx;
  int count = 1;
  double d = 0, e = 0;
  for (;;) {
    const double m = (lo + hi) / 2;
    const double tol1 = eps * std::fabs(x) + tol / 3, tol2 = 2 * tol1;
    if (std::fabs(x - m) <= tol2 - (hi - lo) / 2) break;
    double p = 0, q = 0, r = 0;
    if (std::fabs(e) > tol1) {
      r = (x - w) * (fx - fv);
      q = (x - v) * (fx - fw);
      p = (x - v) * q - (x - w) * r;
      q = 2 * (q - r);
      if (q > 0) p = -p;
      else q = -q;
      r = e;
      e = d;
    }
    if (std::fabs(p) >= std::fabs(q * r / 2) || p <= q * (lo - x) || p >= q * (hi - x)) {
      e = (x < m ? hi : lo) - x;
      d = c * e;
    } else {
      d = p / q;
      if ((x + d) - lo < tol2 || hi - (x + d) < tol2) d = x < m ? tol1 : -tol1;
    }
    const double u = std::fabs(d) >= tol1 ? x + d : (d > 0 ? x + tol1 : x - tol1);
    const double fu = f(u);
    if (fu >= fx) {
      if (u >= x) hi = u;
      else lo = u;
    }
    if (fu <= fx) {
      if (u >= x) lo = x;
      else hi = x;
      v = w;
      fv = fw;
      w = x;
      fw = fx;
      x = u;
      fx = fu;
    } else if (fu <= fw || w == x) {
      v = w;
      fv = fw;
      w = u;
      fw = fu;
    } else if (fu <= fv || v == x || v == w) {
      v = u;
      fv = fu;
    }
    if (++count > 100) {
      std::fputs("Too many iterations in FMIN.\n", stderr);
      break;
    }
  }
  *fMin = fx;
  *evaluations = count;
  return x;
}

}  // namespace

double FMIN(double a, double b, double (*f)(double), double tol, double* fMin, int* evaluations) {
  return brent(a, b, f, tol, fMin, evaluations);
}

double FMIN(void* context, double a, double b, double (*f)(double, void*), double tol, double* fMin,
            int* evaluations) {
  return brent(a, b, [&](double x) { return f(x, context); }, tol, fMin, evaluations);
}
