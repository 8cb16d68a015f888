#include "geometry/numeric/alloc.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Heap helpers: exhaustion is the language's allocation failure.
void* heapZeroed(size_t count, size_t size) {
  void* p = std::calloc(count ? count : 1, size);
  if (!p) throw std::bad_alloc();
  return p;
}

void* heapResize(void* p, size_t bytes) {
  void* q = std::realloc(p, bytes ? bytes : 1);
  if (!q) throw std::bad_alloc();
  return q;
}

size_t triCount(int n) { return static_cast<size_t>(n) * (n + 1) / 2; }

template <class T>
T** callocMatrix(int rows, int cols) {
  if (rows < 1 || cols < 1) return nullptr;
  T** m = static_cast<T**>(heapZeroed(rows, sizeof(T*)));
  m[0] = static_cast<T*>(heapZeroed(static_cast<size_t>(rows) * cols, sizeof(T)));
  for (int i = 1; i < rows; ++i) m[i] = m[i - 1] + cols;
  return m;
}

template <class T>
void freeMatrix(T*** m) {
  if (!m || !*m) return;
  std::free((*m)[0]);
  std::free(*m);
  *m = nullptr;
}

template <class T>
T* callocVector(int n) {
  if (n < 1) return nullptr;
  return static_cast<T*>(heapZeroed(n, sizeof(T)));
}

template <class T>
void resizeVector(T** v, int n) {
  if (n < 1) {
    std::free(*v);
    *v = nullptr;
    return;
  }
  *v = static_cast<T*>(heapResize(*v, static_cast<size_t>(n) * sizeof(T)));
}

template <class T>
T** callocRows(int rows, int cols) {
  if (rows < 1 || cols < 1) return nullptr;
  T** m = static_cast<T**>(heapZeroed(rows, sizeof(T*)));
  for (int i = 0; i < rows; ++i) m[i] = static_cast<T*>(heapZeroed(cols, sizeof(T)));
  return m;
}

template <class T>
void freeRows(T** m, int rows) {
  if (!m) return;
  for (int i = 0; i < rows; ++i) std::free(m[i]);
  std::free(m);
}

void resizeMatrix(double*** pm, int r0, int c0, int rows, int cols, bool zero) {
  const long long size = static_cast<long long>(rows) * cols;
  const long long oldSize = static_cast<long long>(r0) * c0;
  if (size <= 0) {
    free_Dmatrix(pm);
    return;
  }
  if (oldSize <= 0 || !*pm) {
    *pm = calloc_Dmatrix(rows, cols);
    return;
  }
  double** m = *pm;
  if (rows != r0) m = static_cast<double**>(heapResize(m, static_cast<size_t>(rows) * sizeof(double*)));
  *pm = m;
  double* oldBlock = m[0];
  double* block = oldBlock;
  if (size != oldSize) {
    block = static_cast<double*>(heapResize(oldBlock, static_cast<size_t>(size) * sizeof(double)));
    m[0] = block;
  }
  if (cols == c0 && block == oldBlock) {
    for (int i = r0 > 1 ? r0 : 1; i < rows; ++i) m[i] = m[i - 1] + cols;
  } else {
    for (int i = 1; i < rows; ++i) m[i] = block + static_cast<size_t>(i) * cols;
  }
  if (zero) std::memset(block, 0, static_cast<size_t>(size) * sizeof(double));
}

}  // namespace

double* new_Dvector(int n, int zero) {
  if (n < 1) return nullptr;
  double* v = new double[n];
  if (zero) std::memset(v, 0, sizeof(double) * n);
  return v;
}

double** new_Dmatrix(int rows, int cols, int zero) {
  if (rows < 1 || cols < 1) return nullptr;
  double** m = new (std::nothrow) double*[rows];
  if (!m) return nullptr;
  const size_t count = static_cast<size_t>(rows) * cols;
  m[0] = new double[count];
  if (zero) std::memset(m[0], 0, sizeof(double) * count);
  for (int i = 1; i < rows; ++i) m[i] = m[i - 1] + cols;
  return m;
}

double** new_Dtrimatrix(int n, int zero) {
  if (n < 1) return nullptr;
  double** m = new (std::nothrow) double*[n];
  if (!m) return nullptr;
  m[0] = new double[triCount(n)];
  if (zero) std::memset(m[0], 0, sizeof(double) * triCount(n));
  for (int i = 1; i < n; ++i) m[i] = m[i - 1] + i;
  return m;
}

int32_t* calloc_Ivector(int n) { return callocVector<int32_t>(n); }
double* calloc_Dvector(int n) { return callocVector<double>(n); }

void free_Ivector(int32_t** v) {
  if (v && *v) {
    std::free(*v);
    *v = nullptr;
  }
}

void free_Dvector(double** v) {
  if (v && *v) {
    std::free(*v);
    *v = nullptr;
  }
}

int realloc_Ivector(int32_t** v, int n) {
  resizeVector(v, n);
  if (*v) std::memset(*v, 0, sizeof(int32_t) * n);
  return 0;
}

void realloc_Dvector(double** v, int n) {
  resizeVector(v, n);
  if (*v) std::memset(*v, 0, sizeof(double) * n);
}

void resize_Ivector(int32_t** v, int n) { resizeVector(v, n); }
void resize_Dvector(double** v, int n) { resizeVector(v, n); }

int32_t** calloc_Imatrix(int rows, int cols) { return callocMatrix<int32_t>(rows, cols); }
double** calloc_Dmatrix(int rows, int cols) { return callocMatrix<double>(rows, cols); }

double** calloc_Dtrimatrix(int n) {
  if (n < 1) return nullptr;
  double** m = static_cast<double**>(heapZeroed(n, sizeof(double*)));
  m[0] = static_cast<double*>(heapZeroed(triCount(n), sizeof(double)));
  for (int i = 1; i < n; ++i) m[i] = m[i - 1] + i;
  return m;
}

void free_Imatrix(int32_t*** m) { freeMatrix(m); }
void free_Dmatrix(double*** m) { freeMatrix(m); }

void realloc_Dmatrix(double*** m, int oldRows, int oldCols, int rows, int cols) {
  resizeMatrix(m, oldRows, oldCols, rows, cols, true);
}

void resize_Dmatrix(double*** m, int oldRows, int oldCols, int rows, int cols) {
  resizeMatrix(m, oldRows, oldCols, rows, cols, false);
}

void realloc_Dtrimatrix(double*** pm, int oldOrder, int n) {
  if (n <= 0) {
    free_Dmatrix(pm);
    return;
  }
  if (oldOrder <= 0 || !*pm) {
    *pm = calloc_Dtrimatrix(n);
    return;
  }
  double** m = *pm;
  if (n != oldOrder) {
    m = static_cast<double**>(heapResize(m, static_cast<size_t>(n) * sizeof(double*)));
    *pm = m;
    m[0] = static_cast<double*>(heapResize(m[0], triCount(n) * sizeof(double)));
    for (int i = 1; i < n; ++i) m[i] = m[i - 1] + i;
  }
  std::memset(m[0], 0, triCount(n) * sizeof(double));
}

int32_t** calloc_Irowmatrix(int rows, int cols) { return callocRows<int32_t>(rows, cols); }
double** calloc_Drowmatrix(int rows, int cols) { return callocRows<double>(rows, cols); }

double** calloc_Dtrirows(int n) {
  if (n < 1) return nullptr;
  double** m = static_cast<double**>(heapZeroed(n, sizeof(double*)));
  for (int i = 0; i < n; ++i) m[i] = static_cast<double*>(heapZeroed(i + 1, sizeof(double)));
  return m;
}

void realloc_Dtrirows(double*** pm, int oldOrder, int n) {
  if (!*pm || oldOrder <= 0) {
    *pm = calloc_Dtrirows(n);
    return;
  }
  double** m = *pm;
  if (n != oldOrder) {
    // Rows dropped by a shrink are released; rows added by a growth are new.
    for (int i = n; i < oldOrder; ++i) std::free(m[i]);
    if (n <= 0) {
      std::free(m);
      *pm = nullptr;
      return;
    }
    m = static_cast<double**>(heapResize(m, static_cast<size_t>(n) * sizeof(double*)));
    *pm = m;
    for (int i = oldOrder; i < n; ++i) m[i] = nullptr;
    for (int i = 0; i < n; ++i) m[i] = static_cast<double*>(heapResize(m[i], (i + 1) * sizeof(double)));
  }
  for (int i = 0; i < n; ++i) std::memset(m[i], 0, (i + 1) * sizeof(double));
}

void free_Irowmatrix(int32_t** m, int rows) { freeRows(m, rows); }
void free_Drowmatrix(double** m, int rows) { freeRows(m, rows); }
