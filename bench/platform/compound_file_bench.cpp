// Opening and writing compound files of tens of megabytes: a program file with many
// command streams and a few large scan streams must open well under a second.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/ole/CompoundFile.h"
#include "platform/ole/Storage.h"

namespace {

// About 40 MB: 2000 small streams in 20 storages and 8 streams of 5 MB.
std::shared_ptr<CCfbNode> sampleTree() {
  auto root = std::make_shared<CCfbNode>();
  root->type = STGTY_STORAGE;
  for (int s = 0; s < 20; ++s) {
    auto stg = std::make_shared<CCfbNode>();
    stg->type = STGTY_STORAGE;
    stg->name = L"S" + std::to_wstring(s);
    for (int i = 0; i < 100; ++i) {
      auto st = std::make_shared<CCfbNode>();
      st->name = L"C" + std::to_wstring(i);
      st->data.assign(static_cast<std::size_t>(100 + 37 * i), static_cast<BYTE>(i));
      stg->children.emplace(st->name, st);
    }
    root->children.emplace(stg->name, stg);
  }
  for (int i = 0; i < 8; ++i) {
    auto st = std::make_shared<CCfbNode>();
    st->name = L"SCAN" + std::to_wstring(i);
    st->data.assign(5u << 20, static_cast<BYTE>(i));
    root->children.emplace(st->name, st);
  }
  return root;
}

const std::vector<BYTE>& sampleBytes() {
  static const std::vector<BYTE> bytes = CCompoundFile::Serialize(*sampleTree());
  return bytes;
}

void BM_ParseFortyMegabytes(benchmark::State& state) {
  const std::vector<BYTE>& bytes = sampleBytes();
  for (auto _ : state) {
    std::shared_ptr<CCfbNode> root;
    benchmark::DoNotOptimize(CCompoundFile::Parse(bytes, &root));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ParseFortyMegabytes)->Unit(benchmark::kMillisecond);

void BM_SerializeFortyMegabytes(benchmark::State& state) {
  const auto tree = sampleTree();
  for (auto _ : state) benchmark::DoNotOptimize(CCompoundFile::Serialize(*tree));
}
BENCHMARK(BM_SerializeFortyMegabytes)->Unit(benchmark::kMillisecond);

void BM_OpenFortyMegabyteFile(benchmark::State& state) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("vtx_ole_bench_" + std::to_string(::getpid()) + ".PRG");
  {
    FILE* f = std::fopen(file.c_str(), "wb");
    std::fwrite(sampleBytes().data(), 1, sampleBytes().size(), f);
    std::fclose(f);
  }
  for (auto _ : state) {
    IStorage* root = nullptr;
    StgOpenStorage(file.wstring().c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root);
    if (root != nullptr) root->Release();
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_OpenFortyMegabyteFile)->Unit(benchmark::kMillisecond);

}  // namespace
