#include "core/program/EditWindowState.h"

#include "core/program/CommandTextSink.h"
#include "core/program/part_program.h"

int global_disable_load_time_expression_checking = 1;

int GetEditWindowBulkState(CVTXpart_program* program) {
  return program && program->EditWindow && program->EditWindow->IsBulkUpdate() ? 1 : 0;
}
