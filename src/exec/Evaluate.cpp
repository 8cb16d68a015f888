// Evaluation of an expression tree in the context of a command: one case per node
// type, arguments from the last to the first, every failure integer 0.
#include <ctime>

#include <QDateTime>
#include <QLocale>

#include "core/command/command.h"
#include "core/helpers/MessageBox.h"
#include "core/program/EditWindowState.h"
#include "core/program/part_program.h"
#include "exec/ElementWise.h"
#include "exec/ExpressionParser.h"
#include "exec/ExpressionReferences.h"
#include "exec/ModalSettings.h"
#include "platform/afx/CString.h"

namespace {

// Nested evaluation deeper than this gives integer 0 instead of a deeper descent.
constexpr int kMaxEvaluationDepth = 3000;
thread_local int evaluationDepth = 0;

CRiruVar Arg(const CParseTree* node, CVTXcommand* command) {
  return node ? node->EvaluateNode(command) : CRiruVar();
}

// The text of a date or time of now, with the operator's picture in the user's locale.
CString NowText(const CString& picture, bool date) {
  const QLocale locale = QLocale::system();
  const QString pic = QString::fromStdWString(std::wstring(picture));
  const QDateTime now = QDateTime::currentDateTime();
  QString text;
  if (pic.isEmpty()) text = date ? locale.toString(now.date(), QLocale::ShortFormat) : locale.toString(now.time(), QLocale::LongFormat);
  else text = date ? locale.toString(now.date(), pic) : locale.toString(now.time(), pic);
  if (text.size() >= 100) return CString();
  return CString(text.toStdWString().c_str());
}

}  // namespace

CRiruVar CParseTree::Evaluate(CVTXcommand* command) const {
  if (!command) return CRiruVar();
  CVTXpart_program* program = command->GetOwner();
  if (!program) return EvaluateNode(command);
  CVTXcommand* previous = program->GetCurrentCommand();
  program->SetCurrentCommand(command);
  bool ownsTable = false;
  CModalSettings* execution = CModalSettings::Current(program);
  if (!program->TemporaryVariables && !(execution && execution->ExecuteMode) && !(global_automated & 0x80)) {
    program->TemporaryVariables = new CBoundRiruVarTree;
    ownsTable = true;
  }
  CRiruVar value = EvaluateNode(command);
  if (ownsTable) {
    delete program->TemporaryVariables;
    program->TemporaryVariables = nullptr;
  }
  program->SetCurrentCommand(previous);
  return value;
}

CRiruVar CParseTree::EvaluateNode(CVTXcommand* command) const {
  CRiruVar r;
  CVTXpart_program* program = command ? command->GetOwner() : nullptr;
  if (program && GetEditWindowBulkState(program) && !program->ForceEvaluation) return r;
  struct Depth {
    Depth() { ++evaluationDepth; }
    ~Depth() { --evaluationDepth; }
  } depth;
  if (evaluationDepth > kMaxEvaluationDepth) return r;
  try {
    const CParseTree* L = left;
    const CParseTree* R = right;
    // The pair below a node (T, F, G, I layouts).
    const CParseTree* RL = R ? R->left : nullptr;
    const CParseTree* RR = R ? R->right : nullptr;
    const CParseTree* LL = L ? L->left : nullptr;
    const CParseTree* LR = L ? L->right : nullptr;
    switch (type) {
      // ---- literals and lists ----
      case TK_UNSIGNED: r.i = std::wcstol(text, nullptr, 10); break;
      case TK_NUMBER:
        r.d = std::wcstod(text, nullptr);
        r.type = CRiruVar::REAL;
        break;
      case TK_STRING: {
        r.str = text;
        r.type = CRiruVar::STRING;
        CString trimmed = text;
        trimmed.TrimLeft();
        r.keepText = trimmed.IsEmpty() ? 1 : 0;
        break;
      }
      case TK_ARRAY: {
        if (!R) break;
        int n = 1;
        for (const CParseTree* link = L; link; link = link->left) ++n;
        r.array = new CRiruVarArray(1);
        r.type = CRiruVar::ARRAY;
        r.array->SetSize(n);
        r.array->SetAt(0, Arg(R, command));
        int k = 1;
        for (const CParseTree* link = L; link; link = link->left) r.array->SetAt(k++, Arg(link->right, command));
        break;
      }
      case TK_CONCAT: {
        r.type = CRiruVar::STRING;
        auto append = [&](const CParseTree* n) {
          if (!n) return;
          CRiruVar scratch;
          scratch = Arg(n, command);
          if (scratch.type == CRiruVar::STRING || scratch.type == CRiruVar::FEATURE) r.str += scratch.str;
        };
        append(R);
        if (L) {
          append(L->right);
          for (const CParseTree* link = L->left; link; link = link->left) append(link->right);
        }
        break;
      }
      case TK_IF: {
        CRiruVar condition = Arg(L, command), truth;
        truth.ToDouble(condition, 1);
        r = truth.d != 0.0 ? Arg(RL, command) : Arg(RR, command);
        break;
      }
      // ---- operators ----
      case TK_PLUS: { CRiruVar b = Arg(R, command), a = Arg(L, command); r.Add(a, b, program); break; }
      case TK_MINUS: { CRiruVar b = Arg(R, command), a = Arg(L, command); r.Subtract(a, b); break; }
      case TK_STAR: { CRiruVar b = Arg(R, command), a = Arg(L, command); r.Multiply(a, b); break; }
      case TK_SLASH: { CRiruVar b = Arg(R, command), a = Arg(L, command); r.Divide(a, b); break; }
      case TK_PERCENT: { CRiruVar b = Arg(R, command), a = Arg(L, command); r.Modulo(a, b); break; }
      case TK_CARET: { CRiruVar b = Arg(R, command), a = Arg(L, command); r.Power(a, b); break; }
      case TK_NEGATE: r.Negate(Arg(L, command)); break;
      case TK_EQUALS: { CRiruVar b = Arg(R, command), a = Arg(L, command); r.Equal(a, b); break; }
      case TK_EQUAL: { CRiruVar b = Arg(R, command), a = Arg(L, command); r.EqualNoCase(a, b); break; }
      case TK_NE: { CRiruVar b = Arg(R, command), a = Arg(L, command); r.NotEqual(a, b); break; }
      case TK_GT: { CRiruVar b = Arg(R, command), a = Arg(L, command); r.Greater(a, b); break; }
      case TK_GE: { CRiruVar b = Arg(R, command), a = Arg(L, command); r.GreaterOrEqual(a, b); break; }
      case TK_LT: { CRiruVar b = Arg(R, command), a = Arg(L, command); r.Less(a, b); break; }
      case TK_LE: { CRiruVar b = Arg(R, command), a = Arg(L, command); r.LessOrEqual(a, b); break; }
      case TK_AND: { CRiruVar b = Arg(R, command), a = Arg(L, command); r.And(a, b, program); break; }
      case TK_OR: { CRiruVar b = Arg(R, command), a = Arg(L, command); r.Or(a, b); break; }
      case TK_NOT: r.Not(Arg(L, command)); break;
      // ---- numeric ----
      case TK_ABS: r.Abs(Arg(L, command)); break;
      case TK_ACOS: r.Acos(Arg(L, command)); break;
      case TK_ASIN: r.Asin(Arg(L, command)); break;
      case TK_ATAN: r.Atan(Arg(L, command)); break;
      case TK_COS: r.Cos(Arg(L, command)); break;
      case TK_SIN: r.Sin(Arg(L, command)); break;
      case TK_TAN: r.Tan(Arg(L, command)); break;
      case TK_DEG2RAD: r.DegToRad(Arg(L, command)); break;
      case TK_RAD2DEG: r.RadToDeg(Arg(L, command)); break;
      case TK_EXP: r.Exp(Arg(L, command)); break;
      case TK_LN: r.Ln(Arg(L, command)); break;
      case TK_LOG: r.Log(Arg(L, command)); break;
      case TK_SQRT: r.Sqrt(Arg(L, command)); break;
      case TK_ROUND: r.Round(Arg(L, command), program); break;
      case TK_DOUBLE: r.ToDouble(Arg(L, command), 0); break;
      case TK_INT: r.ToInteger(Arg(L, command), 0); break;
      // ---- points ----
      case TK_CROSS: { CRiruVar b = Arg(R, command), a = Arg(L, command); r.Cross(a, b); break; }
      case TK_DOT: { CRiruVar b = Arg(R, command), a = Arg(L, command); r.Dot(a, b); break; }
      case TK_ANGLEBETWEEN: { CRiruVar b = Arg(R, command), a = Arg(L, command); r.AngleBetween(a, b); break; }
      case TK_UNIT: r.Unit(Arg(L, command)); break;
      case TK_DELTA: {
        CRiruVar c = Arg(RR, command), b = Arg(RL, command), a = Arg(L, command);
        r.Delta(a, b, c);
        break;
      }
      case TK_MPOINT: {
        CRiruVar c = Arg(RR, command), b = Arg(RL, command), a = Arg(L, command);
        r.MakePoint(a, b, c, 0);
        break;
      }
      case TK_VPOL: {
        CRiruVar c = Arg(RR, command), b = Arg(RL, command), a = Arg(L, command);
        r.PolarPoint(a, b, c, program);
        break;
      }
      case TK_VECX: r.VecX(Arg(L, command)); break;
      case TK_VECY: r.VecY(Arg(L, command)); break;
      case TK_VECZ: r.VecZ(Arg(L, command)); break;
      case TK_VMCS: r.ToMachine(Arg(L, command), program); break;
      case TK_VPCS: r.ToPart(Arg(L, command), program); break;
      // ---- arrays ----
      case TK_MAX: r.Max(Arg(L, command)); break;
      case TK_MIN: r.Min(Arg(L, command)); break;
      case TK_MAXINDEX: r.MaxIndex(Arg(L, command)); break;
      case TK_MININDEX: r.MinIndex(Arg(L, command)); break;
      case TK_SUM: r.Sum(Arg(L, command)); break;
      case TK_SORTUP: r.SortUp(Arg(L, command)); break;
      case TK_SORTDOWN: r.SortDown(Arg(L, command)); break;
      case TK_MAXINDICES: r.MaxIndices(Arg(L, command)); break;
      case TK_MININDICES: r.MinIndices(Arg(L, command)); break;
      // ---- text ----
      case TK_STR:
        r.FormatValue(program, Arg(L, command), 1);
        r.keepText = 1;
        break;
      case TK_CHR: r.Chr(Arg(L, command)); break;
      case TK_ORD: r.Ord(Arg(L, command), program); break;
      case TK_FORMAT: { CRiruVar b = Arg(R, command), a = Arg(L, command); r.Format(a, b, program); break; }
      case TK_LEFT: { CRiruVar b = Arg(R, command), a = Arg(L, command); r.Left(a, b, program); break; }
      case TK_RIGHT: { CRiruVar b = Arg(R, command), a = Arg(L, command); r.Right(a, b, program); break; }
      case TK_MID: {
        CRiruVar c = RR ? Arg(RR, command) : CRiruVar::Integer(-1), b = Arg(RL, command), a = Arg(L, command);
        r.Mid(a, b, c, program);
        break;
      }
      case TK_ELEMENT: {
        CRiruVar c = Arg(RR, command), b = Arg(RL, command), a = Arg(L, command);
        r.Element(a, b, c, program);
        break;
      }
      case TK_INDEX: { CRiruVar b = Arg(R, command), a = Arg(L, command); r.Index(a, b, program); break; }
      case TK_LEN: r.Len(Arg(L, command), program); break;
      case TK_UPPERCASE: r.Upper(Arg(L, command), program); break;
      case TK_LOWERCASE: r.Lower(Arg(L, command), program); break;
      case TK_DATEVALUE: r.DateValue(Arg(L, command), program); break;
      // ---- program state and time ----
      case TK_SMODE: {
        CModalSettings* s = CModalSettings::Current(program);
        r.type = CRiruVar::STRING;
        const int mode = s ? s->m_nMode : 0;
        if (mode == 0 || mode == 1) r.str = AfxLoadString(mode == 1 ? 5407 : 5408);
        break;
      }
      case TK_SCFEAT: {
        r.type = CRiruVar::STRING;
        CModalSettings* s = CModalSettings::Current(program);
        CVTXcommand* c = s && s->ExecutingCommand ? s->ExecutingCommand->GetPrev() : nullptr;
        for (; c; c = c->GetPrev())
          if (c->is_start_block() || c->is_end_block()) break;
        if (c && c->is_start_block() && c->feature()) r.str = c->get_id(0, 0);
        break;
      }
      case TK_SYSTIME: {
        const std::time_t now = std::time(nullptr);
        char buffer[64] = {};
        std::tm local{};
        localtime_r(&now, &local);
        std::strftime(buffer, sizeof buffer, "%a %b %d %H:%M:%S %Y", &local);
        r.str = CString(buffer);
        r.type = CRiruVar::STRING;
        break;
      }
      case TK_SYSTEMDATE:
      case TK_SYSTEMTIME: {
        CRiruVar picture;
        picture.FormatValue(program, Arg(L, command), type == TK_SYSTEMDATE ? 1 : 0);
        r.str = NowText(picture.type == CRiruVar::STRING ? picture.str : CString(), type == TK_SYSTEMDATE);
        r.type = CRiruVar::STRING;
        break;
      }
      // ---- references, variables and user functions ----
      case TK_NAME: r = ReadIdentifier(this, command); break;
      case TK_EXTNAME: r = ReadDataReference(this, command); break;
      case TK_BRACE: r = ReadPointer(text, command); break;
      case TK_CALL: r.CallUserFunction(this, command, nullptr); break;
      case TK_FUNCTION: r.SetUserFunction(this); break;
      default: break;  // no evaluation of its own: integer 0
    }
  } catch (...) {
    r.Clear();
  }
  return r;
}
