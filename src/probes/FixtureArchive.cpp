// The probe folder writes and reads the program's fixture components for the settings
// block of the program file: each in the component's own archive form.
#include <memory>

#include "core/settings/ProgramSettingsBlock.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "probes/ProbeComponent.h"

namespace {

void SerializeFixtureComponent(CVTXpart_program* program, CArchive& ar, int schema,
                               std::unique_ptr<CObject>& component) {
  if (ar.IsStoring()) {
    auto* c = dynamic_cast<CProbeComponent*>(component.get());
    if (!c) AfxThrowArchiveException(CArchiveException::genericException);
    c->Serialize(ar, schema);
    return;
  }
  // The component read becomes a new component tree of the program.
  CProbeComponent read(program);
  read.Serialize(ar, schema);
  component = std::make_unique<CProbeComponent>(program, read);
}

const bool registered = [] {
  SettingsBlockServices().SerializeFixtureComponent = &SerializeFixtureComponent;
  return true;
}();

}  // namespace
