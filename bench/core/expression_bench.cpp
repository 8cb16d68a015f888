// Parsing and evaluating expressions, and evaluating every field expression of a
// large program.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/command/command.h"
#include "core/program/part_program.h"
#include "exec/ExpressionParser.h"
#include "exec/FieldExpressionTable.h"

namespace {

const wchar_t* const kTexts[] = {
    L"1+2*3-4/5", L"IF(X>2, SQRT(X*X+1), -X)", L"FORMAT(\"%.3f\", 3.14159)+\"mm\"",
    L"MAX(ARRAY(1, 5, 3, 2))", L"MID(\"ABCDEFG\", 2, 3)", L"DOT(MPOINT(1,2,3), MPOINT(4,5,6))",
    L"ROUND(2.5)+INT(7.9)%3", L"EQUAL(UPPERCASE(\"abc\"), \"ABC\") AND 1",
};

// 100,000 expressions parsed and evaluated.
void BM_ParseAndEvaluate(benchmark::State& state) {
  CVTXpart_program program;
  auto* command = new CVTXcommand(&program);
  command->InsertAtEnd(0, 0);
  constexpr int kCount = 100000;
  for (auto _ : state) {
    for (int k = 0; k < kCount; ++k) {
      CExpressionParser parser;
      std::unique_ptr<CParseTree> tree(parser.Parse(kTexts[k % 8]));
      benchmark::DoNotOptimize(tree->EvaluateNode(command));
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ParseAndEvaluate)->Unit(benchmark::kMillisecond);

// The field expressions of a 10,000-command program, one per command, evaluated.
void BM_EvaluateFieldExpressionsOfProgram(benchmark::State& state) {
  CVTXpart_program program;
  constexpr int kCommands = 10000;
  std::vector<CVTXcommand*> commands;
  for (int k = 0; k < kCommands; ++k) {
    auto* c = new CVTXcommand(&program);
    c->InsertAtEnd(0, 0);
    commands.push_back(c);
    FieldExpressionTableOf(&program)->ReadFieldExpression(c, 7, 0, kTexts[k % 8], 2, 0);
  }
  for (auto _ : state) {
    for (CVTXcommand* c : commands)
      benchmark::DoNotOptimize(FieldExpressionTableOf(&program)->EvaluateFieldExpression(c, 7, 0, 2));
  }
  state.SetItemsProcessed(state.iterations() * kCommands);
}
BENCHMARK(BM_EvaluateFieldExpressionsOfProgram)->Unit(benchmark::kMillisecond);

}  // namespace
