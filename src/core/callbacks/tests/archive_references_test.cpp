#include <gtest/gtest.h>

#include <vector>

#include "core/callbacks/ArchiveReferences.h"
#include "core/callbacks/MyString.h"
#include "core/command/CommandServices.h"
#include "core/command/command.h"
#include "core/program/part_program.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/CMemFile.h"

namespace {

class IdCommand : public CVTXcommand {
 public:
  IdCommand(CVTXpart_program* p, const wchar_t* id) : CVTXcommand(p), m_id(id) {}
  CString get_id(int, int) override { return m_id; }
  CString m_id;
};

// Writes with `write`, then reads the bytes back with `read`; returns the bytes.
template <class W, class R>
std::vector<BYTE> RoundTrip(W write, R read) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    write(ar);
    ar.Close();
  }
  const ULONGLONG n = file.GetLength();
  BYTE* data = file.Detach();
  std::vector<BYTE> bytes(data, data + n);
  CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&in, CArchive::load);
  read(ar);
  std::free(data);
  return bytes;
}

int g_clipboard = 0;

}  // namespace

TEST(ArchiveReferences, FlagByteFollowsTheSchema) {
  struct Case { int schema; bool flag; };
  const Case cases[] = {{740, false}, {741, true}, {799, true}, {800, false}, {843, false},
                        {844, true},  {899, true}, {900, false}, {929, false}, {930, true}, {3091, true}};
  for (const auto& c : cases) EXPECT_EQ(SchemaHasReferenceFlag(c.schema), c.flag) << c.schema;
}

TEST(ArchiveReferences, ReferencesRoundTripByUidAndById) {
  CVTXpart_program program;
  auto* target = new IdCommand(&program, L"CIR1");
  auto* holder = new IdCommand(&program, L"DIM1");
  ASSERT_EQ(target->InsertAtEnd(0, 0), 0);
  ASSERT_EQ(holder->InsertAtEnd(0, 0), 0);
  struct Case { int schema; int byId; CVTXcommand* ref; size_t bytes; };
  const Case cases[] = {
      {3091, 0, target, 9},   // flag byte and eight bytes of UID
      {3091, 0, nullptr, 9},  // eight zero bytes
      {800, 0, target, 8},    // no flag byte
      {3091, 1, target, 1 + 4 + 8},  // flag, 0xFF 0xFFFE, count 4, four UTF-16 characters
      {3091, 1, nullptr, 1 + 4},     // empty id text
  };
  for (const auto& c : cases) {
    program.SchemaNumber = c.schema;
    SetCopyingById(&program, c.byId);
    CVTXcommand* in = c.ref;
    CVTXcommand* out = target;
    const auto bytes = RoundTrip([&](CArchive& ar) { SerializeCmdPtrAsUID(&program, ar, in, holder); },
                                 [&](CArchive& ar) { SerializeCmdPtrAsUID(&program, ar, out, holder); });
    EXPECT_EQ(bytes.size(), c.bytes) << c.schema << " " << c.byId;
    EXPECT_EQ(out, c.ref) << c.schema << " " << c.byId;
    EXPECT_EQ(IsSerializingReference(&program), 0);
    EXPECT_EQ(ReferenceOriginCommand(&program), nullptr);
  }
  SetCopyingById(&program, 0);
}

TEST(ArchiveReferences, OldSchemaReadsByIdOnlyWhileCopyingOrPasting) {
  CVTXpart_program program;
  auto* target = new IdCommand(&program, L"PNT1");
  ASSERT_EQ(target->InsertAtEnd(0, 0), 0);
  program.SchemaNumber = 800;
  CommandServices().ClipboardActive = [](CVTXpart_program*) { return g_clipboard; };
  g_clipboard = 1;  // cutting to the edit window's buffer, then pasting
  CVTXcommand* in = target;
  CVTXcommand* out = nullptr;
  RoundTrip([&](CArchive& ar) { SerializeCmdPtrAsUIDex(&program, ar, in, target); },
            [&](CArchive& ar) { SerializeCmdPtrAsUIDex(&program, ar, out, target); });
  EXPECT_EQ(out, target);
  g_clipboard = 0;
  CommandServices().ClipboardActive = nullptr;
}

TEST(ArchiveReferences, ScopeIsRestoredWhenTheArchiveFails) {
  CVTXpart_program program;
  program.SchemaNumber = 3091;
  CVTXcommand* out = nullptr;
  std::vector<BYTE> shortRecord = {0, 1, 2};  // flag 0 and a truncated UID
  CMemFile in(shortRecord.data(), static_cast<UINT>(shortRecord.size()));
  CArchive ar(&in, CArchive::load);
  bool thrown = false;
  try {
    SerializeCmdPtrAsUID(&program, ar, out, nullptr);
  } catch (CArchiveException* e) {
    e->Delete();
    thrown = true;
  }
  EXPECT_TRUE(thrown);
  EXPECT_EQ(IsSerializingReference(&program), 0);
}

TEST(ArchiveReferences, SingleByteTextsUseOneLengthRule) {
  CVTXpart_program program;
  program.SchemaNumber = 700;
  struct Case { const wchar_t* text; int count; const wchar_t* read; size_t bytes; };
  const Case cases[] = {
      {L"ABC", 8, L"ABC", 4},
      {L"A\x0100" L"B", 8, L"A?B", 4},       // above 255 as "?"
      {L"ABCDEFG", 8, L"ABCDEFG", 8},       // count - 1 characters and the zero
      {L"ABCDEFGHIJ", 8, L"ABCDEFG", 8},    // cut, still closed by a zero
      {L"", 8, L"", 1},
  };
  for (const auto& c : cases) {
    wchar_t text[32] = {};
    wcscpy(text, c.text);
    wchar_t back[32] = {};
    BYTE after = 0;
    const auto bytes = RoundTrip(
        [&](CArchive& ar) {
          SerializeString(&program, ar, text, c.count, false);
          ar << static_cast<BYTE>(0x5A);  // the next field must be read intact
        },
        [&](CArchive& ar) {
          SerializeString(&program, ar, back, c.count, false);
          ar >> after;
        });
    EXPECT_EQ(bytes.size(), c.bytes + 1) << c.text;
    EXPECT_STREQ(back, c.read);
    EXPECT_EQ(after, 0x5A) << c.text;
  }
}

TEST(ArchiveReferences, WideTextsKeepCountMinusOneCharacters) {
  CVTXpart_program program;
  program.SchemaNumber = 3091;
  wchar_t text[] = L"LONGER THAN BUFFER";
  wchar_t back[6] = {};
  RoundTrip([&](CArchive& ar) { SerializeString(&program, ar, text, 32, false); },
            [&](CArchive& ar) { SerializeString(&program, ar, back, 6, false); });
  EXPECT_STREQ(back, L"LONGE");
}

TEST(ArchiveReferences, ShortTextOfOldSchemasIsElevenBytes) {
  CVTXpart_program program;
  CVTXpart_program* saved = global_part_program_active;
  global_part_program_active = &program;
  program.SchemaNumber = 40;
  std::vector<BYTE> bytes = {'H', 'E', 'L', 'L', 'O', 0, 'X'};
  CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&in, CArchive::load);
  CMyString s;
  ar >> s;
  BYTE next = 0;
  ar >> next;
  EXPECT_EQ(s, CString(L"HELLO"));
  EXPECT_EQ(next, 'X');
  global_part_program_active = saved;
}
