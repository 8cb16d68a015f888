#include <gtest/gtest.h>

#include "core/command/end_align.h"
#include "core/command/end_feature.h"
#include "core/command/end_hit.h"
#include "core/command/end_program.h"
#include "core/command/end_subroutine.h"
#include "core/command/end_sweep.h"
#include "core/command/end_zelos_form.h"
#include "core/command/end_zelos_report.h"
#include "core/program/CommandTextSink.h"
#include "core/command/CommandServices.h"
#include "core/program/PostOutFile.h"
#include <memory>
#include <vector>
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "core/program/tests/TempDir.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"
#include "core/program/tests/TestCommands.h"
#include "core/program/v_ident.h"
#include "core/command/form_feed.h"
#include "core/command/gap_only.h"
#include "core/command/DisplayPrecision.h"
#include "platform/afx/CList.h"
#include "platform/afx/CStringList.h"

using testcmd::CValue;

namespace {

class CFeature : public CValue {
 public:
  using CValue::CValue;
  int feature() override { return 2; }
  int is_start_block() override { return 1; }
};

class CLines : public CCommandTextSink {
 public:
  int NewCommand(CVTXcommand*) override { return 1; }
  LONGLONG AddField(const wchar_t* text, int, int, void*, int, int) override {
    written += text;
    return 1;
  }
  int NewLine() override { return 1; }
  int EndCommand() override { return 1; }
  CString written;
};

TEST(BlockEnds, MarkersAnswerTheBlockQueries) {
  CVTXpart_program p;
  struct Case {
    CVTXcommand* c;
    int type, endBlock, inFeature, motion;
  };
  CVTXend_align a(&p);
  CVTXend_hit h(&p);
  CVTXend_program prog(&p);
  CVTXend_subroutine sub(&p);
  CVTXend_sweep sweep(&p);
  const Case kCases[] = {
      {&a, 19, 1, 0, 0}, {&h, 302, 1, 1, 0}, {&prog, 169, 0, 0, 0}, {&sub, 77, 0, 0, 0}, {&sweep, 159, 1, 0, 1},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(c.c->type(), c.type);
    EXPECT_EQ(c.c->is_end_block(), c.endBlock) << c.type;
    EXPECT_EQ(c.c->can_insert_in_fet(), c.inFeature) << c.type;
    EXPECT_EQ(c.c->generates_motion(), c.motion) << c.type;
  }
  EXPECT_EQ(a.can_insert_in_aln(), 1);
  EXPECT_EQ(sub.can_insert_in_between(), 1);
  EXPECT_EQ(sub.is_flow_command(), 1);
}

TEST(BlockEnds, TheEndOfAFeatureLinksItAndQueuesItsCallBack) {
  testcmd::RegisterAll();
  static CVTXcommand* calledFor = nullptr;
  ProgramServices().QueueEndCallBack = [](CVTXpart_program*, CVTXcommand* f, int) -> CMachineRequestBase* {
    calledFor = f;
    return nullptr;
  };
  CVTXpart_program p;
  auto* f = new CFeature(&p);
  f->InsertAtEnd(0, 0);
  p.SetCurrentCommand(f);
  auto* hit = new CValue(&p);
  hit->InsertAtEnd(0, 0);
  p.SetCurrentCommand(hit);
  auto* end = new CVTXend_feature(&p);
  EXPECT_EQ(end->LinkedFeature, f);
  end->InsertAtEnd(0, 0);
  EXPECT_EQ(end->type(), 213);
  EXPECT_EQ(end->is_measured_feature_command(0, 0), 1);
  EXPECT_EQ(end->is_measured_feature_command(1, 0), 0);
  CModalSettingsBase list(&p);
  list.ExecuteMode = 1;
  p.ActiveSettings = &list;
  end->executeprivate(0, 0);
  EXPECT_EQ(list.CurrentFeature, f);
  EXPECT_EQ(calledFor, f);
  p.ActiveSettings = nullptr;
  ProgramServices().QueueEndCallBack = nullptr;
}

TEST(BlockEnds, TextFollowsTheDisplayState) {
  CVTXpart_program p;
  CLines edit;
  p.EditWindow = &edit;
  CVTXend_hit h(&p);
  CVTXend_align a(&p);
  CVTXend_program prog(&p);
  p.DisplayState = 0x40;  // summary text: only the hit end writes
  h.create_text(4);
  a.create_text(4);
  prog.create_text(4);
  EXPECT_EQ(edit.written, L"ENDHIT/");
  edit.written = CString();
  p.DisplayState = 1024;
  a.create_text(4);
  prog.create_text(4);
  EXPECT_EQ(edit.written, S_ES_ALIGNMENT_END + S_ES_PROGRAM_FS + S_ES_END);
}

TEST(BlockEnds, OldFormAndReportMarkersAreDroppedWhenRead) {
  testcmd::RegisterAll();
  TempDir dir;
  const CString file = dir.WPath("old.PRG");
  CVTXpart_program p(file);
  for (CVTXcommand* c : {static_cast<CVTXcommand*>(new CValue(&p)), static_cast<CVTXcommand*>(new CVTXend_zelos_form(&p)),
                         static_cast<CVTXcommand*>(new CVTXend_zelos_report(&p)),
                         static_cast<CVTXcommand*>(new CVTXend_program(&p))}) {
    c->InsertAtEnd(0, 0);
    p.SetCurrentCommand(c);
  }
  int result = 0;
  ASSERT_EQ(p.Serialize(result, 0, 0, 0, nullptr), 1);
  CVTXpart_program q(file);
  ASSERT_EQ(q.LoadProgram(file), 1);
  std::vector<int> types;
  for (CVTXcommand* c = q.FirstCommand; c; c = c->GetNext()) types.push_back(c->type());
  EXPECT_EQ(types, (std::vector<int>{12345, 195, 169}));
}

TEST(BlockEnds, TheEndOfTheProgramBecomesTheEndCommand) {
  CVTXpart_program p;
  CModalSettingsBase list(&p);
  p.ActiveSettings = &list;
  CVTXend_program end(&p);
  end.executeprivate(0, 0);
  EXPECT_EQ(list.EndCommand, &end);
  p.ActiveSettings = nullptr;
}

TEST(Vident, ReferencesToggleAndText) {
  testcmd::RegisterAll();
  CVTXpart_program p;
  std::vector<CValue*> v;
  for (int i = 0; i < 3; ++i) {
    v.push_back(new CValue(&p));
    v.back()->Id.Format(L"F%d", i + 1);
    v.back()->InsertAtEnd(0, 0);
    p.SetCurrentCommand(v.back());
  }
  auto* vident = new CVTXv_ident(&p);
  vident->InsertAtEnd(0, 0);
  p.SetCurrentCommand(vident);
  EXPECT_EQ(vident->MinorToggle, 0);
  EXPECT_TRUE(vident->References.empty());
  vident->read_text(L"7", static_cast<D_TYPES::D_TYPE>(486), 0);
  EXPECT_EQ(vident->MinorToggle, 7);
  vident->read_text(L"300", static_cast<D_TYPES::D_TYPE>(486), 0);
  EXPECT_EQ(vident->MinorToggle, 44);  // low 8 bits
  vident->read_text(L"F1", static_cast<D_TYPES::D_TYPE>(3), 1);
  vident->read_text(L"F3", static_cast<D_TYPES::D_TYPE>(3), 2);
  ASSERT_EQ(vident->References.size(), 2u);
  EXPECT_EQ(vident->References[1], v[2]);
  CList<CVTXcommand*, CVTXcommand*> preds;
  EXPECT_EQ(vident->predecessors(preds), 1);
  EXPECT_EQ(preds.GetCount(), 2);
  CString text;
  int value = 0;
  std::unique_ptr<D_TYPES::D_TYPE2> id(vident->get_data(static_cast<D_TYPES::D_TYPE>(3), 2, text, value));
  ASSERT_NE(id, nullptr);
  id->GetText(text);
  EXPECT_EQ(text, L"F3");
  EXPECT_EQ(vident->get_data(static_cast<D_TYPES::D_TYPE>(3), 3, text, value), nullptr);

  // The file drops a reference that no longer resolves.
  CMemFile mem;
  {
    CArchive ar(&mem, CArchive::store);
    vident->Serialize(ar);
    ar.Close();
  }
  p.RemoveCommand(v[0]);
  EXPECT_EQ(vident->References[0], nullptr);  // the dying command is forgotten
  mem.SeekToBegin();
  CVTXv_ident back(&p);
  CArchive ar(&mem, CArchive::load);
  back.Serialize(ar);
  ASSERT_EQ(back.References.size(), 1u);
  EXPECT_EQ(back.References[0], v[2]);
}

// A reference that no longer resolves keeps its place when an expression of the
// program names that position of the list.
TEST(Vident, AnUnresolvedReferenceNamedByAnExpressionKeepsItsPlace) {
  testcmd::RegisterAll();
  CVTXpart_program p;
  std::vector<CValue*> v;
  for (int i = 0; i < 3; ++i) {
    v.push_back(new CValue(&p));
    v.back()->Id.Format(L"F%d", i + 1);
    v.back()->InsertAtEnd(0, 0);
  }
  auto* vident = new CVTXv_ident(&p);
  vident->InsertAtEnd(0, 0);
  vident->read_text(L"F1", static_cast<D_TYPES::D_TYPE>(3), 1);
  vident->read_text(L"F2", static_cast<D_TYPES::D_TYPE>(3), 2);
  vident->read_text(L"F3", static_cast<D_TYPES::D_TYPE>(3), 3);
  CMemFile mem;
  {
    CArchive ar(&mem, CArchive::store);
    vident->Serialize(ar);
    ar.Close();
  }
  p.RemoveCommand(v[0]);
  p.RemoveCommand(v[1]);
  ProgramServices().HasFieldExpression = [](CVTXpart_program*, CVTXcommand*, int type, int index) {
    return type == 3 && index == 2 ? 1 : 0;
  };
  mem.SeekToBegin();
  CVTXv_ident back(&p);
  {
    CArchive ar(&mem, CArchive::load);
    back.Serialize(ar);
  }
  ProgramServices().HasFieldExpression = nullptr;
  ASSERT_EQ(back.References.size(), 2u);  // F1 dropped, F2's place kept
  EXPECT_EQ(back.References[0], nullptr);
  EXPECT_EQ(back.References[1], v[2]);
}

TEST(SmallCommands, FormFeedAndGapOnly) {
  CVTXpart_program p;
  CLines edit;
  p.EditWindow = &edit;
  CVTXform_feed ff(&p);
  p.DisplayState = 0;
  ff.create_text(4);
  EXPECT_EQ(edit.written, L" ");  // without bit 1 a single blank
  edit.written = CString();
  p.DisplayState = 1;
  ff.create_text(4);
  EXPECT_EQ(edit.written, S_ES_FORM_FEED_FS);

  CModalSettingsBase list(&p);
  CModalSettingsBase* own = p.ActiveSettings;
  p.ActiveSettings = &list;
  auto* gap = new CVTXgap_only(&p);
  gap->InsertAtEnd(0, 0);
  gap->read_text(L"1", static_cast<D_TYPES::D_TYPE>(183), 0);
  EXPECT_EQ(gap->GapOnly, 1);
  gap->read_text(L"65536", static_cast<D_TYPES::D_TYPE>(183), 0);  // only the low 16 bits count
  EXPECT_EQ(gap->GapOnly, 0);
  gap->create_text(4);  // while learning the text makes it current
  EXPECT_EQ(list.GapOnlyCommand, gap);
  list.GapOnlyCommand = nullptr;
  gap->executeprivate(0, 0);
  EXPECT_EQ(list.GapOnlyCommand, gap);
  p.RemoveCommand(gap);
  EXPECT_EQ(list.GapOnlyCommand, nullptr);
  p.ActiveSettings = own;
}

TEST(SmallCommands, DisplayPrecisionFollowsTheUnits) {
  CVTXpart_program p;
  CModalSettingsBase list(&p);
  CModalSettingsBase* own = p.ActiveSettings;
  p.ActiveSettings = &list;
  CVTXDisplayPrecision d(&p, CBitVector(), 9);
  EXPECT_EQ(d.Precision, 6);  // at most 6
  struct Case {
    double inchFactor;
    const wchar_t* text;
    int precision;
  };
  for (const Case& c : {Case{1.0, L"3", 3}, Case{25.4, L"3", 4}, Case{1.0, L"0", 1}, Case{1.0, L"9", 6}}) {
    p.InchFactor = c.inchFactor;
    d.read_text(c.text, static_cast<D_TYPES::D_TYPE>(175), 0);
    EXPECT_EQ(d.Precision, c.precision) << c.text;
  }
  p.InchFactor = 25.4;
  EXPECT_EQ(d.ShownPrecision(), 5);
  d.executeprivate(0, 0);
  EXPECT_EQ(list.DisplayPrecision, 6);
  CStringList words;
  for (const wchar_t* w : {L"DECPL", L"ALL", L"DEFALT"}) words.AddTail(w);
  EXPECT_EQ(d.postin(1, &words, nullptr), 0);
  EXPECT_EQ(d.Precision, 5);
  CStringList bad;
  for (const wchar_t* w : {L"DECPL", L"XYZ", L"3"}) bad.AddTail(w);
  EXPECT_EQ(d.postin(1, &bad, nullptr), 1);
  list.ExecuteMode = 1;
  list.ReportingCommand = &d;
  EXPECT_EQ(d.is_ready(), 1);
  CVTXDisplayPrecision other(&p);
  list.ReportingCommand = &other;
  EXPECT_EQ(d.is_ready(), 0);
  list.ReportingCommand = nullptr;
  p.ActiveSettings = own;
}

// A command of a given type that notes the calls the markers make on it.
class CProbe : public CVTXcommand {
 public:
  CProbe(CVTXpart_program* p, int t, int startsBlock = 0) : CVTXcommand(p), m_type(t), m_start(startsBlock) {}
  int type() override { return m_type; }
  int is_start_block() override { return m_start; }
  int create_dialog(CDialog*&) override { return ++dialogs + 40; }
  int do_math(int stage, int) override {
    computed = stage;
    return 0;
  }
  int IsSupportedBySchema(int) override { return 7; }
  int m_type, m_start;
  int dialogs = 0, computed = 0;
};

// Links commands in order; the test owns them.
void Chain(std::vector<CVTXcommand*> commands) {
  for (size_t i = 0; i + 1 < commands.size(); ++i) {
    commands[i]->SetNextLink(commands[i + 1]);
    commands[i + 1]->SetPrevLink(commands[i]);
  }
}
void Unchain(std::vector<CVTXcommand*> commands) {
  for (CVTXcommand* c : commands) c->SetNextLink(nullptr), c->SetPrevLink(nullptr);
}

TEST(BlockEnds, TheEndOfAScanIsACommandStatementInRiruText) {
  CString endWord;
  if (!endWord.LoadString(12000)) endWord.Empty();
  const CString statement = L"DMESW/COMAND,'" + S_ES_ENDMEAS_FS + L"'";
  struct Case {
    std::vector<int> before;  // types above the marker, top first
    bool statement;
  };
  const Case kCases[] = {
      {{211}, true}, {{212, 214, 214}, true}, {{202, 214}, false}, {{214}, false}, {{}, false},
  };
  for (const Case& c : kCases) {
    CVTXpart_program p;
    CLines edit;
    p.EditWindow = &edit;
    p.DisplayState = 512;
    std::vector<std::unique_ptr<CProbe>> owned;
    std::vector<CVTXcommand*> chain;
    for (int t : c.before) {
      owned.push_back(std::make_unique<CProbe>(&p, t));
      chain.push_back(owned.back().get());
    }
    CVTXend_feature end(&p);
    chain.push_back(&end);
    Chain(chain);
    end.create_text(1);
    EXPECT_EQ(edit.written, c.statement ? statement : endWord) << c.before.size();
    edit.written = CString();
    end.create_text(2);  // no other mode writes
    EXPECT_EQ(edit.written, L"");
    Unchain(chain);
  }
}

TEST(BlockEnds, TheEndOfAFeatureInRiruFilesAndImports) {
  static std::vector<CString> lines;
  auto saved = CommandServices().RiruWriteLine;
  CommandServices().RiruWriteLine = [](PostOutFile*, const CString& line) { lines.push_back(line); };
  CVTXpart_program p;
  CVTXend_feature end(&p);
  PostOutFile file;
  end.postout(8, &file);
  EXPECT_TRUE(lines.empty());
  end.postout(1, &file);
  EXPECT_EQ(lines, (std::vector<CString>{L"ENDMES\n"}));
  CommandServices().RiruWriteLine = saved;

  // Reading the marker lets a measured set above it compute; another feature stops the walk.
  CProbe set(&p, 210), circle(&p, 202), comment(&p, 170);
  for (int kind : {1, 4}) {
    set.computed = 0;
    Chain({&set, &comment, &end});
    EXPECT_EQ(end.postin(kind, nullptr, nullptr), 0);
    EXPECT_EQ(set.computed, kind == 1 ? 3 : 0);
    Unchain({&set, &comment, &end});
  }
  set.computed = 0;
  Chain({&set, &circle, &end});
  end.postin(1, nullptr, nullptr);
  EXPECT_EQ(set.computed, 0);
  EXPECT_EQ(circle.computed, 0);
  Unchain({&set, &circle, &end});
}

TEST(BlockEnds, MarkersOpenTheDialogOfTheirBlockStart) {
  CVTXpart_program p;
  CProbe start(&p, 202, 1), hit(&p, 2);
  CVTXend_hit endHit(&p);
  CVTXend_feature endFeature(&p);
  CDialog* dialog = nullptr;
  EXPECT_EQ(endHit.create_dialog(dialog), 0);  // no block start above
  Chain({&start, &hit, &endHit, &endFeature});
  EXPECT_EQ(endHit.create_dialog(dialog), 41);
  EXPECT_EQ(endFeature.create_dialog(dialog), 42);
  EXPECT_EQ(hit.dialogs, 0);
  Unchain({&start, &hit, &endHit, &endFeature});
}

TEST(BlockEnds, TheEndOfAScanIsStoredWhereTheScanIs) {
  CVTXpart_program p;
  CVTXend_feature end(&p);
  const int own = end.IsSupportedBySchema(100);
  for (int t : {214, 211, 202}) {
    CProbe prev(&p, t);
    Chain({&prev, &end});
    EXPECT_EQ(end.IsSupportedBySchema(100), t == 202 ? own : 7) << t;
    Unchain({&prev, &end});
  }
}

}  // namespace
