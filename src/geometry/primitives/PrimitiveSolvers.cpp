#include "geometry/primitives/PrimitiveSolvers.h"

#include <cmath>
#include <vector>

double hypotenuse(double a, double b) {
  const double c = std::fabs(b);
  if (c > 0.0) {
    const double r = std::fabs(a) / c;
    return c * std::sqrt(r * r + 1.0);
  }
  return std::fabs(a);
}

double larger(double a, double b) { return a > b ? a : b; }

bool solveLeastSquares(std::vector<CMValues>& A, double* rhs, CMValues& solution) {
  const int m = static_cast<int>(A.size());
  const int n = solution.size();
  if (n <= 0) return true;
  std::vector<double> d(n, 0.0);
  bool deficient = false;
  for (int j = 0; j < n; ++j) {
    double s = 0.0;
    for (int k = j; k < m; ++k) s += A[k][j] * A[k][j];
    if (std::fabs(s) < 1e-10) {
      deficient = true;
      continue;
    }
    const double r = std::sqrt(s);
    const double ajj = A[j][j];
    d[j] = ajj < 0.0 ? r : -r;
    const double q = std::sqrt(r * (r + std::fabs(ajj)));
    A[j][j] = ajj - d[j];
    for (int k = j; k < m; ++k) A[k][j] /= q;
    for (int l = j + 1; l < n; ++l) {
      double t = 0.0;
      for (int k = j; k < m; ++k) t += A[k][l] * A[k][j];
      for (int k = j; k < m; ++k) A[k][l] -= t * A[k][j];
    }
  }
  if (deficient) return true;
  for (int k = 0; k < n; ++k) {
    double t = 0.0;
    for (int i = k; i < m; ++i) t += A[i][k] * rhs[i];
    for (int i = k; i < m; ++i) rhs[i] -= t * A[i][k];
  }
  std::vector<double> x(n, 0.0);
  for (int c = n - 1; c >= 0; --c) {
    double sum = rhs[c];
    for (int j = c + 1; j < n; ++j) sum -= x[j] * A[c][j];
    const double diag = d[c] == 0.0 ? 1e-10 : d[c];
    x[c] = sum / diag;
  }
  solution.setValues(x.data());
  return false;
}

namespace {

double withSign(double a, double b) { return b >= 0.0 ? std::fabs(a) : -std::fabs(a); }

}  // namespace

bool decomposeSingularValues(std::vector<CMValues>& a, double* w, std::vector<CMValues>& v) {
  const int m = static_cast<int>(a.size());
  const int n = static_cast<int>(v.size());
  if (m < n || n <= 0) return true;
  std::vector<double> rv1(n + 1, 0.0);
  double g = 0.0, scale = 0.0, anorm = 0.0;
  int l = 0;
  // Householder reduction to bidiagonal form.
  for (int i = 0; i < n; ++i) {
    l = i + 1;
    rv1[i] = scale * g;
    g = scale = 0.0;
    double s = 0.0;
    for (int k = i; k < m; ++k) scale += std::fabs(a[k][i]);
    if (scale != 0.0) {
      for (int k = i; k < m; ++k) {
        a[k][i] /= scale;
        s += a[k][i] * a[k][i];
      }
      double f = a[i][i];
      g = -withSign(std::sqrt(s), f);
      const double h = f * g - s;
      a[i][i] = f - g;
      for (int j = l; j < n; ++j) {
        s = 0.0;
        for (int k = i; k < m; ++k) s += a[k][i] * a[k][j];
        f = s / h;
        for (int k = i; k < m; ++k) a[k][j] += f * a[k][i];
      }
      for (int k = i; k < m; ++k) a[k][i] *= scale;
    }
    w[i] = scale * g;
    g = s = scale = 0.0;
    if (i < m && i != n - 1) {
      for (int k = l; k < n; ++k) scale += std::fabs(a[i][k]);
      if (scale != 0.0) {
        for (int k = l; k < n; ++k) {
          a[i][k] /= scale;
          s += a[i][k] * a[i][k];
        }
        const double f = a[i][l];
        g = -withSign(std::sqrt(s), f);
        const double h = f * g - s;
        a[i][l] = f - g;
        for (int k = l; k < n; ++k) rv1[k] = a[i][k] / h;
        for (int j = l; j < m; ++j) {
          s = 0.0;
          for (int k = l; k < n; ++k) s += a[j][k] * a[i][k];
          for (int k = l; k < n; ++k) a[j][k] += s * rv1[k];
        }
        for (int k = l; k < n; ++k) a[i][k] *= scale;
      }
    }
    anorm = larger(std::fabs(w[i]) + std::fabs(rv1[i]), anorm);
  }
  // Right-hand transformations.
  for (int i = n - 1; i >= 0; --i) {
    if (i < n - 1) {
      if (g != 0.0) {
        for (int j = l; j < n; ++j) v[j][i] = (a[i][j] / a[i][l]) / g;
        for (int j = l; j < n; ++j) {
          double s = 0.0;
          for (int k = l; k < n; ++k) s += a[i][k] * v[k][j];
          for (int k = l; k < n; ++k) v[k][j] += s * v[k][i];
        }
      }
      for (int j = l; j < n; ++j) v[i][j] = v[j][i] = 0.0;
    }
    v[i][i] = 1.0;
    g = rv1[i];
    l = i;
  }
  // Left-hand transformations.
  for (int i = n - 1; i >= 0; --i) {
    l = i + 1;
    g = w[i];
    for (int j = l; j < n; ++j) a[i][j] = 0.0;
    if (g != 0.0) {
      g = 1.0 / g;
      for (int j = l; j < n; ++j) {
        double s = 0.0;
        for (int k = l; k < m; ++k) s += a[k][i] * a[k][j];
        const double f = (s / a[i][i]) * g;
        for (int k = i; k < m; ++k) a[k][j] += f * a[k][i];
      }
      for (int j = i; j < m; ++j) a[j][i] *= g;
    } else {
      for (int j = i; j < m; ++j) a[j][i] = 0.0;
    }
    a[i][i] += 1.0;
  }
  // Diagonalisation of the bidiagonal form. The convergence tests are pooled, 30 per
  // singular value: on graded matrices the last value can need many more than its
  // share while the others then follow after a test or two.
  int testsLeft = 30 * n;
  for (int k = n - 1; k >= 0; --k) {
    for (;;) {
      --testsLeft;
      bool flag = true;
      int nm = 0;
      for (l = k; l >= 0; --l) {
        nm = l - 1;
        if (std::fabs(rv1[l]) + anorm == anorm) {
          flag = false;
          break;
        }
        // rv1[0] is always 0, so nm >= 0 here.
        if (std::fabs(w[nm]) + anorm == anorm) break;
      }
      if (flag) {
        double c = 0.0, s = 1.0;
        for (int i = l; i <= k; ++i) {
          const double f = s * rv1[i];
          rv1[i] = c * rv1[i];
          if (std::fabs(f) + anorm == anorm) break;
          g = w[i];
          double h = hypotenuse(f, g);
          w[i] = h;
          h = 1.0 / h;
          c = g * h;
          s = -f * h;
          for (int j = 0; j < m; ++j) {
            const double y = a[j][nm], z = a[j][i];
            a[j][nm] = y * c + z * s;
            a[j][i] = z * c - y * s;
          }
        }
      }
      const double z = w[k];
      if (l == k) {
        if (z < 0.0) {
          w[k] = -z;
          for (int j = 0; j < n; ++j) v[j][k] = -v[j][k];
        }
        break;
      }
      if (testsLeft <= 0) return true;
      double x = w[l];
      nm = k - 1;
      double y = w[nm];
      g = rv1[nm];
      double h = rv1[k];
      double f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2.0 * h * y);
      g = hypotenuse(f, 1.0);
      f = ((x - z) * (x + z) + h * ((y / (f + withSign(g, f))) - h)) / x;
      double c = 1.0, s = 1.0;
      for (int j = l; j <= nm; ++j) {
        const int i = j + 1;
        g = rv1[i];
        y = w[i];
        h = s * g;
        g = c * g;
        double zz = hypotenuse(f, h);
        rv1[j] = zz;
        c = f / zz;
        s = h / zz;
        f = x * c + g * s;
        g = g * c - x * s;
        h = y * s;
        y *= c;
        for (int jj = 0; jj < n; ++jj) {
          const double xx = v[jj][j], zv = v[jj][i];
          v[jj][j] = xx * c + zv * s;
          v[jj][i] = zv * c - xx * s;
        }
        zz = hypotenuse(f, h);
        w[j] = zz;
        if (zz != 0.0) {
          zz = 1.0 / zz;
          c = f * zz;
          s = h * zz;
        }
        f = c * g + s * y;
        x = c * y - s * g;
        for (int jj = 0; jj < m; ++jj) {
          const double yy = a[jj][j], zv = a[jj][i];
          a[jj][j] = yy * c + zv * s;
          a[jj][i] = zv * c - yy * s;
        }
      }
      rv1[l] = 0.0;
      rv1[k] = f;
      w[k] = x;
    }
  }
  return false;
}
