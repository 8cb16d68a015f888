#include "core/helpers/CurrentSettingsGuard.h"

#include <gtest/gtest.h>

#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"

namespace {

TEST(CurrentSettingsGuard, PutsTheRecordedListBackUnlessSettingsChanged) {
  CVTXpart_program program;
  CModalSettingsBase* learn = program.ActiveSettings;
  ASSERT_NE(learn, nullptr);
  ASSERT_EQ(learn, program.LearnSettings);
  CModalSettingsBase nested(&program);
  struct Case {
    int changed;  // the settings-changed word set in between
    CModalSettingsBase* after;
  } cases[] = {{0, learn}, {1, &nested}};
  for (const Case& c : cases) {
    program.ActiveSettings = learn;
    program.SettingsChangedWord = 7;
    program.CurrentLearnArm = 1;
    {
      CurrentSettingsGuard guard(&program);
      EXPECT_EQ(program.SettingsChangedWord, 0);  // cleared by the outermost guard
      program.ActiveSettings = &nested;
      program.SettingsChangedWord = c.changed;
    }
    EXPECT_EQ(program.ActiveSettings, c.after) << c.changed;
  }
  // Another active arm in between stops the restore as well.
  program.ActiveSettings = learn;
  {
    CurrentSettingsGuard guard(&program);
    program.ActiveSettings = &nested;
    program.CurrentLearnArm = 2;
  }
  EXPECT_EQ(program.ActiveSettings, &nested);
  program.ActiveSettings = learn;
}

TEST(CurrentSettingsGuard, OnlyTheOutermostGuardClearsTheWord) {
  CVTXpart_program program;
  CModalSettingsBase* learn = program.ActiveSettings;
  ASSERT_NE(learn, nullptr);
  {
    CurrentSettingsGuard outer(&program);
    program.SettingsChangedWord = 3;
    {
      CurrentSettingsGuard inner(&program);
      EXPECT_EQ(program.SettingsChangedWord, 3);
    }
    program.SettingsChangedWord = 0;
  }
  EXPECT_EQ(program.ActiveSettings, learn);
}

TEST(CurrentSettingsGuard, AListThatEndedIsNotMadeCurrentAgain) {
  CVTXpart_program program;
  CModalSettingsBase* learn = program.ActiveSettings;
  ASSERT_NE(learn, nullptr);
  auto* ended = new CModalSettingsBase(&program);
  program.ActiveSettings = ended;
  {
    CurrentSettingsGuard guard(&program);
    program.ActiveSettings = learn;
    delete ended;  // the execution ended inside the guarded operation
  }
  EXPECT_EQ(program.ActiveSettings, learn);
}

}  // namespace
