#include "core/command/end_zelos_form.h"

#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "core/program/ProgramServices.h"
#include "core/helpers/CommandText.h"

namespace {
const bool registered = RegisterCommandClass<CVTXend_zelos_form>(12351);
}  // namespace


