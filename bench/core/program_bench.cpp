// Speed of the part program: saving and opening a large program, one pass of the
// execution loop over non-motion commands, and undoing many edits.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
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

// What opening and saving are measured against: reading the file's bytes, and
// writing the same number of bytes to a new file, syncing it and renaming it over
// the old one. Each returns its time in seconds.
double ReadBytesSeconds(const std::string& file) {
  const auto t0 = std::chrono::steady_clock::now();
  std::vector<char> bytes(std::filesystem::file_size(file));
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  size_t done = 0;
  while (fd >= 0 && done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  if (fd >= 0) ::close(fd);
  benchmark::DoNotOptimize(bytes.data());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double WriteSyncRenameSeconds(const std::string& file, size_t size) {
  std::vector<char> bytes(size, 'x');
  const std::string temp = file + ".raw";
  const auto t0 = std::chrono::steady_clock::now();
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  size_t done = 0;
  while (fd >= 0 && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  std::rename(temp.c_str(), (file + ".raw2").c_str());
  const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::filesystem::remove(file + ".raw2");
  return t;
}

double Since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Saving 10,000 commands; "ratio" is the save's time over writing, syncing and
// renaming the same number of bytes.
void BM_SaveProgram10k(benchmark::State& state) {
  const CString file = CString::FromUtf8(TempFile());
  CVTXpart_program p(file.GetString());
  Fill(p, 10000);
  double save = 0.0, raw = 0.0;
  for (auto _ : state) {
    int result = 0;
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(p.Serialize(result, 0, 0, 0, nullptr));
    const double t = Since(t0);
    state.SetIterationTime(t);
    save += t;
    raw += WriteSyncRenameSeconds(TempFile(), std::filesystem::file_size(TempFile()));
  }
  state.counters["ratio"] = raw > 0.0 ? save / raw : 0.0;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(TempFile()));
  std::filesystem::remove(TempFile());
}
BENCHMARK(BM_SaveProgram10k)->UseManualTime()->Unit(benchmark::kMillisecond);

// Opening it again; "ratio" is the open's time over reading the file's bytes.
void BM_OpenProgram10k(benchmark::State& state) {
  const CString file = CString::FromUtf8(TempFile());
  {
    CVTXpart_program p(file.GetString());
    Fill(p, 10000);
    int result = 0;
    p.Serialize(result, 0, 0, 0, nullptr);
  }
  double open = 0.0, raw = 0.0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    auto q = std::make_unique<CVTXpart_program>(file.GetString());
    benchmark::DoNotOptimize(q->LoadProgram(file.GetString()));
    const double t = Since(t0);
    q.reset();
    state.SetIterationTime(t);
    open += t;
    raw += ReadBytesSeconds(TempFile());
  }
  state.counters["ratio"] = raw > 0.0 ? open / raw : 0.0;
  std::filesystem::remove(TempFile());
}
BENCHMARK(BM_OpenProgram10k)->UseManualTime()->Unit(benchmark::kMillisecond);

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
