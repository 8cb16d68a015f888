#include <gtest/gtest.h>

#include <vector>

#include "core/command/doc_hf.h"
#include "core/program/CommandTextSink.h"
#include "core/program/part_program.h"

namespace {

// Records each line of text as "field|field|", with a live field as "<mark>".
class CLineSink : public CCommandTextSink {
 public:
  int NewCommand(CVTXcommand*) override {
    ++commands;
    lines.emplace_back();
    return 1;
  }
  LONGLONG AddField(const wchar_t* text, int mark, int kind, void*, int, int) override {
    if (lines.empty()) lines.emplace_back();
    CString f;
    if (kind == 3)
      f.Format(L"<%d>", mark);
    else
      f = text;
    lines.back() += f + L"|";
    return 1;
  }
  int NewLine() override {
    lines.emplace_back();
    return 1;
  }
  int EndCommand() override {
    ++ends;
    return 1;
  }
  int commands = 0, ends = 0;
  std::vector<CString> lines;
};

// "#DATE" expands to a value; "#PAGE" and "#TIME" are live fields (numbers 4 and 7).
class CKeywordView : public CDocHFView {
 public:
  void* GetTextDC() override {
    ++open;
    return this;
  }
  void ReleaseTextDC(void* dc) override {
    if (dc == this) --open;
  }
  void ExpandKeywords(CString& line, int& count, int* keywords, int* positions, void*) override {
    count = 0;
    line.Replace(L"#DATE", L"2026-12-17");
    for (;;) {
      int page = line.Find(L"#PAGE"), time = line.Find(L"#TIME");
      int at = page < 0 ? time : (time < 0 ? page : std::min(page, time));
      if (at < 0 || count == kMaxLiveFields) break;
      keywords[count] = at == page ? 4 : 7;
      positions[count++] = at;
      line.Delete(at, 5);
    }
  }
  int open = 0;
};

constexpr DWORD kHeaderFooterText = 0x80000;

class DocHF : public ::testing::Test {
 protected:
  void SetUp() override { p.EditWindow = &sink; }
  CVTXpart_program p;
  CLineSink sink;
  CKeywordView view;
};

TEST_F(DocHF, LinesBecomeTextPiecesAndLiveFieldsInEditAndRiruText) {
  struct Case {
    const wchar_t* line;
    int mode;
    const wchar_t* written;
  };
  const Case cases[] = {
      {L"Part 77 on #DATE", 4, L"Part 77 on 2026-12-17|"},
      {L"Part 77", 1, L"$$|Part 77|"},
      {L"Page #PAGE of 9", 4, L"Page |<4>| of 9|"},
      {L"Page #PAGE of 9", 1, L"$$|Page |<4>|$$| of 9|"},
      {L"#PAGE#TIME", 4, L"<4>|<7>|"},  // no empty piece between neighbours
      {L"#TIME", 1, L"$$|<7>|"},  // the expanded line is empty
      {L"", 1, L"$$|"},
      {L"", 4, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    sink = CLineSink();
    p.DisplayState = kHeaderFooterText;
    CString lines[1] = {c.line};
    CVTXdoc_hf header(&p, lines, 1, &view, 0);
    header.create_text(c.mode);
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_EQ(sink.lines[0], CString(c.written));
    EXPECT_EQ(sink.commands, 1);
    EXPECT_EQ(sink.ends, 1);
    EXPECT_EQ(view.open, 0);
  }
}

TEST_F(DocHF, TheFooterOpensWithEndfilInRiruText) {
  CString lines[2] = {L"first", L"second"};
  CVTXdoc_hf footer(&p, lines, 2, &view, 1);
  p.DisplayState = kHeaderFooterText;
  footer.create_text(1);
  ASSERT_EQ(sink.lines.size(), 3u);
  EXPECT_EQ(sink.lines[0], CString(L"ENDFIL|"));
  EXPECT_EQ(sink.lines[1], CString(L"$$|first|"));
  EXPECT_EQ(sink.lines[2], CString(L"$$|second|"));
  EXPECT_EQ(sink.commands, 1);
  EXPECT_EQ(sink.ends, 1);

  // In the edit window the footer is its lines alone.
  sink = CLineSink();
  footer.create_text(4);
  ASSERT_EQ(sink.lines.size(), 2u);
  EXPECT_EQ(sink.lines[0], CString(L"first|"));
}

TEST_F(DocHF, WithoutLinesOrWithoutTheAllowingBitOnlyEndfilIsWritten) {
  CVTXdoc_hf footer(&p, nullptr, 0, &view, 1);
  p.DisplayState = kHeaderFooterText;
  footer.create_text(1);
  ASSERT_EQ(sink.lines.size(), 1u);
  EXPECT_EQ(sink.lines[0], CString(L"ENDFIL|"));
  EXPECT_EQ(sink.ends, 1);

  // With bit 0x40 the allowing bit is 0x40000, so 0x80000 alone allows nothing.
  CString lines[1] = {L"text"};
  footer.SetLines(lines, 1);
  p.DisplayState = 0x40 | kHeaderFooterText;
  sink = CLineSink();
  footer.create_text(1);
  ASSERT_EQ(sink.lines.size(), 1u);
  EXPECT_EQ(sink.lines[0], CString(L"ENDFIL|"));

  sink = CLineSink();
  CVTXdoc_hf header(&p, lines, 1, &view, 0);
  header.create_text(1);
  EXPECT_EQ(sink.commands, 0);
  EXPECT_EQ(sink.ends, 0);

  p.DisplayState = 0x40 | 0x40000;
  header.create_text(4);
  ASSERT_EQ(sink.lines.size(), 1u);
  EXPECT_EQ(sink.lines[0], CString(L"text|"));
}

TEST_F(DocHF, LiveFieldPositionsOutsideTheLineCutNothing) {
  class CBadView : public CKeywordView {
    void ExpandKeywords(CString&, int& count, int* keywords, int* positions, void*) override {
      count = 12;  // more than a line may hold
      for (int i = 0; i < kMaxLiveFields; ++i) {
        keywords[i] = i;
        positions[i] = i % 2 ? 1000 : -5;
      }
    }
  } bad;
  CString lines[1] = {L"abc"};
  CVTXdoc_hf header(&p, lines, 1, &bad, 0);
  p.DisplayState = kHeaderFooterText;
  header.create_text(4);
  ASSERT_EQ(sink.lines.size(), 1u);
  EXPECT_EQ(sink.lines[0], CString(L"<0>|abc|<1>|<2>|<3>|<4>|<5>|<6>|<7>|<8>|<9>|"));
}

}  // namespace
