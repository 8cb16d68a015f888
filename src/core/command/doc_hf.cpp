#include "core/command/doc_hf.h"

#include <algorithm>

#include "core/program/CommandTextWriters.h"
#include "core/program/part_program.h"

namespace {

constexpr int kRiruMode = 1;
constexpr int kLiveFieldKind = 3;

void PlainField(CVTXpart_program* p, const CString& text) { add_field(p, text.GetString(), 0, 0, nullptr, 0, 0); }

// In RIRU text every piece of header or footer text is a comment.
void TextPiece(CVTXpart_program* p, const CString& text, bool riru) {
  if (riru) PlainField(p, L"$$");
  PlainField(p, text);
}

}  // namespace

CVTXdoc_hf::CVTXdoc_hf(CVTXpart_program* program, const CString* lines, int lineCount, CDocHFView* view,
                       BYTE writeEndOfFile)
    : CVTXcommand(program), Lines(lines), LineCount(lineCount), View(view), WriteEndOfFile(writeEndOfFile) {}

void CVTXdoc_hf::SetLines(const CString* lines, int lineCount) {
  Lines = lines;
  LineCount = lineCount;
}

void CVTXdoc_hf::create_text(int mode) {
  CVTXpart_program* p = GetOwner();
  if (!p) return;
  const DWORD state = p->CurrentDisplayState();
  const bool allowed = (state & ((state & 0x40) ? 0x40000u : 0x80000u)) != 0;
  const bool riru = mode == kRiruMode;
  const bool hasLines = Lines && LineCount > 0;
  bool started = false;
  if (riru && WriteEndOfFile) {
    new_command(this);
    started = true;
    PlainField(p, L"ENDFIL");
    if (allowed && hasLines) new_line(p);
  }
  if (allowed && View) {
    void* dc = View->GetTextDC();
    if (hasLines && !started) {
      new_command(this);
      started = true;
    }
    for (int i = 0; hasLines && i < LineCount; ++i) WriteLine(Lines[i], i, riru, dc);
    View->ReleaseTextDC(dc);
  }
  if (started) end_command(p);
}

void CVTXdoc_hf::WriteLine(CString line, int lineIndex, bool riru, void* dc) {
  CVTXpart_program* p = GetOwner();
  int count = 0;
  int keywords[CDocHFView::kMaxLiveFields] = {};
  int positions[CDocHFView::kMaxLiveFields] = {};
  View->ExpandKeywords(line, count, keywords, positions, dc);
  count = std::clamp(count, 0, static_cast<int>(CDocHFView::kMaxLiveFields));
  if (lineIndex > 0) new_line(p);
  if (riru && line.IsEmpty()) PlainField(p, L"$$");
  int previous = 0;
  for (int f = 0; f < count; ++f) {
    // A position outside the expanded line (or before the previous one) cuts nothing.
    const int position = std::clamp(positions[f], previous, line.GetLength());
    CString piece = line.Mid(previous, position - previous);
    if (!piece.IsEmpty()) TextPiece(p, piece, riru);
    add_field(p, L" ", keywords[f], kLiveFieldKind, nullptr, 0, 0);
    previous = position;
  }
  CString rest = line.Mid(previous);
  if (!rest.IsEmpty()) TextPiece(p, rest, riru);
}
