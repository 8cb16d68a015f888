#include <gtest/gtest.h>

#include "core/Globals.h"
#include "core/helpers/ProgramPaths.h"
#include "core/program/part_program.h"

TEST(Globals, ScratchBufferGrowsInBlocksAndIsZeroedPerRequest) {
  GlobalMem mem(sizeof(void*), 512);
  struct Case { size_t request; size_t capacity; };
  const Case cases[] = {{10, 512}, {512, 512}, {513, 1024}, {100, 1024}, {1025, 1536}};
  for (const auto& c : cases) {
    auto* p = static_cast<unsigned char*>(mem.Request(c.request));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(mem.Capacity(), c.capacity) << c.request;
    size_t nonZero = 0;
    for (size_t i = 0; i < mem.Capacity() * mem.ElementSize(); ++i) nonZero += p[i] != 0;
    EXPECT_EQ(nonZero, 0u) << c.request;
    p[0] = 0xFF;  // dirty it for the next request
  }
  // A command pointer fits an element of the shared buffer.
  EXPECT_GE(global_scratch_buffer.ElementSize(), sizeof(void*));
}

TEST(Globals, StartStateAndDefaults) {
  EXPECT_EQ(UNICODE_VTXSCHEMA, global_VTXSCHEMA + 1);
  EXPECT_EQ(global_command_line_files.GetCount(), 0);
  const CString saved = global_user_set_default_part_program_directory;
  global_user_set_default_part_program_directory.Empty();
  EXPECT_EQ(DefaultPartProgramDirectory(), global_inst_path);
  global_user_set_default_part_program_directory = L"/parts/";
  EXPECT_EQ(DefaultPartProgramDirectory(), CString(L"/parts/"));
  global_user_set_default_part_program_directory = saved;
}
