#pragma once
// Whether the RIRU writer emits a command's nominal and actual values, from the
// RIRU settings, the writer's output pass and the command's output marks.
//   pass: 0 as the settings say, 1 nominals, 2 actuals.
//   marks: 0x1 nominal wanted, 0x2 actual wanted.
class CVTXpart_program;

bool riru_out_write_nominal(CVTXpart_program* program, int pass, int marks);
bool riru_out_write_actual(CVTXpart_program* program, int pass, int marks);
bool riru_dim_write_nominal(CVTXpart_program* program, int marks);
bool riru_dim_write_actual(CVTXpart_program* program, int marks);
