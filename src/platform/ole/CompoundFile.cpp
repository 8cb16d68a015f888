#include "platform/ole/CompoundFile.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/ole/CfbName.h"

namespace {

constexpr std::uint32_t kFreeSect = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSect = 0xFFFFFFFD;
constexpr std::uint32_t kDifSect = 0xFFFFFFFC;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
constexpr std::uint32_t kMiniCutoff = 4096;
constexpr std::uint32_t kMiniSector = 64;
constexpr std::uint32_t kSector = 512;  // what we write
constexpr std::uint32_t kEntrySize = 128;
constexpr std::uint32_t kHeaderDifat = 109;
constexpr BYTE kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

constexpr BYTE kTypeStorage = 1;
constexpr BYTE kTypeStream = 2;
constexpr BYTE kTypeRoot = 5;

std::uint16_t get16(const BYTE* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t get32(const BYTE* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void put16(BYTE* p, std::uint16_t v) {
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
}
void put32(BYTE* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}

GUID getGuid(const BYTE* p) {
  GUID g;
  g.Data1 = get32(p);
  g.Data2 = get16(p + 4);
  g.Data3 = get16(p + 6);
  std::memcpy(g.Data4, p + 8, 8);
  return g;
}
void putGuid(BYTE* p, const GUID& g) {
  put32(p, g.Data1);
  put16(p + 4, g.Data2);
  put16(p + 6, g.Data3);
  std::memcpy(p + 8, g.Data4, 8);
}
FILETIME getTime(const BYTE* p) { return FILETIME{get32(p), get32(p + 4)}; }
void putTime(BYTE* p, const FILETIME& t) {
  put32(p, t.dwLowDateTime);
  put32(p + 4, t.dwHighDateTime);
}

// ---------------------------------------------------------------------------------
// Reading

struct RawEntry {
  std::wstring name;
  BYTE type = 0;
  std::uint32_t left = kNoStream, right = kNoStream, child = kNoStream;
  CLSID clsid = {};
  DWORD stateBits = 0;
  FILETIME ctime = {}, mtime = {};
  std::uint32_t start = 0;
  std::uint64_t size = 0;
};

class Reader {
 public:
  // With file (holding bytes), large streams stay in the file's bytes until used.
  Reader(const std::vector<BYTE>& bytes, std::shared_ptr<const std::vector<BYTE>> file)
      : m_bytes(bytes), m_file(std::move(file)) {}

  HRESULT Run(std::shared_ptr<CCfbNode>* root) {
    HRESULT hr = ReadHeader();
    if (FAILED(hr)) return hr;
    if (FAILED(hr = ReadFat())) return hr;
    if (FAILED(hr = ReadDirectory())) return hr;
    if (FAILED(hr = ReadMiniStream())) return hr;
    return BuildTree(root);
  }

 private:
  const BYTE* SectorData(std::uint32_t s) const { return m_bytes.data() + m_headerSize + std::size_t(s) * m_ss; }

  HRESULT ReadHeader() {
    if (m_bytes.size() < kSector || std::memcmp(m_bytes.data(), kSignature, 8) != 0) return STG_E_INVALIDHEADER;
    const BYTE* h = m_bytes.data();
    const std::uint16_t major = get16(h + 26);
    const std::uint16_t shift = get16(h + 30);
    if (get16(h + 28) != 0xFFFE) return STG_E_INVALIDHEADER;
    if (!((major == 3 && shift == 9) || (major == 4 && shift == 12))) return STG_E_INVALIDHEADER;
    if (get16(h + 32) != 6 || get32(h + 56) != kMiniCutoff) return STG_E_INVALIDHEADER;
    m_version = major;
    m_ss = 1u << shift;
    m_headerSize = m_ss;
    if (m_bytes.size() < m_headerSize) return STG_E_DOCFILECORRUPT;
    m_sectorCount = static_cast<std::uint32_t>(std::min<std::size_t>((m_bytes.size() - m_headerSize) / m_ss, 0xFFFFFFF0));
    m_used.assign(m_sectorCount, 0);
    m_fatCount = get32(h + 44);
    m_firstDir = get32(h + 48);
    m_firstMiniFat = get32(h + 60);
    m_miniFatCount = get32(h + 64);
    m_firstDifat = get32(h + 68);
    m_difatCount = get32(h + 72);
    if (m_fatCount > m_sectorCount || m_difatCount > m_sectorCount || m_miniFatCount > m_sectorCount)
      return STG_E_DOCFILECORRUPT;
    return S_OK;
  }

  // Marks a sector as belonging to one structure; a second claim means a loop or
  // a cross-link.
  bool Claim(std::uint32_t s) {
    if (s >= m_sectorCount || m_used[s]) return false;
    m_used[s] = 1;
    return true;
  }

  HRESULT ReadFat() {
    const BYTE* h = m_bytes.data();
    std::vector<std::uint32_t> fatSectors;
    fatSectors.reserve(m_fatCount);
    for (std::uint32_t i = 0; i < kHeaderDifat && fatSectors.size() < m_fatCount; ++i)
      fatSectors.push_back(get32(h + 76 + 4 * i));
    const std::uint32_t perDifat = m_ss / 4 - 1;
    std::uint32_t next = m_firstDifat;
    for (std::uint32_t k = 0; k < m_difatCount; ++k) {
      if (!Claim(next)) return STG_E_DOCFILECORRUPT;
      const BYTE* d = SectorData(next);
      for (std::uint32_t i = 0; i < perDifat && fatSectors.size() < m_fatCount; ++i) fatSectors.push_back(get32(d + 4 * i));
      next = get32(d + 4 * perDifat);
    }
    if (fatSectors.size() < m_fatCount) return STG_E_DOCFILECORRUPT;
    const std::uint32_t perFat = m_ss / 4;
    m_fat.resize(std::size_t(m_fatCount) * perFat);
    for (std::uint32_t i = 0; i < m_fatCount; ++i) {
      if (!Claim(fatSectors[i])) return STG_E_DOCFILECORRUPT;
      const BYTE* f = SectorData(fatSectors[i]);
      for (std::uint32_t j = 0; j < perFat; ++j) m_fat[std::size_t(i) * perFat + j] = get32(f + 4 * j);
    }
    return S_OK;
  }

  // Follows a chain of regular sectors from start to its end, claiming each.
  HRESULT Chain(std::uint32_t start, std::vector<std::uint32_t>* out) {
    out->clear();
    std::uint32_t s = start;
    while (s != kEndOfChain) {
      if (s >= m_fat.size() || !Claim(s)) return STG_E_DOCFILECORRUPT;
      out->push_back(s);
      s = m_fat[s];
    }
    return S_OK;
  }

  HRESULT ReadChainBytes(std::uint32_t start, std::uint64_t size, std::vector<BYTE>* out) {
    if (size > std::uint64_t(m_sectorCount) * m_ss) return STG_E_DOCFILECORRUPT;
    std::vector<std::uint32_t> chain;
    const HRESULT hr = Chain(start, &chain);
    if (FAILED(hr)) return hr;
    if (std::uint64_t(chain.size()) * m_ss < size) return STG_E_DOCFILECORRUPT;
    // Appended sector by sector into reserved room: no zero-filling first.
    out->clear();
    out->reserve(size);
    std::uint64_t done = 0;
    for (std::uint32_t s : chain) {
      if (done >= size) break;
      const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(m_ss, size - done));
      out->insert(out->end(), SectorData(s), SectorData(s) + n);
      done += n;
    }
    return S_OK;
  }

  // Where a chain's first size bytes lie in the file, as runs of adjacent sectors.
  HRESULT ChainRuns(std::uint32_t start, std::uint64_t size, CCfbBytes::InFile* out) {
    if (size > std::uint64_t(m_sectorCount) * m_ss) return STG_E_DOCFILECORRUPT;
    std::vector<std::uint32_t> chain;
    const HRESULT hr = Chain(start, &chain);
    if (FAILED(hr)) return hr;
    if (std::uint64_t(chain.size()) * m_ss < size) return STG_E_DOCFILECORRUPT;
    out->file = m_file;
    out->size = static_cast<std::size_t>(size);
    std::uint64_t done = 0;
    for (std::uint32_t s : chain) {
      if (done >= size) break;
      const std::size_t offset = m_headerSize + std::size_t(s) * m_ss;
      const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(m_ss, size - done));
      if (!out->runs.empty() && out->runs.back().first + out->runs.back().second == offset) out->runs.back().second += n;
      else out->runs.emplace_back(offset, n);
      done += n;
    }
    return S_OK;
  }

  HRESULT ReadDirectory() {
    std::vector<std::uint32_t> chain;
    HRESULT hr = Chain(m_firstDir, &chain);
    if (FAILED(hr)) return hr;
    if (chain.empty()) return STG_E_DOCFILECORRUPT;
    const std::uint32_t perSector = m_ss / kEntrySize;
    m_entries.resize(chain.size() * perSector);
    for (std::size_t i = 0; i < chain.size(); ++i)
      for (std::uint32_t j = 0; j < perSector; ++j)
        if (FAILED(hr = ReadEntry(SectorData(chain[i]) + j * kEntrySize, &m_entries[i * perSector + j]))) return hr;
    if (m_entries[0].type != kTypeRoot) return STG_E_DOCFILECORRUPT;
    return S_OK;
  }

  HRESULT ReadEntry(const BYTE* p, RawEntry* e) {
    e->type = p[66];
    if (e->type == 0) return S_OK;  // unused
    const std::uint16_t nameBytes = get16(p + 64);
    if (nameBytes < 2 || nameBytes > 64 || nameBytes % 2 != 0) return STG_E_DOCFILECORRUPT;
    std::u16string units;
    for (std::uint16_t i = 0; i + 2 < nameBytes; i += 2) units.push_back(static_cast<char16_t>(get16(p + i)));
    e->name = CfbFromUtf16(units);
    e->left = get32(p + 68);
    e->right = get32(p + 72);
    e->child = get32(p + 76);
    e->clsid = getGuid(p + 80);
    e->stateBits = get32(p + 96);
    e->ctime = getTime(p + 100);
    e->mtime = getTime(p + 108);
    e->start = get32(p + 116);
    e->size = get32(p + 120);
    // Version 3 readers ignore the high half, which some writers leave uninitialised.
    if (m_version == 4) e->size |= std::uint64_t(get32(p + 124)) << 32;
    return S_OK;
  }

  HRESULT ReadMiniStream() {
    std::vector<BYTE> miniFatBytes;
    if (m_firstMiniFat != kEndOfChain && m_miniFatCount > 0) {
      HRESULT hr = ReadChainBytes(m_firstMiniFat, std::uint64_t(m_miniFatCount) * m_ss, &miniFatBytes);
      if (FAILED(hr)) return hr;
    }
    m_miniFat.resize(miniFatBytes.size() / 4);
    for (std::size_t i = 0; i < m_miniFat.size(); ++i) m_miniFat[i] = get32(miniFatBytes.data() + 4 * i);
    const RawEntry& root = m_entries[0];
    if (root.size == 0) return S_OK;
    const HRESULT hr = ReadChainBytes(root.start, root.size, &m_miniStream);
    if (FAILED(hr)) return hr;
    m_miniUsed.assign(m_miniStream.size() / kMiniSector, 0);
    return S_OK;
  }

  HRESULT ReadMiniBytes(std::uint32_t start, std::uint64_t size, std::vector<BYTE>* out) {
    out->resize(size);
    std::uint64_t done = 0;
    std::uint32_t s = start;
    while (done < size) {
      if (s >= m_miniUsed.size() || s >= m_miniFat.size() || m_miniUsed[s]) return STG_E_DOCFILECORRUPT;
      m_miniUsed[s] = 1;
      const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(kMiniSector, size - done));
      std::memcpy(out->data() + done, m_miniStream.data() + std::size_t(s) * kMiniSector, n);
      done += n;
      s = m_miniFat[s];
    }
    return S_OK;
  }

  HRESULT ReadStreamData(const RawEntry& e, CCfbBytes* out) {
    if (e.size == 0) return S_OK;
    if (e.size < kMiniCutoff) return ReadMiniBytes(e.start, e.size, &out->Mutable());
    if (!m_file) return ReadChainBytes(e.start, e.size, &out->Mutable());
    CCfbBytes::InFile source;
    const HRESULT hr = ChainRuns(e.start, e.size, &source);
    if (SUCCEEDED(hr)) *out = CCfbBytes(std::move(source));
    return hr;
  }

  // Walks the red-black trees of siblings from the root without recursion; every entry
  // may be reached once.
  HRESULT BuildTree(std::shared_ptr<CCfbNode>* rootOut) {
    auto root = std::make_shared<CCfbNode>();
    const RawEntry& r = m_entries[0];
    root->name = r.name;
    root->type = STGTY_STORAGE;
    root->clsid = r.clsid;
    root->stateBits = r.stateBits;
    root->ctime = r.ctime;
    root->mtime = r.mtime;
    std::vector<bool> seen(m_entries.size(), false);
    seen[0] = true;
    std::vector<std::pair<std::uint32_t, CCfbNode*>> pending;
    if (r.child != kNoStream) pending.emplace_back(r.child, root.get());
    while (!pending.empty()) {
      const auto [id, parent] = pending.back();
      pending.pop_back();
      if (id >= m_entries.size() || seen[id]) return STG_E_DOCFILECORRUPT;
      seen[id] = true;
      const RawEntry& e = m_entries[id];
      if (e.type != kTypeStorage && e.type != kTypeStream) return STG_E_DOCFILECORRUPT;
      auto node = std::make_shared<CCfbNode>();
      node->name = e.name;
      node->type = e.type == kTypeStorage ? STGTY_STORAGE : STGTY_STREAM;
      node->clsid = e.clsid;
      node->stateBits = e.stateBits;
      node->ctime = e.ctime;
      node->mtime = e.mtime;
      if (e.type == kTypeStream) {
        const HRESULT hr = ReadStreamData(e, &node->data);
        if (FAILED(hr)) return hr;
      }
      if (!parent->children.emplace(CfbNameKey(e.name), node).second) return STG_E_DOCFILECORRUPT;
      if (e.left != kNoStream) pending.emplace_back(e.left, parent);
      if (e.right != kNoStream) pending.emplace_back(e.right, parent);
      if (e.type == kTypeStorage && e.child != kNoStream) pending.emplace_back(e.child, node.get());
    }
    *rootOut = root;
    return S_OK;
  }

  const std::vector<BYTE>& m_bytes;
  std::shared_ptr<const std::vector<BYTE>> m_file;
  std::uint16_t m_version = 3;
  std::uint32_t m_ss = kSector;
  std::uint32_t m_headerSize = kSector;
  std::uint32_t m_sectorCount = 0;
  std::uint32_t m_fatCount = 0, m_firstDir = 0, m_firstMiniFat = 0, m_miniFatCount = 0;
  std::uint32_t m_firstDifat = 0, m_difatCount = 0;
  std::vector<std::uint32_t> m_fat;
  std::vector<BYTE> m_used;  // per sector: claimed by a chain
  std::vector<std::uint32_t> m_miniFat;
  std::vector<BYTE> m_miniStream;
  std::vector<BYTE> m_miniUsed;
  std::vector<RawEntry> m_entries;
};

// ---------------------------------------------------------------------------------
// Writing

struct OutEntry {
  const CCfbNode* node = nullptr;
  std::uint32_t left = kNoStream, right = kNoStream, child = kNoStream;
  BYTE color = 1;  // black
  std::uint32_t start = kEndOfChain;
  std::uint32_t size = 0;
};

std::uint32_t ceilDiv(std::uint64_t a, std::uint32_t b) { return static_cast<std::uint32_t>((a + b - 1) / b); }

class Writer {
 public:
  CCfbImage Run(const CCfbNode& root) {
    m_entries.push_back(OutEntry{&root});
    AddChildren(0);
    Layout();
    return Emit();
  }

 private:
  // Lists the children of entry id in directory order and links them as a balanced
  // tree: nodes on the deepest level are red, the rest black, so that every path has
  // the same number of black nodes.
  void AddChildren(std::uint32_t id) {
    std::vector<std::uint32_t> storages{id};
    for (std::size_t k = 0; k < storages.size(); ++k) {
      const std::uint32_t parent = storages[k];
      const CCfbNode* node = m_entries[parent].node;
      std::vector<const CCfbNode*> sorted;
      for (const auto& [key, child] : node->children) sorted.push_back(child.get());
      std::sort(sorted.begin(), sorted.end(),
                [](const CCfbNode* a, const CCfbNode* b) { return CfbCompareNames(a->name, b->name) < 0; });
      const std::uint32_t first = static_cast<std::uint32_t>(m_entries.size());
      for (const CCfbNode* c : sorted) {
        m_entries.push_back(OutEntry{c});
        if (c->type == STGTY_STORAGE) storages.push_back(static_cast<std::uint32_t>(m_entries.size() - 1));
      }
      if (sorted.empty()) continue;
      int deepest = 0;
      while ((std::size_t(2) << deepest) <= sorted.size()) ++deepest;
      m_entries[parent].child = Link(first, 0, static_cast<std::uint32_t>(sorted.size()), 0, deepest);
    }
  }

  std::uint32_t Link(std::uint32_t first, std::uint32_t lo, std::uint32_t hi, int depth, int deepest) {
    if (lo >= hi) return kNoStream;
    const std::uint32_t mid = lo + (hi - lo) / 2;
    OutEntry& e = m_entries[first + mid];
    e.color = depth == deepest && depth > 0 ? 0 : 1;
    const std::uint32_t left = Link(first, lo, mid, depth + 1, deepest);
    const std::uint32_t right = Link(first, mid + 1, hi, depth + 1, deepest);
    m_entries[first + mid].left = left;
    m_entries[first + mid].right = right;
    return first + mid;
  }

  void Layout() {
    m_dirSectors = ceilDiv(m_entries.size(), kSector / kEntrySize);
    std::uint64_t bigSectors = 0;
    for (std::size_t i = 1; i < m_entries.size(); ++i) {
      const CCfbNode* n = m_entries[i].node;
      if (n->type != STGTY_STREAM) continue;
      m_entries[i].size = static_cast<std::uint32_t>(n->data.size());
      if (n->data.empty()) continue;
      if (n->data.size() < kMiniCutoff) {
        m_entries[i].start = m_miniSectors;
        m_miniSectors += ceilDiv(n->data.size(), kMiniSector);
      } else {
        bigSectors += ceilDiv(n->data.size(), kSector);
      }
    }
    m_miniFatSectors = ceilDiv(m_miniSectors, kSector / 4);
    m_miniStreamSectors = ceilDiv(std::uint64_t(m_miniSectors) * kMiniSector, kSector);
    const std::uint64_t data = m_dirSectors + m_miniFatSectors + m_miniStreamSectors + bigSectors;
    for (;;) {
      const std::uint32_t fat = ceilDiv(data + m_fatSectors + m_difatSectors, kSector / 4);
      const std::uint32_t difat = fat > kHeaderDifat ? ceilDiv(fat - kHeaderDifat, kSector / 4 - 1) : 0;
      if (fat == m_fatSectors && difat == m_difatSectors) break;
      m_fatSectors = fat;
      m_difatSectors = difat;
    }
    m_total = static_cast<std::uint32_t>(data) + m_fatSectors + m_difatSectors;
    m_tableSectors = m_fatSectors + m_difatSectors + m_dirSectors + m_miniFatSectors + m_miniStreamSectors;
    m_fat.assign(std::size_t(m_fatSectors) * (kSector / 4), kFreeSect);
    std::uint32_t next = 0;
    for (std::uint32_t i = 0; i < m_fatSectors; ++i) m_fat[next++] = kFatSect;
    for (std::uint32_t i = 0; i < m_difatSectors; ++i) m_fat[next++] = kDifSect;
    m_firstDir = Run(&next, m_dirSectors);
    m_firstMiniFat = Run(&next, m_miniFatSectors);
    m_firstMiniStream = Run(&next, m_miniStreamSectors);
    for (std::size_t i = 1; i < m_entries.size(); ++i) {
      const CCfbNode* n = m_entries[i].node;
      if (n->type == STGTY_STREAM && n->data.size() >= kMiniCutoff)
        m_entries[i].start = Run(&next, ceilDiv(n->data.size(), kSector));
      else if (n->type == STGTY_STORAGE)
        m_entries[i].start = 0;
    }
    m_entries[0].start = m_firstMiniStream;
    m_entries[0].size = m_miniSectors * kMiniSector;
  }

  // Chains count sectors from *next on; gives the first or ENDOFCHAIN for none.
  std::uint32_t Run(std::uint32_t* next, std::uint32_t count) {
    if (count == 0) return kEndOfChain;
    const std::uint32_t first = *next;
    for (std::uint32_t i = 0; i < count; ++i) m_fat[first + i] = i + 1 < count ? first + i + 1 : kEndOfChain;
    *next += count;
    return first;
  }

  // A sector of the file's own tables, which come first; the large streams follow them.
  BYTE* Sector(std::uint32_t s) { return m_out.tables.data() + kSector + std::size_t(s) * kSector; }

  CCfbImage Emit() {
    m_out.tables.assign(kSector + std::size_t(m_tableSectors) * kSector, 0);
    BYTE* h = m_out.tables.data();
    std::memcpy(h, kSignature, 8);
    put16(h + 24, 0x003E);
    put16(h + 26, 3);
    put16(h + 28, 0xFFFE);
    put16(h + 30, 9);
    put16(h + 32, 6);
    put32(h + 44, m_fatSectors);
    put32(h + 48, m_firstDir);
    put32(h + 56, kMiniCutoff);
    put32(h + 60, m_firstMiniFat);
    put32(h + 64, m_miniFatSectors);
    put32(h + 68, m_difatSectors ? m_fatSectors : kEndOfChain);
    put32(h + 72, m_difatSectors);
    for (std::uint32_t i = 0; i < kHeaderDifat; ++i) put32(h + 76 + 4 * i, i < m_fatSectors ? i : kFreeSect);
    EmitDifat();
    for (std::size_t i = 0; i < m_fat.size(); ++i) put32(Sector(static_cast<std::uint32_t>(i / 128)) + 4 * (i % 128), m_fat[i]);
    EmitDirectory();
    EmitStreams();
    return std::move(m_out);
  }

  void EmitDifat() {
    const std::uint32_t per = kSector / 4 - 1;
    for (std::uint32_t k = 0; k < m_difatSectors; ++k) {
      BYTE* d = Sector(m_fatSectors + k);
      for (std::uint32_t i = 0; i < per; ++i) {
        const std::uint32_t fatIndex = kHeaderDifat + k * per + i;
        put32(d + 4 * i, fatIndex < m_fatSectors ? fatIndex : kFreeSect);
      }
      put32(d + 4 * per, k + 1 < m_difatSectors ? m_fatSectors + k + 1 : kEndOfChain);
    }
  }

  void EmitDirectory() {
    const std::uint32_t slots = m_dirSectors * (kSector / kEntrySize);
    for (std::uint32_t i = 0; i < slots; ++i) {
      BYTE* p = Sector(m_firstDir + i / 4) + (i % 4) * kEntrySize;
      put32(p + 68, kNoStream);
      put32(p + 72, kNoStream);
      put32(p + 76, kNoStream);
      if (i >= m_entries.size()) continue;
      const OutEntry& e = m_entries[i];
      const CCfbNode* n = e.node;
      std::u16string units = CfbToUtf16(i == 0 ? std::wstring(L"Root Entry") : n->name);
      if (units.size() > 31) units.resize(31);
      for (std::size_t c = 0; c < units.size(); ++c) put16(p + 2 * c, units[c]);
      put16(p + 64, static_cast<std::uint16_t>(2 * (units.size() + 1)));
      p[66] = i == 0 ? kTypeRoot : n->type == STGTY_STORAGE ? kTypeStorage : kTypeStream;
      p[67] = e.color;
      put32(p + 68, e.left);
      put32(p + 72, e.right);
      put32(p + 76, e.child);
      if (n->type == STGTY_STORAGE) {
        putGuid(p + 80, n->clsid);
        if (i != 0) putTime(p + 100, n->ctime);  // the root keeps no creation time
        putTime(p + 108, n->mtime);
      }
      put32(p + 96, n->stateBits);
      put32(p + 116, e.start);
      put32(p + 120, e.size);
    }
  }

  void EmitStreams() {
    std::vector<BYTE> mini(std::size_t(m_miniSectors) * kMiniSector, 0);
    for (std::size_t i = 1; i < m_entries.size(); ++i) {
      const OutEntry& e = m_entries[i];
      const CCfbNode* n = e.node;
      if (n->type != STGTY_STREAM || n->data.empty()) continue;
      if (n->data.size() < kMiniCutoff) {
        // Each small stream is one contiguous run of mini sectors.
        std::memcpy(mini.data() + std::size_t(e.start) * kMiniSector, n->data.data(), n->data.size());
        const std::uint32_t count = ceilDiv(n->data.size(), kMiniSector);
        for (std::uint32_t k = 0; k < count; ++k) {
          const std::uint32_t s = e.start + k;
          put32(Sector(m_firstMiniFat + s / 128) + 4 * (s % 128), k + 1 < count ? s + 1 : kEndOfChain);
        }
      } else {
        // The runs of the large streams follow the tables in entry order.
        static const BYTE zeros[kSector] = {};
        n->data.ForEachPiece([&](const BYTE* p, std::size_t length) { m_out.pieces.push_back({p, length}); });
        if (const std::size_t tail = n->data.size() % kSector) m_out.pieces.push_back({zeros, kSector - tail});
      }
    }
    if (!mini.empty()) std::memcpy(Sector(m_firstMiniStream), mini.data(), mini.size());
    // Unused mini FAT slots past the last mini sector stay free.
    for (std::uint32_t i = m_miniSectors; i < m_miniFatSectors * 128; ++i)
      put32(Sector(m_firstMiniFat + i / 128) + 4 * (i % 128), kFreeSect);
  }

  std::vector<OutEntry> m_entries;
  std::vector<std::uint32_t> m_fat;
  CCfbImage m_out;
  std::uint32_t m_tableSectors = 0;
  std::uint32_t m_dirSectors = 0, m_miniSectors = 0, m_miniFatSectors = 0, m_miniStreamSectors = 0;
  std::uint32_t m_fatSectors = 0, m_difatSectors = 0, m_total = 0;
  std::uint32_t m_firstDir = kEndOfChain, m_firstMiniFat = kEndOfChain, m_firstMiniStream = kEndOfChain;
};

}  // namespace

HRESULT CCompoundFile::Parse(const std::vector<BYTE>& bytes, std::shared_ptr<CCfbNode>* root) {
  if (root == nullptr) return STG_E_INVALIDPOINTER;
  try {
    Reader reader(bytes, nullptr);
    return reader.Run(root);
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
}

HRESULT CCompoundFile::Parse(std::shared_ptr<const std::vector<BYTE>> bytes, std::shared_ptr<CCfbNode>* root) {
  if (root == nullptr || !bytes) return STG_E_INVALIDPOINTER;
  try {
    Reader reader(*bytes, bytes);
    return reader.Run(root);
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
}

CCfbImage CCompoundFile::Image(const CCfbNode& root) {
  Writer writer;
  return writer.Run(root);
}

std::vector<BYTE> CCfbImage::Join() const {
  std::size_t total = tables.size();
  for (const Piece& p : pieces) total += p.size;
  std::vector<BYTE> bytes;
  bytes.reserve(total);
  bytes.insert(bytes.end(), tables.begin(), tables.end());
  for (const Piece& p : pieces) bytes.insert(bytes.end(), p.data, p.data + p.size);
  return bytes;
}
