// Raw point buffers, integer lists and screen captures of a feature.
#include <cstring>
#include <memory>

#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/basic_feature.h"
#include "core/program/part_program.h"

namespace {
constexpr int kDisplayMetafileType = 702;
}

void CVTXbasic_feature::AllocPoints(int count) {
  if (m_points) FreePoints();
  m_pointCount = m_pointCapacity = count > 0 ? count : 0;
  m_points = count > 0 ? new CFeaturePoint[count]() : nullptr;
}

void CVTXbasic_feature::AttachPoints(int count, CFeaturePoint* buffer) {
  FreePoints();
  m_numInputs = m_pointCount = m_pointCapacity = count;
  m_points = buffer;
}

void CVTXbasic_feature::CopyInPoints(const CFeaturePoint* source) {
  if (!m_points && m_pointCount > 0) {
    m_points = new CFeaturePoint[m_pointCount]();
    m_pointCapacity = m_pointCount;
  }
  if (m_points && source && m_pointCount > 0)
    std::memcpy(m_points, source, sizeof(CFeaturePoint) * static_cast<size_t>(m_pointCount));
}

void CVTXbasic_feature::AllocPointIndexArrays(int size) {
  delete[] m_firstIndex;
  delete[] m_secondIndex;
  m_firstIndex = m_secondIndex = nullptr;
  m_indexSize = size > 0 ? size : 0;
  if (m_indexSize > 0) {
    m_firstIndex = new int[m_indexSize]();
    m_secondIndex = new int[m_indexSize]();
  }
}

void CVTXbasic_feature::SetPointIndex(int group, int start, int size) {
  if (!m_firstIndex || !m_secondIndex || group < 0 || group >= m_indexSize) return;
  m_firstIndex[group] = start;
  m_secondIndex[group] = size;
}

void CVTXbasic_feature::GetPointIndex(int group, int* start, int* size) {
  if (group < 0 || group >= m_indexSize) return;
  if (m_firstIndex && start) *start = m_firstIndex[group];
  if (m_secondIndex && size) *size = m_secondIndex[group];
}

// Closes the gaps between point groups. The number of groups comes from the vision
// data object; without one nothing is done.
bool CVTXbasic_feature::CompactPoints(int lastGroup) {
  // A fresh data object is deleted at the end; the feature's own support data (which
  // a vision feature may hand out) stays the feature's.
  CObject* data = GetVisionData();
  if (!data) return false;
  struct Drop {
    CObject* d;
    bool own;
    ~Drop() { if (own) delete d; }
  } drop{data, data != m_supportData};
  auto groupsOf = CommandServices().VisionGroupCount;
  int n = groupsOf ? groupsOf(data) : 0;
  if (n > m_indexSize) n = m_indexSize;
  if (!m_points || !m_pointCount || !m_firstIndex || !m_secondIndex || n <= 0) return false;
  int limit = lastGroup == -1 ? n - 1 : lastGroup;
  if (limit > n - 1) limit = n - 1;
  bool moved = false;
  int expected = m_secondIndex[0];  // sizes of the groups before g
  for (int g = 1; g <= limit; ++g) {
    const int d = m_firstIndex[g] - expected;
    if (d > 0) {
      for (int k = g; k < n; ++k) {
        const int from = m_firstIndex[k], size = m_secondIndex[k];
        if (from < d || size < 0 || from + size > m_pointCapacity) continue;  // damaged index: leave it
        std::memmove(m_points + from - d, m_points + from, sizeof(CFeaturePoint) * static_cast<size_t>(size));
        if (m_firstList && from + size <= m_firstListSize)
          std::memmove(m_firstList + from - d, m_firstList + from, sizeof(int) * static_cast<size_t>(size));
        m_firstIndex[k] = from - d;
      }
      moved = true;
    }
    expected += m_secondIndex[g];
  }
  if (moved) {
    int total = 0;
    for (int g = 0; g < n; ++g) total += m_secondIndex[g];
    m_pointCount = total;
  }
  return moved;
}

void CVTXbasic_feature::FreePoints() {
  delete[] m_points;
  m_points = nullptr;
  m_numInputs = m_pointCount = m_pointCapacity = 0;
  delete[] m_firstIndex;
  delete[] m_secondIndex;
  m_firstIndex = m_secondIndex = nullptr;
  m_indexSize = 0;
  FreeSecondPoints();
}

void CVTXbasic_feature::ClearPoints() {
  m_numInputs = m_pointCount = 0;
  for (int g = 0; g < m_indexSize; ++g) {
    if (m_firstIndex) m_firstIndex[g] = 0;
    if (m_secondIndex) m_secondIndex[g] = 0;
  }
  ClearSecondPoints();
}

void CVTXbasic_feature::AllocSecondPoints(int count) {
  delete[] m_secondPoints;
  m_secondPoints = nullptr;
  m_secondCapacity = count;
  if (count > 0) m_secondPoints = new CFeaturePoint[count]();
}

void CVTXbasic_feature::AttachSecondPoints(int count, CFeaturePoint* buffer) {
  ClearSecondPoints();
  if (m_secondPoints != buffer) delete[] m_secondPoints;  // a replaced buffer would be lost
  m_secondCount = m_secondCapacity = count;
  m_secondPoints = buffer;
}

CFeaturePoint* CVTXbasic_feature::GetSecondPoints(int* count) {
  if (count) *count = m_secondCount;
  return m_secondPoints;
}

void CVTXbasic_feature::FreeSecondPoints() {
  delete[] m_secondPoints;
  m_secondPoints = nullptr;
  m_secondCount = m_secondCapacity = 0;
}

void CVTXbasic_feature::AllocFirstIndexList(int count) {
  FreeFirstIndexList();
  if (count > 0) m_firstList = new int[count]();
  m_firstListSize = count > 0 ? count : 0;
  m_firstCurrent = -1;
}

void CVTXbasic_feature::FreeFirstIndexList() {
  delete[] m_firstList;
  m_firstList = nullptr;
  m_firstListSize = 0;
  m_firstCurrent = -1;
}

void CVTXbasic_feature::AllocSecondIndexList(int count) {
  FreeSecondIndexList();
  if (count > 0) m_secondList = new int[count]();
  m_secondListSize = count > 0 ? count : 0;
  m_secondCurrent = -1;
}

void CVTXbasic_feature::FreeSecondIndexList() {
  delete[] m_secondList;
  m_secondList = nullptr;
  m_secondListSize = 0;
  m_secondCurrent = -1;
}

// ---------------------------------------------------------------- screen captures

void CVTXbasic_feature::AddScreenCapture(int a, int b, int c, CString name) {
  ++m_captureCount;
  CVTXpart_program* p = GetOwner();
  if (!m_captureWarned && p && p->ExecuteMode && m_captureKind != 1 && m_captureKind != 2 &&
      m_captureDisplayMode == 0 && m_captureCountSetting >= 1) {
    if (auto fn = CommandServices().MessageBox) fn(p, 26521, nullptr, 0);
    m_captureWarned = 1;
  }
  auto setUp = CommandServices().SetCaptureValues;
  const CString shortName = name.GetLength() > 255 ? name.Left(255) : name;
  if (m_captureCount > static_cast<int>(m_captures.size())) {
    AutoScreenCapture rec;
    rec.command = CreateCommandByType(p, kDisplayMetafileType, nullptr);
    if (rec.command) {
      rec.command->sbit(MARKED, 1);
      if (setUp) setUp(rec.command, a, b, c, shortName);
    }
    m_captures.push_back(rec);
  } else if (CVTXcommand* cmd = m_captures[m_captureCount - 1].command) {
    if (setUp) setUp(cmd, a, b, c, shortName);
  }
}

void CVTXbasic_feature::DeleteScreenCaptures() {
  for (auto& rec : m_captures) {
    if (rec.command) {
      if (auto fn = CommandServices().OnCommandDeleted; fn && GetOwner()) fn(GetOwner(), rec.command);
      delete rec.command;
    }
  }
  m_captures.clear();
  ResetScreenCaptureCounters();
}

void CVTXbasic_feature::ResetScreenCaptureCounters() {
  m_nextCapture = 0;
  m_captureCount = 0;
}

void CVTXbasic_feature::RefreshScreenCaptures() {
  for (int i = 0; i < m_captureCount && i < static_cast<int>(m_captures.size()); ++i) {
    const auto& rec = m_captures[i];
    if (rec.command && (m_captureDisplayMode == 0 || (m_captureDisplayMode == 1 && rec.shown)))
      rec.command->create_text(4);
  }
}

void CVTXbasic_feature::TakeNextScreenCapture(int shown) {
  const int takes = m_captureMode == 3 ? 2 : 1;
  for (int t = 0; t < takes; ++t) {
    if (m_nextCapture >= m_captureCount || m_nextCapture >= static_cast<int>(m_captures.size())) return;
    auto& rec = m_captures[m_nextCapture];
    rec.shown = shown;
    if (rec.command) {
      rec.command->sbit(MARKED, 1);
      rec.command->executeprivate(0, 0);
    }
    ++m_nextCapture;
  }
}
