#include <gtest/gtest.h>

#include <filesystem>

#include <memory>

#include "core/command/command.h"
#include "core/files/File_Header.h"
#include "core/program/ProgramFile.h"
#include "core/program/Leapfrog.h"
#include "core/program/TemplateData.h"
#include "core/program/MachineInterfaceBase.h"
#include "core/program/ProgramServices.h"
#include "core/program/start_subroutine.h"
#include "core/program/part_program.h"
#include "core/program/tests/TempDir.h"
#include "core/program/tests/TestCommands.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"
#include "platform/ole/Storage.h"

using testcmd::CComment;
using testcmd::CFragile;
using testcmd::CModern;
using testcmd::CValue;

namespace {

// Saving writes the auto-feature defaults to the settings: they go to a folder of this
// test run instead of the user's.
class RegistryInTempFolder : public ::testing::Environment {
 public:
  void SetUp() override { setenv("VTX_REGISTRY_DIR", dir.Path("registry").c_str(), 1); }
  TempDir dir;
};
const auto* const registryEnvironment = ::testing::AddGlobalTestEnvironment(new RegistryInTempFolder);

class ProgramFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testcmd::RegisterAll();
    CFragile::FailReads = CFragile::FailWrites = 0;
  }
  void TearDown() override { CFragile::FailReads = CFragile::FailWrites = 0; }

  template <class T>
  T* Add(CVTXpart_program& p, const wchar_t* id, double value = 0.0) {
    auto* c = new T(&p);
    c->Id = id;
    c->Value = value;
    c->InsertAtEnd(0, 0);
    p.SetCurrentCommand(c);
    return c;
  }
  // A program with commands of several types; `extra` more values make it longer.
  void Fill(CVTXpart_program& p, int extra = 0, bool modern = true) {
    Add<CValue>(p, L"A1", 1.5);
    auto* note = new CComment(&p);
    note->Text = L"first note";
    note->InsertAtEnd(0, 0);
    p.SetCurrentCommand(note);
    AddSub(p, L"MEASURE_HOLES");
    Add<CFragile>(p, L"F1", -2.25);
    if (modern) Add<CModern>(p, L"M1", 7.0);
    for (int i = 0; i < extra; ++i) Add<CValue>(p, L"LOOP_VALUE_WITH_A_LONG_NAME", i * 0.5);
  }
  CVTXstart_subroutine* AddSub(CVTXpart_program& p, const wchar_t* name) {
    auto* c = new CVTXstart_subroutine(&p);
    c->Name = name;
    c->ArgumentNames = {L"A", L"B"};
    c->ArgumentDefaults = {L"1", L"2+2"};
    c->ArgumentDescriptions = {L"first", L""};
    c->InsertAtEnd(0, 0);
    p.SetCurrentCommand(c);
    return c;
  }
  int Save(CVTXpart_program& p, int schema) {
    p.FileSchema = schema;
    p.SaveAsSchemaChosen = 1;
    int result = 0;
    const int ok = p.Serialize(result, 0, 0, 0, nullptr);
    p.SaveAsSchemaChosen = 0;
    return ok;
  }
  // The program stream of a saved file.
  std::vector<BYTE> Stream(const CString& file) {
    std::vector<BYTE> bytes;
    bool compound = false, damaged = false;
    EXPECT_TRUE(ProgramFile::ReadContainer(file, L"PARTPROG", bytes, compound, damaged));
    return bytes;
  }
  std::vector<int> Types(CVTXpart_program& p) {
    std::vector<int> t;
    for (CVTXcommand* c = p.FirstCommand; c; c = c->GetNext()) t.push_back(c->type());
    return t;
  }
  TempDir dir;
};

TEST_F(ProgramFileTest, SavedAndReopenedProgramsWriteTheSameBytes) {
  // The whole stream, the program settings block at its end included, comes back
  // byte for byte: a program saved, opened and saved again keeps its GUID and options.
  struct Case {
    int schema;
    bool compound;
    std::vector<int> types;  // after reopening
  };
  const Case cases[] = {
      {3091, true, {12345, 195, 170, 75, 196, 197}},
      {3050, true, {12345, 195, 170, 75, 196, 197}},
      {906, false, {12345, 195, 170, 75, 196}},
  };
  for (const Case& c : cases) {
    const CString first = dir.WPath("first" + std::to_string(c.schema) + ".PRG");
    // The copy keeps the file name (the header records it), in a folder of its own.
    std::filesystem::create_directories(dir.Path("again"));
    const CString second = dir.WPath("again/first" + std::to_string(c.schema) + ".PRG");
    CVTXpart_program p(first);
    (new CVTXFile_Header(&p))->InsertAtEnd(0, 0);  // the header owns the first identifier
    Fill(p, 0, c.schema >= 3000);
    ASSERT_EQ(Save(p, c.schema), 1) << c.schema;
    EXPECT_EQ(p.FileSchema, c.schema);
    EXPECT_EQ(p.SchemaNumber, global_VTXSCHEMA);
    const std::vector<BYTE> written = Stream(first);
    EXPECT_EQ(written[0] | written[1] << 8, c.schema & 0xFFFF);

    CVTXpart_program q(first);
    ASSERT_EQ(q.LoadProgram(first), 1) << c.schema << " " << q.LastFileError.ToUtf8();
    EXPECT_EQ(Types(q), c.types) << c.schema;
    EXPECT_EQ(q.FileSchema, c.schema);
    EXPECT_EQ(q.SchemaNumber, global_VTXSCHEMA);
    EXPECT_GE(q.HighestUID, p.FirstCommand->GetNext()->get_UID());
    auto* value = dynamic_cast<CValue*>(q.FirstCommand->GetNext());
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->Id, L"A1");
    EXPECT_EQ(value->Value, 1.5);
    EXPECT_EQ(value->get_UID(), p.FirstCommand->GetNext()->get_UID());

    q.SetPath(second);
    ASSERT_EQ(Save(q, c.schema), 1);
    const std::vector<BYTE> again = Stream(second);
    ASSERT_EQ(again.size(), written.size()) << c.schema;
    for (size_t i = 0; i < again.size(); ++i)
      if (again[i] != written[i]) {
        std::string a, b;
        for (size_t k = i > 24 ? i - 24 : 0; k < i + 16 && k < again.size(); ++k) {
          a += std::to_string(written[k]) + " ";
          b += std::to_string(again[k]) + " ";
        }
        ADD_FAILURE() << c.schema << ": first difference at byte " << i << "\n" << a << "\n" << b;
        break;
      }
    bool compound = false, damaged = false;
    std::vector<BYTE> bytes;
    ASSERT_TRUE(ProgramFile::ReadContainer(second, L"PARTPROG", bytes, compound, damaged));
    EXPECT_EQ(compound, c.compound);
    EXPECT_EQ(q.HasProgramGuid, 1);
    EXPECT_TRUE(q.ProgramGuid == p.ProgramGuid) << c.schema;
  }
}

TEST_F(ProgramFileTest, ACommandTheVersionCannotHoldBecomesAComment) {
  const CString file = dir.WPath("old906.PRG");
  CVTXpart_program p(file);
  Fill(p);
  const ULONGLONG highest = p.HighestUID;
  ASSERT_EQ(Save(p, 906), 1);
  EXPECT_EQ(Types(p), (std::vector<int>{12345, 195, 170, 75, 196, 197}));  // the program keeps it
  EXPECT_EQ(p.HighestUID, highest + 1);  // only the header was added
  CVTXpart_program q(file);
  ASSERT_EQ(q.LoadProgram(file), 1);
  EXPECT_EQ(Types(q), (std::vector<int>{12345, 195, 170, 75, 196, 170}));
  auto* comment = dynamic_cast<CComment*>(q.GetLastCommand());
  ASSERT_NE(comment, nullptr);
  EXPECT_EQ(comment->Kind, L"3");
  EXPECT_FALSE(comment->Text.IsEmpty());
}

TEST_F(ProgramFileTest, AnEmptyProgramIsNeverWritten) {
  const CString file = dir.WPath("empty.PRG");
  CVTXpart_program p(file);
  EXPECT_EQ(Save(p, 3091), 0);
  auto* header = new CVTXFile_Header(&p);
  header->InsertAtEnd(0, 0);
  EXPECT_EQ(Save(p, 3091), 0);  // only the header
  EXPECT_FALSE(dir.Exists("empty.PRG"));
}

TEST_F(ProgramFileTest, ADamagedFramedRecordIsSkippedAndReported) {
  const CString file = dir.WPath("damaged.PRG");
  CVTXpart_program p(file);
  Fill(p);
  ASSERT_EQ(Save(p, 3091), 1);
  CFragile::FailReads = 1;
  CVTXpart_program q(file);
  ASSERT_EQ(q.LoadProgram(file), 1);
  EXPECT_EQ(q.LastFileError, L"Fragile");
  // Every command is there, and the one after the damaged record read correctly.
  EXPECT_EQ(Types(q), (std::vector<int>{12345, 195, 170, 75, 196, 197}));
  auto* modern = dynamic_cast<CModern*>(q.GetLastCommand());
  ASSERT_NE(modern, nullptr);
  EXPECT_EQ(modern->Id, L"M1");
  EXPECT_EQ(modern->Value, 7.0);
}

TEST_F(ProgramFileTest, AnUnframedBrokenRecordLeavesNothingLoaded) {
  const CString file = dir.WPath("old.PRG");
  CVTXpart_program p(file);
  Fill(p);
  ASSERT_EQ(Save(p, 3050), 1);
  CFragile::FailReads = 1;
  CVTXpart_program q(file);
  EXPECT_EQ(q.LoadFromFile(1, 0), 1);  // the reader keeps what came before
  EXPECT_EQ(q.ReadingStopped, 1);
  CVTXpart_program r(file);
  EXPECT_EQ(r.LoadProgram(file), 0);  // an open does not
  EXPECT_EQ(r.FirstCommand, nullptr);
  EXPECT_FALSE(r.LastFileError.IsEmpty());
}

TEST_F(ProgramFileTest, AnEntryOfAnUnknownTypeIsSteppedOverByItsFrame) {
  const CString file = dir.WPath("unknown.PRG");
  CVTXpart_program p(file);
  Fill(p);
  ASSERT_EQ(Save(p, 3091), 1);
  std::vector<BYTE> stream = Stream(file);
  // Renumber the fragile command's type word (196) to one no factory knows.
  int patched = 0;
  for (size_t i = 0; i + 1 < stream.size(); ++i)
    if (stream[i] == 196 && stream[i + 1] == 0 && stream[i + 2] != 0 && !patched) {
      // The type word is followed by the record length and the description "Fragile".
      if (i + 8 < stream.size() && stream[i + 6] == 0xFF) {
        stream[i] = 0x3A, stream[i + 1] = 0x30;  // 12346
        patched = 1;
      }
    }
  ASSERT_EQ(patched, 1);
  dir.Write("plain.PRG", stream);  // the stream alone, read as a plain file
  const CString plain = dir.WPath("plain.PRG");
  CVTXpart_program q(plain);
  ASSERT_EQ(q.LoadProgram(plain), 1);
  EXPECT_EQ(Types(q), (std::vector<int>{12345, 195, 170, 75, 197}));
  EXPECT_NE(q.LastFileError.Find(L"12346"), -1);
}

TEST_F(ProgramFileTest, TruncatedFilesFailAndLeaveTheProgramEmpty) {
  for (int schema : {3091, 906}) {
    const std::string name = "whole" + std::to_string(schema) + ".PRG";
    CVTXpart_program p(dir.WPath(name));
    Fill(p, 120, schema >= 3000);
    ASSERT_EQ(Save(p, schema), 1);
    const std::vector<unsigned char> whole = dir.Read(name);
    ASSERT_GT(whole.size(), 4096u);
    const size_t step = schema == 906 ? 256 : 1024;
    const std::vector<int> all = Types(p);
    for (size_t n = 0; n < whole.size(); n += step) {
      dir.Write("cut.PRG", std::vector<unsigned char>(whole.begin(), whole.begin() + n));
      CVTXpart_program q(dir.WPath("cut.PRG"));
      if (q.LoadProgram(dir.WPath("cut.PRG"))) {
        // Only a cut inside the closing settings block may load, and then completely.
        EXPECT_EQ(Types(q), all) << schema << " at " << n;
        continue;
      }
      EXPECT_EQ(q.FirstCommand, nullptr) << n;
      EXPECT_EQ(q.SchemaNumber, global_VTXSCHEMA);
      EXPECT_EQ(q.LoadingProgram, 0);
      if (n > 0) EXPECT_FALSE(q.LastFileError.IsEmpty()) << schema << " at " << n;
    }
  }
}

TEST_F(ProgramFileTest, HeaderAndSchemaErrorsAreRefused) {
  struct Case {
    DWORD schema;
    WORD headerType;
    const wchar_t* reasonPart;
  };
  const Case cases[] = {
      {3092, 12345, L"newer"},  // a file of a newer version
      {906, 5, L"cannot be read"},
      {0, 12345, L"cannot be read"},
      {0xE011CFD0u, 12345, L"cannot be read"},
  };
  for (const Case& c : cases) {
    CMemFile mem;
    CArchive ar(&mem, CArchive::store);
    ar << c.schema << c.headerType;
    ar.Close();
    const auto size = static_cast<size_t>(mem.GetLength());
    BYTE* data = mem.Detach();
    dir.Write("bad.PRG", std::vector<unsigned char>(data, data + size));
    free(data);
    CVTXpart_program q(dir.WPath("bad.PRG"));
    EXPECT_EQ(q.LoadProgram(dir.WPath("bad.PRG")), 0) << c.schema;
    EXPECT_EQ(q.FirstCommand, nullptr);
    EXPECT_EQ(q.CurrentCommand, nullptr);
    EXPECT_NE(q.LastFileError.Find(c.reasonPart), -1) << q.LastFileError.ToUtf8();
  }
}

TEST_F(ProgramFileTest, AFailedSaveKeepsThePreviousFile) {
  const CString file = dir.WPath("keep.PRG");
  CVTXpart_program p(file);
  Fill(p);
  ASSERT_EQ(Save(p, 3091), 1);
  const auto before = dir.Read("keep.PRG");
  Add<CValue>(p, L"NEW", 3.0);
  CFragile::FailWrites = 1;
  EXPECT_EQ(Save(p, 3091), 0);
  EXPECT_EQ(dir.Read("keep.PRG"), before);
  EXPECT_EQ(p.ModifiedFlag, 1);
  EXPECT_EQ(p.SavingProgram, 0);

  // A folder that does not exist: nothing is written, the failure is reported.
  p.SetPath(dir.WPath("missing/keep.PRG"));
  CFragile::FailWrites = 0;
  EXPECT_EQ(Save(p, 3091), 0);
  EXPECT_FALSE(p.LastFileError.IsEmpty());
  EXPECT_EQ(Save(p, 906), 0);
}

TEST_F(ProgramFileTest, TheSubroutineIndexHoldsOnlyTheNewNames) {
  const CString file = dir.WPath("subs.PRG");
  CVTXpart_program p(file);
  Add<CValue>(p, L"V", 1.0);
  auto* a = AddSub(p, L"A_VERY_LONG_SUBROUTINE_NAME_NUMBER_ONE");
  AddSub(p, L"ANOTHER_RATHER_LONG_SUBROUTINE_NAME");
  ASSERT_EQ(Save(p, 3091), 1);
  std::vector<CString> names;
  int units = -1;
  ASSERT_EQ(CVTXpart_program::ReadSubroutineIndex(file, names, units), 1);
  EXPECT_EQ(names.size(), 2u);

  p.RemoveCommand(p.GetLastCommand());
  a->Name = L"S";
  p.Units = 1;
  ASSERT_EQ(Save(p, 3050), 1);  // older file version: the index still follows the program
  ASSERT_EQ(CVTXpart_program::ReadSubroutineIndex(file, names, units), 1);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0], L"S");
  EXPECT_EQ(units, 1);
  std::vector<BYTE> stream;
  bool compound = false, damaged = false;
  ASSERT_TRUE(ProgramFile::ReadContainer(file, L"SUBROUTINES", stream, compound, damaged));
  EXPECT_EQ(stream.size(), 4u + 2u + 6u + 4u);  // version, count, "S", units

  // The picker reads another file without touching the program it runs in.
  CVTXpart_program other;
  other.FileSchema = 3050;
  ASSERT_EQ(CVTXpart_program::ReadSubroutineIndex(file, names, units), 1);
  EXPECT_EQ(other.FileSchema, 3050);
  EXPECT_EQ(other.SchemaNumber, global_VTXSCHEMA);
  EXPECT_EQ(CVTXpart_program::ReadSubroutineIndex(dir.WPath("none.PRG"), names, units), 0);
}

TEST_F(ProgramFileTest, AutoSaveKeepsTheChosenFileVersion) {
  const CString file = dir.WPath("auto.PRG");
  CVTXpart_program p(file);
  Fill(p);
  p.FileSchema = 3050;
  p.SaveInOlderSchema = 1;
  p.OlderSchemaQuestionAsked = 1;  // the operator kept the older version
  p.ModifiedFlag = 1;
  p.SavedFlag = 0;
  p.AutoSavePending = 1;
  p.AutoSave();
  EXPECT_EQ(p.AutoSavePending, 0);
  const std::vector<BYTE> autoStream = Stream(dir.WPath("AUTOSAVE_auto.PRG"));
  EXPECT_EQ(autoStream[0] | autoStream[1] << 8, global_VTXSCHEMA & 0xFFFF);
  EXPECT_EQ(p.FileSchema, 3050);
  EXPECT_EQ(p.ModifiedFlag, 1);
  EXPECT_EQ(p.SavedFlag, 0);
  EXPECT_EQ(p.Name, L"auto.");
  int result = 0;
  ASSERT_EQ(p.SaveProgram(result), 1);
  const std::vector<BYTE> saved = Stream(file);
  EXPECT_EQ(saved[0] | saved[1] << 8, 3050);
}

TEST_F(ProgramFileTest, LoadingIntoAProgramWithCommandsIsRefused) {
  const CString file = dir.WPath("twice.PRG");
  CVTXpart_program p(file);
  Fill(p);
  ASSERT_EQ(Save(p, 3091), 1);
  EXPECT_EQ(p.LoadProgram(file), 0);
  EXPECT_EQ(Types(p), (std::vector<int>{12345, 195, 170, 75, 196, 197}));
}

TEST_F(ProgramFileTest, OtherStoragesSurviveASaveAndTravelInACopy) {
  const CString file = dir.WPath("reports.PRG");
  CVTXpart_program p(file);
  Fill(p);
  ASSERT_EQ(Save(p, 3091), 1);
  // A custom report stored beside the program stream.
  {
    IStorage *root = nullptr, *reports = nullptr, *report = nullptr;
    IStream* contents = nullptr;
    const DWORD mode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    ASSERT_EQ(StgOpenStorage(file.GetString(), nullptr, mode, nullptr, 0, &root), S_OK);
    ASSERT_EQ(root->CreateStorage(L"CUSTOMREPORTS", mode, 0, 0, &reports), S_OK);
    ASSERT_EQ(reports->CreateStorage(L"wing.rtp", mode, 0, 0, &report), S_OK);
    ASSERT_EQ(report->CreateStream(L"Contents", mode, 0, 0, &contents), S_OK);
    ULONG n = 0;
    contents->Write("abc", 3, &n);
    contents->Release();
    report->Release();
    reports->Release();
    root->Commit(0);
    root->Release();
  }
  EXPECT_TRUE(p.HasCustomReport(L"C:\\reports\\wing.rtp"));
  EXPECT_FALSE(p.HasCustomReport(L"other.rtp"));
  Add<CValue>(p, L"LATER", 1.0);
  ASSERT_EQ(Save(p, 3091), 1);  // the save replaces the program stream only
  EXPECT_TRUE(p.HasCustomReport(L"wing.rtp"));
  const CString copy = dir.WPath("copy.PRG");
  EXPECT_EQ(p.CopyProgramStorageTo(copy.GetString()), 0);
  EXPECT_EQ(Stream(copy), Stream(file));
  EXPECT_EQ(CVTXpart_program::GetProgramFileSchema(copy.GetString()), global_VTXSCHEMA);
  p.SetPath(copy);
  EXPECT_TRUE(p.HasCustomReport(L"wing.rtp"));
}

TEST_F(ProgramFileTest, ReportTemplateDataIsFoundByTheTemplateName) {
  const CString file = dir.WPath("templates.PRG");
  CVTXpart_program p(file);
  Fill(p);
  ASSERT_EQ(Save(p, 3091), 1);
  EXPECT_EQ(HasTemplateData(&p, L"C:\\one\\report.rtp"), 0);
  CTemplateProperty a;
  a.ObjectKey = L"TITLE";
  a.Name = L"Text";
  a.Text = L"first";
  ASSERT_EQ(SaveTemplateProperty(&p, L"C:\\one\\report.rtp", a), 0);
  a.Text = L"second";
  ASSERT_EQ(SaveTemplateProperty(&p, L"D:\\two\\REPORT.RTP", a), 0);  // the same template by name
  CTemplateProperty b;
  b.ObjectKey = L"LOGO";
  b.Name = L"Width";
  b.Type = CTemplateProperty::DOUBLE;
  b.Double = 2.5;
  ASSERT_EQ(SaveTemplateProperty(&p, L"other.rtp", b), 0);
  EXPECT_EQ(HasTemplateData(&p, L"report.rtp"), 1);
  const auto records = LoadTemplateProperties(&p, L"report.rtp");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].Text, L"second");  // appended: the later value wins when applied
  const auto other = LoadTemplateProperties(&p, L"other.rtp");
  ASSERT_EQ(other.size(), 1u);
  EXPECT_EQ(other[0].Double, 2.5);
  EXPECT_EQ(RemoveTemplateData(&p, L"report.rtp"), 1);
  EXPECT_EQ(HasTemplateData(&p, L"report.rtp"), 0);
  EXPECT_EQ(HasTemplateData(&p, L"other.rtp"), 1);
  CVTXpart_program q(file);
  EXPECT_EQ(q.LoadProgram(file), 1);
}

class CFakeMachine : public CMachineInterfaceBase {
 public:
  void SendWaitEnd() override {}
};

TEST_F(ProgramFileTest, LeapfrogTransformsLiveInTheProgramFile) {
  const CString file = dir.WPath("leap.PRG");
  CVTXpart_program p(file);
  Fill(p);
  ASSERT_EQ(Save(p, 3091), 1);
  CFakeMachine arm1, arm2;
  CMachineInterfaceBase* own[2] = {p.MachineInterfaceForArm[0], p.MachineInterfaceForArm[1]};
  p.MachineInterfaceForArm[0] = &arm1;
  p.MachineInterfaceForArm[1] = &arm2;
  EXPECT_EQ(HasLeapfrogTransform(&p, 1), 0);
  EXPECT_EQ(ReadLeapfrogTransform(&p, 1), 1);
  for (int i = 1; i <= 3; ++i) {
    const double twelve[12] = {double(i), 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    arm1.LeapfrogTransform.SetRecord(twelve);
    EXPECT_EQ(WriteLeapfrogTransform(&p, 1), 0);
  }
  const double slave[12] = {0, 5, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  arm2.LeapfrogTransform.SetRecord(slave);
  EXPECT_EQ(WriteLeapfrogTransform(&p, 2), 0);
  arm1.LeapfrogTransform = CTransform();
  arm2.LeapfrogTransform = CTransform();
  EXPECT_EQ(HasLeapfrogTransform(&p, 1), 1);
  EXPECT_EQ(ReadLeapfrogTransform(&p, 1), 0);
  double back[12];
  arm1.LeapfrogTransform.GetRecord(back);
  EXPECT_EQ(back[0], 3.0);  // the newest of three
  EXPECT_EQ(ReadLeapfrogTransform(&p, 2), 0);
  arm2.LeapfrogTransform.GetRecord(back);
  EXPECT_EQ(back[1], 5.0);
  // The identity removes the record; the other arm's stays.
  arm1.LeapfrogTransform = CTransform();
  EXPECT_EQ(WriteLeapfrogTransform(&p, 1), 0);
  EXPECT_EQ(HasLeapfrogTransform(&p, 1), 0);
  EXPECT_EQ(HasLeapfrogTransform(&p, 3), 1);  // arms 2 to 4 share one record
  // The program stream is untouched by all this.
  CVTXpart_program q(file);
  EXPECT_EQ(q.LoadProgram(file), 1);
  p.MachineInterfaceForArm[0] = own[0];
  p.MachineInterfaceForArm[1] = own[1];
}

}  // namespace

namespace {

// A value command that counts its live objects and, like a feature of a bundle
// alignment, has a station copy for the writer to store.
class CCounted : public CValue {
 public:
  explicit CCounted(CVTXpart_program* p) : CValue(p) { ++Live; }
  ~CCounted() override { --Live; }
  int type() override { return 198; }
  CVTXcommand* GetNextStationCopy() override { return Station; }
  CVTXcommand* Station = nullptr;  // not owned
  static inline int Live = 0;
};

}  // namespace

TEST_F(ProgramFileTest, InstancesAndStationCopiesOfAFileGoWithTheProgram) {
  static const bool registered = [] {
    RegisterCommandClass<CCounted>(198);
    MarkCommandTypeRegistered(198);
    return true;
  }();
  (void)registered;
  const CString file = dir.WPath("instances.PRG");
  const int liveBefore = CCounted::Live;
  {
    CVTXpart_program p(file);
    Fill(p);
    // Two commands in a row, each with a copy from an earlier run, and each with a
    // station copy that a value command cannot keep.
    auto* a = Add<CCounted>(p, L"A1", 1.0);
    auto* b = Add<CCounted>(p, L"B1", 2.0);
    std::unique_ptr<CVTXcommand> stationA(a->duplicate_object(0, 1)), stationB(b->duplicate_object(0, 1));
    a->Station = stationA.get();
    b->Station = stationB.get();
    EXPECT_EQ(a->duplicate_object(0, 0), nullptr);
    EXPECT_EQ(b->duplicate_object(0, 0), nullptr);
    ASSERT_NE(b->GetPrevInstance(), nullptr);
    ASSERT_EQ(Save(p, 3091), 1);
    a->Station = b->Station = nullptr;
  }
  EXPECT_EQ(CCounted::Live, liveBefore);

  CVTXpart_program q(file);
  ASSERT_EQ(q.LoadProgram(file), 1) << q.LastFileError.ToUtf8();
  CVTXcommand* b = q.GetLastCommand();
  ASSERT_EQ(b->type(), 198);
  ASSERT_NE(b->GetPrevInstance(), nullptr);
  ASSERT_NE(b->GetPrev()->GetPrevInstance(), nullptr);
  EXPECT_EQ(CCounted::Live, liveBefore + 4);  // the commands and their instances only
  // Closing the program frees the first command's instance before the second one's,
  // which was linked after it.
  q.DeleteAllCommands();
  EXPECT_EQ(CCounted::Live, liveBefore);
}

TEST_F(ProgramFileTest, ARecordLengthBeyondTheFileIsReportedBeforeMemoryIsTaken) {
  const CString file = dir.WPath("lengths.PRG");
  CVTXpart_program p(file);
  Fill(p);
  ASSERT_EQ(Save(p, 3091), 1);
  const std::vector<BYTE> stream = Stream(file);
  // The framed record of a command type: type word, 32-bit length, then its wide
  // description (0xFF 0xFE 0xFF).
  auto recordOf = [&](WORD type) {
    for (size_t i = 0; i + 9 < stream.size(); ++i)
      if ((stream[i] | stream[i + 1] << 8) == type && stream[i + 6] == 0xFF && stream[i + 7] == 0xFE &&
          stream[i + 8] == 0xFF)
        return i;
    return std::string::npos;
  };
  struct Case {
    WORD type;     // the record whose length is damaged
    WORD renamed;  // its type word afterwards (an unknown type is stepped over by its length)
  };
  const Case cases[] = {{12345, 12345}, {195, 195}, {196, 12346}};
  for (const Case& c : cases) {
    std::vector<BYTE> damaged = stream;
    const size_t at = recordOf(c.type);
    ASSERT_NE(at, std::string::npos) << c.type;
    damaged[at] = static_cast<BYTE>(c.renamed), damaged[at + 1] = static_cast<BYTE>(c.renamed >> 8);
    for (int k = 2; k < 6; ++k) damaged[at + k] = 0xFF;  // 4 GiB
    dir.Write("long.PRG", damaged);
    CVTXpart_program q(dir.WPath("long.PRG"));
    EXPECT_EQ(q.LoadProgram(dir.WPath("long.PRG")), 0) << c.type;
    EXPECT_EQ(q.FirstCommand, nullptr) << c.type;
    EXPECT_FALSE(q.LastFileError.IsEmpty()) << c.type;
  }
}
