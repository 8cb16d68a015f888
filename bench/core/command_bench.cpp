// Building, linking and storing large programs, and finding commands by UID.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/command/command.h"
#include "core/helpers/search_UID.h"
#include "core/program/part_program.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"

namespace {
constexpr int kCommands = 100000;

// Appends n fresh commands at the end of the program's list.
void Fill(CVTXpart_program& p, int n) {
  for (int i = 0; i < n; ++i) (new CVTXcommand(&p))->InsertAtEnd(0, 0);
}

void BM_CreateAndLinkCommands(benchmark::State& state) {
  for (auto _ : state) {
    CVTXpart_program p;
    Fill(p, kCommands);
    benchmark::DoNotOptimize(p.GetCurrentCommand());
  }
  state.SetItemsProcessed(state.iterations() * kCommands);
}
BENCHMARK(BM_CreateAndLinkCommands)->Unit(benchmark::kMillisecond);

void BM_SerializeCommands(benchmark::State& state) {
  CVTXpart_program p;
  Fill(p, kCommands);
  for (auto _ : state) {
    CMemFile file(1 << 20);
    CArchive ar(&file, CArchive::store);
    for (CVTXcommand* c = p.GetFirstCommand(); c; c = c->GetNext()) c->Serialize(ar);
    ar.Close();
    benchmark::DoNotOptimize(file.GetLength());
  }
  state.SetItemsProcessed(state.iterations() * kCommands);
}
BENCHMARK(BM_SerializeCommands)->Unit(benchmark::kMillisecond);

void BM_FindCommandByUID(benchmark::State& state) {
  CVTXpart_program p;
  Fill(p, kCommands);
  ULONGLONG uid = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(search_UID(&p, uid));
    uid = uid % kCommands + 7919;  // spread over the program
  }
}
BENCHMARK(BM_FindCommandByUID);
}  // namespace
