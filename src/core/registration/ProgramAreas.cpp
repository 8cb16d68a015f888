#include "core/registration/ProgramAreas.h"

#include <cstring>

namespace {

// One line per area. An area is built when the code that provides its entries is in
// its folder; "built" is changed here by the work that builds it, never to hide an
// entry it has not filled.
const CProgramArea kAreas[] = {
    // geometry
    {"the geometry foundation", "geometry", true},
    {"the numeric core", "geometry/numeric", true},
    {"the best-fit engines", "geometry/bestfit", true},
    {"the curves and signal processing", "geometry/curves", true},
    // core
    {"the global helpers", "core/helpers", true},
    {"the driver callbacks", "core/callbacks", true},
    {"the settings store", "core/settings", true},
    {"the setup-options sheet", "core/settings/shell", true},
    {"the splash window", "core/settings/shell", true},
    {"the status window", "core/settings/shell", true},
    {"the debug terminal", "core/settings", true},
    {"the warnings", "core/settings/shell", true},
    {"the command vocabulary", "core/vocabulary", true},
    {"the command model", "core/command", true},
    {"the part program", "core/program", true},
    {"the undo stack", "core/program", true},
    {"the program files", "core/files", true},
    // the platform and the suite's libraries
    {"the platform", "platform", true},
    {"the compound files", "platform/ole", true},
    {"the resource library", "suite/resources", true},
    // application, frame, document, edit window
    {"the application object", "SOURCE", true},
    {"the main frame", "SOURCE", false},
    {"the part-program document", "MENU", true},
    {"the graphics view", "MENU", false},
    {"the dialog bases and settings pages", "MENU", false},
    {"the edit window", "EDITORS", true},
    // execution
    {"the expression language", "exec", false},
    {"the execution list", "exec", true},
    {"the execution context", "exec", false},
    {"the execution window", "exec", false},
    {"the flow commands", "exec", false},
    // features
    {"the feature bases", "features", false},
    {"the measured features", "features", false},
    {"the learn-mode hit intake", "features", false},
    // machine
    {"the machine requests", "INTERFAC", true},
    {"the machine interface", "INTERFAC", true},
    {"the moves and arm relay", "INTERFAC", false},
    {"the machine parameter commands", "INTERFAC", true},
    {"the compensation", "INTERFAC", false},
    {"the external devices", "INTERFAC", false},
    {"the controller driver", "driver", false},
    // probes
    {"the probe data", "probes", true},
    {"the probe calibration", "probes", false},
    {"the probe utilities dialog", "probes", false},
    {"the tool-changer calibration", "probes", false},
    // constructions, alignments, dimensions
    {"the constructions", "CONSFEAT", false},
    {"the alignments", "alignments", true},
    {"the alignment dialog", "alignments", false},
    {"the dimensions", "dimensions", false},
    {"the dimension format", "dimensions", true},
    {"the feature control frames", "dimensions", false},
    {"the graphical analysis", "dimensions", false},
    // auto features, scans, sensors
    {"the auto features", "AUTOFEAT", false},
    {"the probe toolbox", "AUTOFEAT", false},
    {"the auto-feature dialogs", "AUTOFEAT", false},
    {"the scans", "scanning", false},
    {"the live image and vision", "vision", false},
    {"the laser sensors", "laser", false},
    {"the point clouds", "laser", false},
    // CAD, reports, translators, automation
    {"the CAD model", "cad", false},
    {"the reports", "ZELOS", false},
    {"the RIRU import", "riru", false},
    {"the RIRU export", "riru", false},
    {"the automation objects", "automation", false},
    {"the Basic scripting", "ENABLE", false},
    {"the grid and list controls", "controls", false},
    // the rest
    {"the guided measurement", "guidance", false},
    {"the fixtures", "fixtures", false},
    {"the statistics", "statistics", false},
    {"the portable arms", "arms", false},
    {"the path optimisation", "path", false},
    {"the CNC interface", "cnc", false},
    // The object model a client addresses is built; the server that serves clients,
    // sends their hits, errors and key events and tells whether one drives the
    // program is not.
    {"the I++ object model", "ipp", true},
    {"the I++ server", "ipp", false},
    // Tests that stand in for a part of the program (a trace sink in place of the
    // debug terminal); the program itself never fills their entries.
    {"the tests", "tests", false},
};

}  // namespace

std::span<const CProgramArea> ProgramAreas() { return kAreas; }

// Names compare without a leading "the ".
static const char* WithoutArticle(const char* name) { return std::strncmp(name, "the ", 4) == 0 ? name + 4 : name; }

const CProgramArea* FindProgramArea(const char* name) {
  if (!name) return nullptr;
  for (const CProgramArea& a : kAreas)
    if (std::strcmp(WithoutArticle(a.name), WithoutArticle(name)) == 0) return &a;
  return nullptr;
}
