// Speed of the part program: saving and opening a large program, one pass of the
// execution loop over non-motion commands, and undoing many edits.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/command/CommandTypeRegistry.h"
#include "core/command/command.h"
#include "core/program/UndoDTypeChange.h"
#include "core/program/UndoMarker.h"
#include "core/program/part_program.h"
#include "core/program/tests/TestCommands.h"
#include "exec/ModalSettings.h"

namespace {

using testcmd::CValue;

void Fill(CVTXpart_program& p, int n) {
  testcmd::RegisterAll();
  for (int i = 0; i < n; ++i) {
    auto* c = new CValue(&p);
    c->Id.Format(L"PNT%d", i);
    c->Value = i * 0.001;
    c->InsertAtEnd(0, 0);
    p.SetCurrentCommand(c);
  }
}

std::string TempFile() {
  return (std::filesystem::temp_directory_path() / "vtx_program_bench.PRG").string();
}

void BM_SaveProgram10k(benchmark::State& state) {
  const CString file = CString::FromUtf8(TempFile());
  CVTXpart_program p(file.GetString());
  Fill(p, 10000);
  for (auto _ : state) {
    int result = 0;
    benchmark::DoNotOptimize(p.Serialize(result, 0, 0, 0, nullptr));
  }
  std::filesystem::remove(TempFile());
}
BENCHMARK(BM_SaveProgram10k)->Unit(benchmark::kMillisecond);

void BM_OpenProgram10k(benchmark::State& state) {
  const CString file = CString::FromUtf8(TempFile());
  {
    CVTXpart_program p(file.GetString());
    Fill(p, 10000);
    int result = 0;
    p.Serialize(result, 0, 0, 0, nullptr);
  }
  for (auto _ : state) {
    CVTXpart_program q(file.GetString());
    benchmark::DoNotOptimize(q.LoadProgram(file.GetString()));
  }
  std::filesystem::remove(TempFile());
}
BENCHMARK(BM_OpenProgram10k)->Unit(benchmark::kMillisecond);

// One tick runs every non-motion command of the list.
void BM_ExecutionPass10k(benchmark::State& state) {
  CVTXpart_program p;
  Fill(p, 10000);
  MarkCommandTypeRegistered(195);
  for (auto _ : state) {
    state.PauseTiming();
    CModalSettings* list = CModalSettings::StartExecution(&p, p.FirstCommand, nullptr, 1, 0);
    state.ResumeTiming();
    p.execute_program_loop();
    state.PauseTiming();
    if (p.ActiveSettings == list) list->Cancel();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ExecutionPass10k)->Unit(benchmark::kMillisecond);

void BM_Undo1000Edits(benchmark::State& state) {
  CVTXpart_program p;
  Fill(p, 1000);
  for (auto _ : state) {
    state.PauseTiming();
    p.UndoStack.Clear();
    p.RedoStack.Clear();
    p.UndoStack.Push(new CUndoMarker(&p));
    for (CVTXcommand* c = p.FirstCommand; c; c = c->GetNext()) {
      auto* v = static_cast<CValue*>(c);
      p.UndoStack.Push(new CUndoDTypeChange(&p, v, 10, 0, L"0.0000", L"1.0000"));
      v->Value = 1.0;
    }
    state.ResumeTiming();
    RunUndoStep(&p, 0);
  }
}
BENCHMARK(BM_Undo1000Edits)->Unit(benchmark::kMillisecond);

}  // namespace
