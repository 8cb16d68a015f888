#include "core/helpers/DialogCommandGuard.h"

#include "core/command/command.h"
#include "core/program/part_program.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogCommandGuard, RestoresOnlyWhenAsked) {
  CVTXpart_program program;
  CVTXcommand open(&program), other(&program), chosen(&program);
  program.SetDialogCommand(&open);
  {
    DialogCommandGuard guard(&program);
    program.SetDialogCommand(&other);
  }
  EXPECT_EQ(program.GetDialogCommand(), &other);  // restore switch off
  {
    DialogCommandGuard guard(&program);
    guard.SetRestore(1);
    program.SetDialogCommand(nullptr);
  }
  EXPECT_EQ(program.GetDialogCommand(), &other);
  {
    DialogCommandGuard guard(&program);
    guard.SetCommand(&chosen);
    guard.SetRestore(1);
  }
  EXPECT_EQ(program.GetDialogCommand(), &chosen);
  {
    DialogCommandGuard guard(&program);
    guard.SetRestore(2);  // only 1 restores
    program.SetDialogCommand(nullptr);
  }
  EXPECT_EQ(program.GetDialogCommand(), nullptr);
  DialogCommandGuard none(nullptr);
  none.SetRestore(1);
}

}  // namespace
