// The grammar of the expression language, in one place.
//
//   expression  := conjunction { "OR" conjunction }
//   conjunction := comparison { "AND" comparison }
//   comparison  := sum [ ( "=" "=" | "<" "=" | "<" ">" | "<" | ">" "=" | ">" ) sum ]
//   sum         := term { ( "+" | "-" ) term }
//   term        := power { ( "*" | "/" | "%" ) power }
//   power       := primary { "^" primary }                 (all levels left-associative)
//   primary     := string | "{" text "}" | signed [fraction] | "-" primary
//                | "." unsigned | unsigned [fraction] | "(" expression ")"
//                | "!" expression | keyword "(" arguments ")" | name suffix
//   suffix      := [ ":" name ] [ "[" expression indextail "]" ] [ call | "." extension ]
//   indextail   := "." "." expression | "," expression indextail
//   call        := "(" expression { "," expression } ")"
//   extension   := "HIT" "[" expression [hitrange] "]" [tail]   (a range needs a tail)
//                | "RAWHIT" "[" expression [hitrange] "]" "." name
//                | "HITS" [tail] | "QUERY" [querychain] | name [tail]
//   hitrange    := "." { "." } expression
//   tail        := "." name [tail] | call | "[" expression indextail "]" [ "." name [tail] | call ]
//   querychain  := "." name [querychain] | call
//
// The keyword calls and the node each builds are listed in kKeywordCalls below. Tokens
// are read on demand: the grammar asks whether the next token is a given one, and
// goes back to the last commit point to try an alternative.
#include "exec/ExpressionParser.h"

#include <cwctype>

namespace {

enum class Shape {
  None,          // KW()
  One,           // left = a
  Two,           // left = a, right = b
  Three,         // left = a, right = ","(b, c)
  Four,          // left = ","(a, b), right = ","(c, d)
  TwoOrThree,    // left = a, right = ","(b, c or null)
  GetText,       // left = "("(a, b or 1), right = c or "THIS"
  GetCommand,    // left = a, right = "("(b or "UID", c or 1)
  OneOrTwo,      // left = a, right = b or 0
  List,          // right = first, left = chain of the rest
  Concat,        // right = first, left = ","(chain of third and later, second)
  Probe,         // left = argument holder
  SetProbe,      // left = argument holder
  Function,      // left = parameter names, right = body
};

struct KeywordCall {
  unsigned token;
  const wchar_t* word;
  Shape shape;
};

// Every keyword is reserved at the start of a primary and must be followed by "(".
const KeywordCall kKeywordCalls[] = {
    {TK_ABS, L"ABS", Shape::One}, {TK_ACOS, L"ACOS", Shape::One}, {TK_ANGLEBETWEEN, L"ANGLEBETWEEN", Shape::Two},
    {TK_ARCSEGMENTENDINDEX, L"ARCSEGMENTENDINDEX", Shape::Four},
    {TK_ARCSEGMENTSTARTINDEX, L"ARCSEGMENTSTARTINDEX", Shape::Four}, {TK_ARRAY, L"ARRAY", Shape::List},
    {TK_ASIN, L"ASIN", Shape::One}, {TK_ATAN, L"ATAN", Shape::One}, {TK_CAR, L"CAR", Shape::One},
    {TK_CDR, L"CDR", Shape::One}, {TK_CHR, L"CHR", Shape::One}, {TK_CONCAT, L"CONCAT", Shape::Concat},
    {TK_COS, L"COS", Shape::One}, {TK_CROSS, L"CROSS", Shape::Two}, {TK_DATEVALUE, L"DATEVALUE", Shape::One},
    {TK_DEG2RAD, L"DEG2RAD", Shape::One}, {TK_DELTA, L"DELTA", Shape::Three}, {TK_DIST2D, L"DIST2D", Shape::Three},
    {TK_DIST3D, L"DIST3D", Shape::Two}, {TK_DOT, L"DOT", Shape::Two}, {TK_DOUBLE, L"DOUBLE", Shape::One},
    {TK_ELEMENT, L"ELEMENT", Shape::Three}, {TK_EOL, L"EOL", Shape::One}, {TK_EOLN, L"EOLN", Shape::One},
    {TK_EQUAL, L"EQUAL", Shape::Two}, {TK_EXP, L"EXP", Shape::One}, {TK_FORMAT, L"FORMAT", Shape::Two},
    {TK_FUNCTION, L"FUNCTION", Shape::Function}, {TK_GETCOMMAND, L"GETCOMMAND", Shape::GetCommand},
    {TK_GETHIT, L"GETHIT", Shape::Two}, {TK_GETROTABDATA, L"GETROTABDATA", Shape::One},
    {TK_GETSETTING, L"GETSETTING", Shape::One}, {TK_GETTEXT, L"GETTEXT", Shape::GetText},
    {TK_IF, L"IF", Shape::Three}, {TK_INDEX, L"INDEX", Shape::Two}, {TK_INT, L"INT", Shape::One},
    {TK_ISIOCHANNELSET, L"ISIOCHANNELSET", Shape::OneOrTwo}, {TK_LEFT, L"LEFT", Shape::Two},
    {TK_LEN, L"LEN", Shape::One}, {TK_LINESEGMENTENDINDEX, L"LINESEGMENTENDINDEX", Shape::Four},
    {TK_LINESEGMENTSTARTINDEX, L"LINESEGMENTSTARTINDEX", Shape::Four}, {TK_LN, L"LN", Shape::One},
    {TK_LOG, L"LOG", Shape::One}, {TK_LOWERCASE, L"LOWERCASE", Shape::One}, {TK_MAX, L"MAX", Shape::One},
    {TK_MAXINDEX, L"MAXINDEX", Shape::One}, {TK_MAXINDICES, L"MAXINDICES", Shape::One},
    {TK_MID, L"MID", Shape::TwoOrThree}, {TK_MIN, L"MIN", Shape::One}, {TK_MININDEX, L"MININDEX", Shape::One},
    {TK_MININDICES, L"MININDICES", Shape::One}, {TK_MPOINT, L"MPOINT", Shape::Three}, {TK_EOF, L"EOF", Shape::One},
    {TK_OBTAIN, L"OBTAIN", Shape::TwoOrThree}, {TK_ORD, L"ORD", Shape::One},
    {TK_PROBEDATA, L"PROBEDATA", Shape::Probe}, {TK_QUALTOOLDATA, L"QUALTOOLDATA", Shape::Probe},
    {TK_RAD2DEG, L"RAD2DEG", Shape::One}, {TK_RIGHT, L"RIGHT", Shape::Two}, {TK_ROUND, L"ROUND", Shape::One},
    {TK_SCFEAT, L"SCFEAT", Shape::None}, {TK_SETPROBEDATA, L"SETPROBEDATA", Shape::SetProbe},
    {TK_SETROTABDATA, L"SETROTABDATA", Shape::Two}, {TK_SIN, L"SIN", Shape::One}, {TK_SMODE, L"SMODE", Shape::None},
    {TK_SORTDOWN, L"SORTDOWN", Shape::One}, {TK_SORTUP, L"SORTUP", Shape::One}, {TK_SQRT, L"SQRT", Shape::One},
    {TK_STR, L"STR", Shape::One}, {TK_SUM, L"SUM", Shape::One}, {TK_SYSTEMDATE, L"SYSTEMDATE", Shape::One},
    {TK_SYSTEMTIME, L"SYSTEMTIME", Shape::One}, {TK_SYSTIME, L"SYSTIME", Shape::None},
    {TK_TAN, L"TAN", Shape::One}, {TK_BRAKOELEMENT, L"BRAKOELEMENT", Shape::One}, {TK_UNIT, L"UNIT", Shape::One},
    {TK_UPPERCASE, L"UPPERCASE", Shape::One}, {TK_VECX, L"VECX", Shape::One}, {TK_VECY, L"VECY", Shape::One},
    {TK_VECZ, L"VECZ", Shape::One}, {TK_VMCS, L"VMCS", Shape::One}, {TK_VPCS, L"VPCS", Shape::One},
    {TK_VPOL, L"VPOL", Shape::Three},
};

// Keywords that are no calls: operators and the words of references.
const KeywordCall kOtherKeywords[] = {
    {TK_AND, L"AND", Shape::None}, {TK_OR, L"OR", Shape::None},       {TK_HIT, L"HIT", Shape::None},
    {TK_HITS, L"HITS", Shape::None}, {TK_QUERY, L"QUERY", Shape::None}, {TK_RAWHIT, L"RAWHIT", Shape::None},
};

// CAR, CDR and EOLN are read with one argument; they evaluate to 0.
const KeywordCall* FindKeyword(unsigned token) {
  for (const auto& k : kKeywordCalls)
    if (k.token == token) return &k;
  for (const auto& k : kOtherKeywords)
    if (k.token == token) return &k;
  return nullptr;
}

const KeywordCall* FindCall(const CString& word) {
  for (const auto& k : kKeywordCalls)
    if (word == k.word) return &k;
  return nullptr;
}

// The token of a single-character token character, 0 for any other character.
unsigned SingleCharToken(wchar_t c) {
  switch (c) {
    case L'!': return TK_NOT;
    case L'%': return TK_PERCENT;
    case L'(': return TK_LPAREN;
    case L')': return TK_RPAREN;
    case L'*': return TK_STAR;
    case L'+': return TK_PLUS;
    case L',': return TK_COMMA;
    case L'-': return TK_MINUS;
    case L'.': return TK_POINT;
    case L'/': return TK_SLASH;
    case L':': return TK_COLON;
    case L'<': return TK_LT;
    case L'=': return TK_EQUALS;
    case L'>': return TK_GT;
    case L'[': return TK_LBRACKET;
    case L']': return TK_RBRACKET;
    case L'^': return TK_CARET;
    case CParserInput::kEnd: return TK_END;
    default: return 0;
  }
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool IsWordEnd(wchar_t c) { return IsBlank(c) || SingleCharToken(c) != 0; }
// Every character but the printable ASCII ones that are neither letters nor digits.
bool IsNameChar(wchar_t c) {
  return !((c >= 0x20 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
           (c >= 0x7B && c <= 0x7E));
}

bool AllDigits(const CString& w, int from) {
  if (w.GetLength() <= from) return false;
  for (int k = from; k < w.GetLength(); ++k)
    if (!IsDigit(w[k])) return false;
  return true;
}

bool MatchesPattern(unsigned expected, const CString& w) {
  switch (expected) {
    case TK_UNSIGNED: return AllDigits(w, 0);
    case TK_SIGNED: return (w[0] == L'+' || w[0] == L'-') && AllDigits(w, 1);
    case TK_FRACTION: return w[0] == L'.' && (w.GetLength() == 1 || AllDigits(w, 1));
    case TK_NAME:
    case TK_EXTNAME:
      if (!IsNameChar(w[0])) return false;
      for (int k = 1; k < w.GetLength(); ++k)
        if (!IsNameChar(w[k]) && w[k] != L'_') return false;
      return true;
    default: {
      const KeywordCall* k = FindKeyword(expected);
      return k && w == k->word;
    }
  }
}

std::unique_ptr<CParseTree> Node(unsigned type, const wchar_t* text) {
  return std::make_unique<CParseTree>(type, CString(text));
}

// A holder node of two entries.
std::unique_ptr<CParseTree> Pair(unsigned type, const wchar_t* text, std::unique_ptr<CParseTree> l,
                                 std::unique_ptr<CParseTree> r) {
  auto n = Node(type, text);
  n->left = l.release();
  n->right = r.release();
  return n;
}

}  // namespace

const wchar_t* ExpressionKeyword(unsigned token) {
  const KeywordCall* k = FindKeyword(token);
  return k ? k->word : nullptr;
}

CExpressionParser::~CExpressionParser() { ClearTokenList(); }

// ---------------------------------------------------------------- lexer

bool CExpressionParser::MatchToken(unsigned expected, CString& out, int mode) {
  out.Empty();
  if (mode == 0) Restore();
  else if (Commit()) RecordToken();
  wchar_t c = NextChar();
  while (IsBlank(c)) c = NextChar();
  bool yes = false;
  if (expected == TK_STRING) {
    yes = c == L'"' && ReadStringLiteral(out);
  } else if (expected == TK_BRACE) {
    if (c != L'{') return false;
    for (wchar_t b = NextChar(); b != L'}'; b = NextChar()) {
      if (b == kEnd) return false;
      out += b;
    }
    yes = true;
  } else if (SingleCharToken(c) && SingleCharToken(c) == expected) {
    out = CString(c, 1);
    yes = true;
  } else if (c == kEnd) {
    return false;
  } else {
    CString word(c, 1);
    for (wchar_t n = NextChar();; n = NextChar()) {
      if (n == kEnd || IsWordEnd(n)) break;
      word += n;
    }
    Unget(1);
    word.MakeUpper();
    out = word;
    yes = MatchesPattern(expected, word);
  }
  if (yes) {
    lastToken_ = expected;
    lastText_ = out;
  }
  return yes;
}

bool CExpressionParser::ReadStringLiteral(CString& out) {
  CString text;
  for (;;) {
    wchar_t c = NextChar();
    if (c == kEnd) break;
    if (c == L'"') {
      out = text;
      return true;
    }
    if (c == L'\\') {
      const wchar_t n = NextChar();
      if (n == L'"' || n == L'\\') {
        text += n;
        continue;
      }
      text += L'\\';
      if (n == kEnd) break;
      text += n;
      continue;
    }
    text += c;
  }
  Restore();  // unterminated
  return false;
}

void CExpressionParser::RecordToken() {
  if (!recording_ || (lastText_.IsEmpty() && lastToken_ != TK_STRING)) return;
  auto* n = new CParseTree(lastToken_, lastText_);
  if (lastTokenNode_) lastTokenNode_->right = n;
  else firstToken_ = n;
  lastTokenNode_ = n;
}

void CExpressionParser::ClearTokenList() {
  // The list hangs on right children: free it link by link.
  while (firstToken_) {
    CParseTree* next = firstToken_->right;
    firstToken_->right = nullptr;
    delete firstToken_;
    firstToken_ = next;
  }
  lastTokenNode_ = nullptr;
}

CExpressionParser::Tree CExpressionParser::Token(unsigned expected, int mode) {
  CString text;
  if (!MatchToken(expected, text, mode)) return nullptr;
  return std::make_unique<CParseTree>(expected, text);
}

bool CExpressionParser::Require(unsigned token) {
  if (Token(token, 1)) return true;
  Fail();
  return false;
}

// ---------------------------------------------------------------- entry points

CParseTree* CExpressionParser::Parse(const CString& text) {
  if (text.IsEmpty()) return nullptr;
  SetText(text);
  ClearTokenList();
  syntaxError_ = 0;
  depth_ = 0;
  Tree tree = ParseExpression();
  CString end;
  if (!MatchToken(TK_END, end, 1)) Fail();
  if (syntaxError_ || !tree) return nullptr;
  return tree.release();
}

CString CExpressionParser::SplitLeadingExpression(CString& text, const CString& separators) {
  if (text.IsEmpty()) return CString();
  SetText(text);
  depth_ = 0;
  Tree tree = ParseExpression();
  if (!tree) return CString();
  const CString leading = text.Left(readPos);
  CString rest = text.Mid(readPos);
  int skip = 0;
  while (skip < rest.GetLength() && separators.Find(rest[skip]) >= 0) ++skip;
  text = rest.Mid(skip);
  return leading;
}

// ---------------------------------------------------------------- operators

CExpressionParser::Tree CExpressionParser::ParseExpression() { return ParseLevel(1); }

// Levels 1 OR, 2 AND, 3 comparison, 4 + -, 5 * / %, 6 ^.
CExpressionParser::Tree CExpressionParser::ParseLevel(int level) {
  static const unsigned kOperators[7][3] = {
      {}, {TK_OR}, {TK_AND}, {}, {TK_PLUS, TK_MINUS}, {TK_STAR, TK_SLASH, TK_PERCENT}, {TK_CARET}};
  if (level == 3) return ParseComparison();
  Tree operand = level == 6 ? ParsePrimary() : ParseLevel(level + 1);
  if (!operand) {
    Fail();
    return nullptr;
  }
  for (;;) {
    Tree op;
    for (int k = 0; k < 3 && kOperators[level][k] && !op; ++k) op = Token(kOperators[level][k], k == 0 ? 1 : 0);
    if (!op) {
      Restore();
      return operand;
    }
    Tree right = level == 6 ? ParsePrimary() : ParseLevel(level + 1);
    if (!right) {
      Fail();
      return nullptr;
    }
    op->left = operand.release();
    op->right = right.release();
    operand = std::move(op);
  }
}

CExpressionParser::Tree CExpressionParser::ParseComparison() {
  Tree left = ParseLevel(4);
  if (!left) {
    Fail();
    return nullptr;
  }
  Tree op;
  if (Token(TK_EQUALS, 1)) {
    op = Token(TK_EQUALS, 1);
    if (!op) {
      Fail();
      return nullptr;
    }
    op->text = L"==";
  } else if (Token(TK_LT, 0)) {
    if ((op = Token(TK_EQUALS, 1))) {
      op->type = TK_LE;
      op->text = L"<=";
    } else if ((op = Token(TK_GT, 0))) {
      op->type = TK_NE;
      op->text = L"<>";
    } else {
      Restore();
      op = Node(TK_LT, L"<");
    }
  } else if (Token(TK_GT, 0)) {
    if ((op = Token(TK_EQUALS, 1))) {
      op->type = TK_GE;
      op->text = L">=";
    } else {
      Restore();
      op = Node(TK_GT, L">");
    }
  } else {
    Restore();
    return left;
  }
  Tree right = ParseLevel(4);
  if (!right) {
    Fail();
    return nullptr;
  }
  op->left = left.release();
  op->right = right.release();
  return op;
}

// ---------------------------------------------------------------- primaries

CExpressionParser::Tree CExpressionParser::ParsePrimary() {
  struct Depth {
    int& d;
    explicit Depth(int& v) : d(++v) {}
    ~Depth() { --d; }
  } depth(depth_);
  if (depth_ > kMaxNesting) {
    Fail();
    return nullptr;
  }
  const int start = readPos;
  Tree t;
  if ((t = Token(TK_STRING, 1))) return t;
  if ((t = Token(TK_BRACE, 0))) return t;
  if ((t = Token(TK_SIGNED, 0))) return ParseNumberAfter(std::move(t), start);
  if ((t = Token(TK_MINUS, 0))) {
    Tree operand = ParsePrimary();
    if (!operand) {
      Fail();
      return nullptr;
    }
    t->type = TK_NEGATE;
    t->left = operand.release();
    return t;
  }
  if ((t = Token(TK_POINT, 0))) {
    if (!Require(TK_UNSIGNED)) return nullptr;
    t->type = TK_NUMBER;
    t->text = Substring(start, readPos);
    return t;
  }
  if ((t = Token(TK_UNSIGNED, 0))) return ParseNumberAfter(std::move(t), start);
  if ((t = Token(TK_LPAREN, 0))) {
    Tree inner = ParseExpression();
    if (!Require(TK_RPAREN) || !inner) return nullptr;
    return inner;
  }
  if ((t = Token(TK_NOT, 0))) {
    Tree operand = ParseExpression();
    if (!operand) return nullptr;
    t->left = operand.release();
    return t;
  }
  // A keyword call: the word is read once and looked up in the call table.
  CString word;
  MatchToken(TK_NAME, word, 0);
  if (const KeywordCall* k = FindCall(word)) {
    if ((t = Token(k->token, 0))) return ParseKeywordCall(std::move(t), k->token);
  }
  if ((t = Token(TK_NAME, 0))) return ParseName(std::move(t), start);
  return nullptr;
}

CExpressionParser::Tree CExpressionParser::ParseNumberAfter(Tree number, int start) {
  if (!Token(TK_FRACTION, 1)) Restore();
  number->type = TK_NUMBER;
  number->text = Substring(start, readPos);
  return number;
}

CExpressionParser::Tree CExpressionParser::ParseListTail() {
  Tree first;
  CParseTree* last = nullptr;
  for (;;) {
    Tree comma = Token(TK_COMMA, 1);
    if (!comma) {
      Restore();
      return first;
    }
    Tree element = ParseExpression();
    if (!element) {
      Fail();
      return nullptr;
    }
    comma->right = element.release();
    CParseTree* link = comma.get();
    if (last) last->left = comma.release();
    else first = std::move(comma);
    last = link;
  }
}

// Reads min to max comma-separated arguments and the closing ")".
CExpressionParser::Tree CExpressionParser::ParseArguments(int minimum, int maximum, Tree (&args)[4], int& count) {
  count = 0;
  args[count] = ParseExpression();
  if (!args[count]) {
    Fail();
    return nullptr;
  }
  ++count;
  while (count < maximum) {
    if (!Token(TK_COMMA, 1)) {
      Restore();
      break;
    }
    args[count] = ParseExpression();
    if (!args[count]) {
      Fail();
      return nullptr;
    }
    ++count;
  }
  if (count < minimum) {
    Require(TK_COMMA);
    return nullptr;
  }
  Tree close = Token(TK_RPAREN, 1);
  if (!close) Fail();
  return close;
}

CExpressionParser::Tree CExpressionParser::ParseKeywordCall(Tree kw, unsigned token) {
  const KeywordCall* k = FindKeyword(token);
  if (!Require(TK_LPAREN)) return nullptr;
  Tree a[4];
  int n = 0;
  auto args = [&](int lo, int hi) { return ParseArguments(lo, hi, a, n) != nullptr; };
  auto orNumber = [](Tree& t, const wchar_t* text) { return t ? std::move(t) : Node(TK_NUMBER, text); };
  auto orString = [](Tree& t, const wchar_t* text) { return t ? std::move(t) : Node(TK_STRING, text); };
  switch (k->shape) {
    case Shape::None:
      if (!Require(TK_RPAREN)) return nullptr;
      return kw;
    case Shape::One:
      if (!args(1, 1)) return nullptr;
      kw->left = a[0].release();
      return kw;
    case Shape::Two:
      if (!args(2, 2)) return nullptr;
      kw->left = a[0].release();
      kw->right = a[1].release();
      return kw;
    case Shape::Three:
    case Shape::TwoOrThree:
      if (!args(k->shape == Shape::Three ? 3 : 2, 3)) return nullptr;
      kw->left = a[0].release();
      kw->right = Pair(TK_COMMA, L",", std::move(a[1]), std::move(a[2])).release();
      return kw;
    case Shape::Four:
      if (!args(4, 4)) return nullptr;
      kw->left = Pair(TK_COMMA, L",", std::move(a[0]), std::move(a[1])).release();
      kw->right = Pair(TK_COMMA, L",", std::move(a[2]), std::move(a[3])).release();
      return kw;
    case Shape::GetText:
      if (!args(1, 3)) return nullptr;
      kw->left = Pair(TK_LPAREN, L"(", std::move(a[0]), orNumber(a[1], L"1")).release();
      kw->right = orString(a[2], L"THIS").release();
      return kw;
    case Shape::GetCommand:
      if (!args(1, 3)) return nullptr;
      kw->left = a[0].release();
      kw->right = Pair(TK_LPAREN, L"(", orString(a[1], L"UID"), orNumber(a[2], L"1")).release();
      return kw;
    case Shape::OneOrTwo:
      if (!args(1, 2)) return nullptr;
      kw->left = a[0].release();
      kw->right = orNumber(a[1], L"0").release();
      return kw;
    case Shape::List:
    case Shape::Concat: {
      Tree first = ParseExpression();
      if (!first) {
        Fail();
        return nullptr;
      }
      Tree second;
      if (k->shape == Shape::Concat) {
        if (!Require(TK_COMMA)) return nullptr;
        second = ParseExpression();
        if (!second) {
          Fail();
          return nullptr;
        }
      }
      Tree rest = ParseListTail();
      if (syntaxError_ || !Require(TK_RPAREN)) return nullptr;
      kw->right = first.release();
      kw->left = k->shape == Shape::Concat ? Pair(TK_COMMA, L",", std::move(rest), std::move(second)).release()
                                           : rest.release();
      return kw;
    }
    case Shape::Probe: {
      Tree holder = ParseProbeArguments();
      if (!holder) return nullptr;
      kw->left = holder.release();
      return kw;
    }
    case Shape::SetProbe: {
      Tree holder = ParseSetProbeArguments();
      if (!holder) return nullptr;
      kw->left = holder.release();
      return kw;
    }
    case Shape::Function: return ParseFunctionLiteral(std::move(kw));
  }
  return nullptr;
}

CExpressionParser::Tree CExpressionParser::ParseProbeArguments() {
  if (Tree close = Token(TK_RPAREN, 1)) {
    close->type = TK_STRING;
    close->text = L"DEFAULT";
    close->left = Node(TK_STRING, L"DEFAULT").release();
    close->right = Node(TK_STRING, L"DEFAULT").release();
    return close;
  }
  Restore();
  Tree a[4];
  int n = 0;
  Tree close = ParseArguments(1, 3, a, n);
  if (!close) return nullptr;
  close->left = a[0].release();
  close->right = Pair(TK_RPAREN, L")", a[1] ? std::move(a[1]) : Node(TK_STRING, L"DEFAULT"),
                      a[2] ? std::move(a[2]) : Node(TK_STRING, L"DEFAULT"))
                     .release();
  return close;
}

CExpressionParser::Tree CExpressionParser::ParseSetProbeArguments() {
  Tree a[4];
  int n = 0;
  Tree close = ParseArguments(2, 4, a, n);
  if (!close) return nullptr;
  close->left = Pair(TK_RPAREN, L")", std::move(a[0]), std::move(a[1])).release();
  close->right = Pair(TK_RPAREN, L")", a[2] ? std::move(a[2]) : Node(TK_STRING, L"DEFAULT"),
                      a[3] ? std::move(a[3]) : Node(TK_STRING, L"DEFAULT"))
                     .release();
  return close;
}

// FUNCTION((P1, P2 ...), body): left = P1 with the further names on its left chain.
CExpressionParser::Tree CExpressionParser::ParseFunctionLiteral(Tree kw) {
  if (!Require(TK_LPAREN)) return nullptr;
  Tree first = Token(TK_NAME, 1);
  if (!first) {
    Fail();
    return nullptr;
  }
  CParseTree* last = first.get();
  for (;;) {
    if (!Token(TK_COMMA, 1)) {
      Restore();
      break;
    }
    Tree name = Token(TK_NAME, 1);
    if (!name) {
      Fail();
      return nullptr;
    }
    last->left = name.release();
    last = last->left;
  }
  if (!Require(TK_RPAREN) || !Require(TK_COMMA)) return nullptr;
  Tree body = ParseExpression();
  if (!body || !Require(TK_RPAREN)) {
    Fail();
    return nullptr;
  }
  kw->left = first.release();
  kw->right = body.release();
  return kw;
}

// ---------------------------------------------------------------- names and references

// An expression read for its form only (inside a reference text).
bool CExpressionParser::FormExpression() {
  if (ParseExpression()) return true;
  Fail();
  return false;
}

CExpressionParser::Tree CExpressionParser::ParseName(Tree name, int start) {
  if (!ParseQualifier() && syntaxError_) return nullptr;
  if (!ParseIndex() && syntaxError_) return nullptr;
  Tree suffix = ParseCallOrExtension();
  if (syntaxError_) return nullptr;
  CString written = Substring(start, readPos);
  written.Trim();
  if (suffix && suffix->type == TK_CALL) {
    const int paren = written.Find(L'(');
    suffix->text = paren >= 0 ? written.Left(paren) : written;
    suffix->text.Trim();
    return suffix;
  }
  if (suffix && suffix->type == TK_QUERY) {
    name->left = suffix.release();
    return name;
  }
  name->text = written;
  if (suffix) name->type = suffix->type;
  return name;
}

bool CExpressionParser::ParseQualifier() {
  if (!Token(TK_COLON, 1)) {
    Restore();
    return false;
  }
  return Require(TK_NAME);
}

bool CExpressionParser::ParseIndex() {
  if (!Token(TK_LBRACKET, 1)) {
    Restore();
    return false;
  }
  if (!FormExpression()) return false;
  ParseIndexTail();
  return !syntaxError_ && Require(TK_RBRACKET);
}

bool CExpressionParser::ParseIndexTail() {
  if (Token(TK_POINT, 1)) return Require(TK_POINT) && FormExpression();
  if (Token(TK_COMMA, 0)) return FormExpression() && (ParseIndexTail() || !syntaxError_);
  Restore();
  return false;
}

bool CExpressionParser::ParseCallArguments(Tree& call) {
  Tree first = ParseExpression();
  if (!first) {
    Fail();
    return false;
  }
  Tree rest = ParseListTail();
  if (syntaxError_ || !Require(TK_RPAREN)) return false;
  call->type = TK_CALL;
  call->right = first.release();
  call->left = rest.release();
  return true;
}

CExpressionParser::Tree CExpressionParser::ParseCallOrExtension() {
  if (Tree open = Token(TK_LPAREN, 1)) return ParseCallArguments(open) ? std::move(open) : nullptr;
  if (Token(TK_POINT, 0)) {
    Tree extension = ParseExtension();
    if (!extension) Fail();
    return extension;
  }
  Restore();
  return nullptr;
}

CExpressionParser::Tree CExpressionParser::ParseExtension() {
  if (Tree hit = Token(TK_HIT, 1)) {
    if (!Require(TK_LBRACKET) || !FormExpression()) return nullptr;
    const bool range = ParseHitRange();
    if (syntaxError_ || !Require(TK_RBRACKET)) return nullptr;
    const bool tail = ParseExtensionTail();
    if (syntaxError_ || (range && !tail)) {
      Fail();
      return nullptr;
    }
    hit->type = tail ? TK_HIT : TK_HITREF;
    return hit;
  }
  if (Tree raw = Token(TK_RAWHIT, 0)) {
    if (!Require(TK_LBRACKET) || !FormExpression()) return nullptr;
    ParseHitRange();
    if (syntaxError_ || !Require(TK_RBRACKET) || !Require(TK_POINT) || !Require(TK_EXTNAME)) return nullptr;
    raw->type = TK_HIT;
    return raw;
  }
  if (Tree hits = Token(TK_HITS, 0)) {
    ParseExtensionTail();
    return syntaxError_ ? nullptr : std::move(hits);
  }
  if (Tree query = Token(TK_QUERY, 0)) {
    Tree chain = ParseQueryChain();
    if (syntaxError_) return nullptr;
    query->left = chain.release();
    return query;
  }
  if (Tree name = Token(TK_EXTNAME, 0)) {
    ParseExtensionTail();
    return syntaxError_ ? nullptr : std::move(name);
  }
  return nullptr;
}

bool CExpressionParser::ParseHitRange() {
  if (!Token(TK_POINT, 1)) {
    Restore();
    return false;
  }
  while (Token(TK_POINT, 1)) {
  }
  Restore();
  return FormExpression();
}

bool CExpressionParser::ParseExtensionTail() {
  if (Token(TK_POINT, 1)) {
    if (!Require(TK_EXTNAME)) return false;
    ParseExtensionTail();
    return !syntaxError_;
  }
  if (Tree open = Token(TK_LPAREN, 0)) return ParseCallArguments(open);
  if (Token(TK_LBRACKET, 0)) {
    if (!FormExpression()) return false;
    ParseIndexTail();
    if (syntaxError_ || !Require(TK_RBRACKET)) return false;
    ParseTailAfterIndex();
    return !syntaxError_;
  }
  Restore();
  return false;
}

bool CExpressionParser::ParseTailAfterIndex() {
  if (Token(TK_POINT, 1)) {
    if (!Require(TK_EXTNAME)) return false;
    ParseExtensionTail();
    return !syntaxError_;
  }
  if (Tree open = Token(TK_LPAREN, 0)) return ParseCallArguments(open);
  Restore();
  return false;
}

CExpressionParser::Tree CExpressionParser::ParseQueryChain() {
  if (Tree point = Token(TK_POINT, 1)) {
    Tree name = Token(TK_EXTNAME, 1);
    if (!name) {
      Fail();
      return nullptr;
    }
    point->right = name.release();
    point->left = ParseQueryChain().release();
    return syntaxError_ ? nullptr : std::move(point);
  }
  if (Tree open = Token(TK_LPAREN, 0)) return ParseCallArguments(open) ? std::move(open) : nullptr;
  Restore();
  return nullptr;
}
