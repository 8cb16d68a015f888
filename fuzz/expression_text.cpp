// The expression parser and evaluator on operator-written text: the text is parsed,
// its leading expression cut off, and a tree that parses is evaluated for a command
// of a small program.
#include <memory>
#include <string>

#include "core/command/command.h"
#include "core/program/part_program.h"
#include "exec/ExpressionParser.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ProgramGlobals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::UseFuzzFolders();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const CString text = CString::FromUtf8(bytes);
  CVTXpart_program program;
  auto* command = new CVTXcommand(&program);
  command->InsertAtEnd(0, 0);
  CExpressionParser parser;
  parser.KeepTokens(1);
  std::unique_ptr<CParseTree> tree(parser.Parse(text));
  if (tree) {
    std::unique_ptr<CParseTree> copy(tree->Clone());
    CRiruVar value = copy->Evaluate(command);
    CRiruVar shown;
    shown.FormatValue(&program, value, 1);
    CString renamed = text;
    tree->ReplaceId(L"A", L"B", renamed);
  }
  CString rest = text;
  parser.SplitLeadingExpression(rest, L",");
  return 0;
}
