#pragma once
// The expression parser: reads the text of an expression into a tree of CParseTree
// nodes whose types are the token numbers below. Make one on the stack, call Parse and
// own the tree it returns.
#include <memory>

#include "core/values/ParseTree.h"
#include "exec/ParserInput.h"

// Token numbers, at the same time the node types of the tree and the selectors of the
// evaluator.
enum ExpressionToken : unsigned {
  TK_ABS = 1, TK_ACOS = 2, TK_AND = 3, TK_ANGLEBETWEEN = 4, TK_ARCSEGMENTENDINDEX = 5,
  TK_ARCSEGMENTSTARTINDEX = 6, TK_ARRAY = 7, TK_ASIN = 8, TK_ATAN = 9, TK_CAR = 10, TK_RBRACKET = 11,
  TK_CDR = 12, TK_CHR = 13, TK_COLON = 14, TK_COMMA = 15, TK_CONCAT = 16, TK_COS = 17, TK_RPAREN = 18,
  TK_CROSS = 19, TK_DATEVALUE = 20, TK_DEG2RAD = 21, TK_DELTA = 22, TK_DIST2D = 23, TK_DIST3D = 24,
  TK_SLASH = 25, TK_DOT = 26, TK_FRACTION = 27, TK_POINT = 28, TK_DOUBLE = 29, TK_ELEMENT = 30,
  TK_END = 31, TK_EOL = 32, TK_EOLN = 33, TK_EQUALS = 34, TK_EQUAL = 35, TK_EXP = 36, TK_CARET = 37,
  TK_FORMAT = 38, TK_CALL = 39, TK_FUNCTION = 40, TK_GE = 41, TK_GETCOMMAND = 42, TK_GETHIT = 43,
  TK_GETROTABDATA = 44, TK_GETSETTING = 45, TK_GETTEXT = 46, TK_GT = 47, TK_HIT = 48, TK_HITS = 49,
  TK_IF = 50, TK_INDEX = 51, TK_INT = 52, TK_UNSIGNED = 53, TK_ISIOCHANNELSET = 54, TK_LE = 55,
  TK_LEFT = 56, TK_LEN = 57, TK_LINESEGMENTENDINDEX = 58, TK_LINESEGMENTSTARTINDEX = 59, TK_LN = 60,
  TK_LOG = 61, TK_LOWERCASE = 62, TK_LT = 63, TK_MAX = 64, TK_MAXINDEX = 65, TK_MAXINDICES = 66,
  TK_MID = 67, TK_MIN = 68, TK_MININDEX = 69, TK_MININDICES = 70, TK_MINUS = 71, TK_PERCENT = 72,
  TK_MPOINT = 73, TK_STAR = 74, TK_EOF = 75, TK_NE = 76, TK_NOT = 77, TK_LBRACKET = 78, TK_OBTAIN = 79,
  TK_LPAREN = 80, TK_OR = 81, TK_ORD = 82, TK_PLUS = 83, TK_BRACE = 84, TK_PROBEDATA = 85,
  TK_QUALTOOLDATA = 86, TK_QUERY = 87, TK_RAD2DEG = 88, TK_RAWHIT = 89, TK_NUMBER = 90, TK_RIGHT = 91,
  TK_ROUND = 92, TK_SCFEAT = 93, TK_HITREF = 94, TK_SETPROBEDATA = 95, TK_SETROTABDATA = 96,
  TK_NEGATE = 97, TK_UNUSED = 98, TK_SIGNED = 99, TK_SIN = 100, TK_SMODE = 101, TK_SORTDOWN = 102,
  TK_SORTUP = 103, TK_SQRT = 104, TK_STR = 105, TK_STRING = 106, TK_EXTNAME = 107, TK_SUM = 108,
  TK_SYSTEMDATE = 109, TK_SYSTEMTIME = 110, TK_SYSTIME = 111, TK_TAN = 112, TK_BRAKOELEMENT = 113,
  TK_UNIT = 114, TK_UPPERCASE = 115, TK_NAME = 116, TK_VECX = 117, TK_VECY = 118, TK_VECZ = 119,
  TK_VMCS = 120, TK_VPCS = 121, TK_VPOL = 122,
};

// The keyword of a token number ("ABS" for 1), or null for a token that is no keyword.
const wchar_t* ExpressionKeyword(unsigned token);

class CExpressionParser : private CParserInput {
 public:
  // Nesting deeper than this many primaries (parentheses, arguments, operands) is a
  // syntax error instead of a deeper descent.
  static constexpr int kMaxNesting = 200;

  CExpressionParser() = default;
  ~CExpressionParser();
  CExpressionParser(const CExpressionParser&) = delete;
  CExpressionParser& operator=(const CExpressionParser&) = delete;

  // The tree of the text, owned by the caller; null for an empty or malformed text or
  // one with more than blanks after a complete expression.
  CParseTree* Parse(const CString& text);
  // Cuts the leading expression off `text` (and the separator characters after it) and
  // returns it; empty when no expression leads the text.
  CString SplitLeadingExpression(CString& text, const CString& separators);
  // Token recording for later parses: the tokens each successful parse accepted.
  void KeepTokens(int on) { recording_ = on; }
  // The first recorded token (walk through the right children), owned by the parser.
  const CParseTree* GetTokens() const { return firstToken_; }

 private:
  using Tree = std::unique_ptr<CParseTree>;

  // ---- lexer ----
  bool MatchToken(unsigned expected, CString& out, int mode);
  bool ReadStringLiteral(CString& out);
  void RecordToken();
  void ClearTokenList();
  // Reads a token into a new node (mode as MatchToken); null when it is not there.
  Tree Token(unsigned expected, int mode);

  // ---- grammar (see ExpressionParser.cpp for the rules in one place) ----
  Tree ParseExpression();
  Tree ParseLevel(int level);
  Tree ParseLevelRest(int level, Tree& left);
  Tree ParseComparison();
  Tree ParsePrimary();
  Tree ParseNumberAfter(Tree number, int start);
  Tree ParseKeywordCall(Tree keyword, unsigned token);
  Tree ParseArguments(int minimum, int maximum, std::unique_ptr<CParseTree> (&args)[4], int& count);
  Tree ParseListTail();
  Tree ParseFunctionLiteral(Tree keyword);
  Tree ParseProbeArguments();
  Tree ParseSetProbeArguments();
  Tree ParseName(Tree name, int start);
  Tree ParseCallOrExtension();
  Tree ParseExtension();
  bool ParseQualifier();
  bool ParseIndex();
  bool ParseIndexTail();
  bool ParseHitRange();
  bool ParseExtensionTail();
  bool ParseTailAfterIndex();
  bool ParseCallArguments(Tree& call);
  Tree ParseQueryChain();
  bool Require(unsigned token);
  bool FormExpression();
  void Fail() { syntaxError_ = 1; }

  unsigned lastToken_ = 0;
  CString lastText_;
  int recording_ = 0;
  CParseTree* firstToken_ = nullptr;  // owned, chained through right children
  CParseTree* lastTokenNode_ = nullptr;
  int syntaxError_ = 0;
  int depth_ = 0;
};
