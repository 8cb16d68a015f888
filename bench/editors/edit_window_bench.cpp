// The edit window's text for a program of 10,000 commands, and one keystroke in it.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>

#include "EDITORS/EditWin.h"
#include "core/command/command.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/part_program.h"

namespace {

// A feature's two rows: identifier and kind, then its nominal triple.
class CBenchPoint : public CVTXcommand {
 public:
  CBenchPoint(CVTXpart_program* p, int n) : CVTXcommand(p), N(n) {}
  int type() override { return 200; }
  void create_text(int) override {
    CVTXpart_program* p = GetOwner();
    new_command(this);
    CString id;
    id.Format(L"PNT%d", N);
    add_field(p, id.GetString(), 0, 1, nullptr, 2, 0);
    add_field(p, L"=FEAT/POINT,", 0, 0, nullptr, 0, 0);
    add_field(p, L"CARTESIAN\1POLAR", 0, 5, nullptr, 40, 0);
    new_line(p);
    add_field(p, L"THEO/", 0, 0, nullptr, 0, 0);
    add_field(p, L"10.0000", 0, 2, nullptr, 7, 0);
    add_field(p, L",", 0, 0, nullptr, 0, 0);
    add_field(p, L"20.0000", 0, 2, nullptr, 8, 0);
    add_field(p, L",", 0, 0, nullptr, 0, 0);
    add_field(p, L"30.0000", 0, 2, nullptr, 9, 0);
    end_command(p);
  }
  int N;
};

struct Program {
  std::unique_ptr<QApplication> qt;
  std::unique_ptr<CVTXpart_program> program;
  std::unique_ptr<CEditWin> edit;
  explicit Program(int commands) {
    if (!QCoreApplication::instance()) {
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
      static int argc = 1;
      static char name[] = "bench";
      static char* argv[] = {name, nullptr};
      qt = std::make_unique<QApplication>(argc, argv);
    }
    program = std::make_unique<CVTXpart_program>();
    CVTXcommand* last = nullptr;
    for (int i = 0; i < commands; ++i) {
      auto* c = new CBenchPoint(program.get(), i + 1);
      if (last) {
        last->SetNextLink(c);
        c->SetPrevLink(last);
      } else {
        program->SetFirstCommand(c);
      }
      last = c;
    }
    edit = std::make_unique<CEditWin>(program.get());
    edit->OnSize(1000, 800);
  }
  ~Program() {
    edit.reset();
    program->DeleteAllCommands();
  }
};

void BM_WriteProgramText(benchmark::State& state) {
  Program p(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    p.edit->RebuildText(1);
    benchmark::DoNotOptimize(p.edit->Count());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteProgramText)->Arg(10000)->Unit(benchmark::kMillisecond);

// One typed character and its removal in the middle of the program: the field grows,
// the row is measured again and the caret placed.
void BM_KeystrokeRelayout(benchmark::State& state) {
  Program p(static_cast<int>(state.range(0)));
  p.edit->RebuildText(1);
  const int row = p.edit->Count() / 2 + 1;
  const int column = p.edit->Row(row)->text.Find(L"20.0");
  for (auto _ : state) {
    p.edit->SetCursorPosition(row, column, true, true, false, true);
    p.edit->TypeChar(L'5');
    p.edit->DeleteChar(true);
    benchmark::DoNotOptimize(p.edit->ColumnToX(column, row));
  }
}
BENCHMARK(BM_KeystrokeRelayout)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
