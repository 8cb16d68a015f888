#include "INTERFAC/move_speed.h"

#include "core/command/CommandTypeRegistry.h"
#include "core/vocabulary/Vocabulary.h"
#include "exec/ModalSettings.h"

namespace pc = parameter_commands;

namespace {
constexpr pc::FieldDescription kFields[] = {{95, &S_TV_DTYPE_F_MOVESPEED, 2}};
constexpr pc::CommandInfo kInfo{45, 710, 46, &S_TV_MOVE_SPEED, kFields};
const bool registered = RegisterCommandClass<CVTXmove_speed>(kInfo.type);
}  // namespace

const pc::CommandInfo& CVTXmove_speed::Info() const { return kInfo; }

void CVTXmove_speed::Apply() {
  if (CModalSettings* e = pc::Settings(GetOwner())) e->m_dMoveSpeed = m_speed;
}

CString CVTXmove_speed::RiruKind() const { return pc::ResourceText(12100, L"POSVEL"); }

const CString& CVTXmove_speed::Keyword() const { return S_ES_MOVESPEED_FS; }
