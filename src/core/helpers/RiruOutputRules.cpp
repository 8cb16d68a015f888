#include "core/helpers/RiruOutputRules.h"

#include "core/helpers/ProfileSettings.h"
#include "core/program/part_program.h"

namespace {

constexpr int kNominalMark = 0x1;
constexpr int kActualMark = 0x2;

// The program's copy of a RIRU option when it keeps one (a RIRU import changes it
// there), else the setting.
int RiruOption(CVTXpart_program* program, const wchar_t* key) {
  if (program && program->Options.count(key)) return static_cast<int>(program->GetOptionNumber(key));
  return VTXGetProfileInt(L"RIRU", key, 0);
}

// 0 never, 1 always, 2 for commands marked for nominal output.
int OutputTheos(CVTXpart_program* program) { return RiruOption(program, L"RIRUOutputTheos"); }

// 1 or 2 when actual output follows the commands' marks; anything else reads as 0.
int SetFromRiruFlag(CVTXpart_program* program) {
  const int value = RiruOption(program, L"RIRUSetFromRIRUFlag");
  return value == 1 || value == 2 ? value : 0;
}

int UseSundelConvention(CVTXpart_program* program) { return RiruOption(program, L"RIRUUseSundelConvention"); }

}  // namespace

bool riru_dim_write_nominal(CVTXpart_program* program, int marks) {
  const int theos = OutputTheos(program);
  return theos == 1 || (theos == 2 && (marks & kNominalMark));
}

bool riru_dim_write_actual(CVTXpart_program* program, int marks) {
  return (marks & kActualMark) || SetFromRiruFlag(program) == 0 ||
         (marks == 0 && UseSundelConvention(program) == 0);
}

bool riru_out_write_nominal(CVTXpart_program* program, int pass, int marks) {
  if (pass == 1) return true;
  return pass == 0 && riru_dim_write_nominal(program, marks);
}

bool riru_out_write_actual(CVTXpart_program* program, int pass, int marks) {
  if (pass == 2) return true;
  return pass == 0 && riru_dim_write_actual(program, marks);
}
