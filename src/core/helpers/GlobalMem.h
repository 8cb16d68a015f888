#pragma once
// A shared scratch array that grows in whole blocks and is handed out zeroed. The
// array and its contents stay valid only until the next request.
#include <cstddef>
#include <cstdlib>
#include <cstring>

class GlobalMem {
 public:
  // elementSize bytes per element; blockCount elements at first and per growth step.
  GlobalMem(size_t elementSize, size_t blockCount)
      : m_elementSize(elementSize), m_blockCount(blockCount ? blockCount : 1) {
    m_data = std::calloc(m_blockCount, m_elementSize);
    m_capacity = m_data ? m_blockCount : 0;
  }
  ~GlobalMem() { std::free(m_data); }
  GlobalMem(const GlobalMem&) = delete;
  GlobalMem& operator=(const GlobalMem&) = delete;

  // At least n elements, all zero; null when memory cannot be had (capacity 0 then).
  void* Request(size_t n) {
    if (m_capacity < n) {
      std::free(m_data);
      const size_t count = m_blockCount * (n / m_blockCount + 1);
      m_data = std::calloc(count, m_elementSize);
      m_capacity = m_data ? count : 0;
    }
    if (m_data) std::memset(m_data, 0, m_capacity * m_elementSize);
    return m_data;
  }
  size_t Capacity() const { return m_capacity; }
  size_t ElementSize() const { return m_elementSize; }

 private:
  size_t m_elementSize;
  size_t m_blockCount;
  void* m_data = nullptr;  // owned (malloc)
  size_t m_capacity = 0;
};
