#pragma once
// The headless application for tests: the program's own start-up (resource tables,
// vocabulary, command types, registered settings and every folder's registrations) on
// the offscreen platform, so that a test runs through the wiring users get. Any test
// folder includes it; the program starts once per test process, with a private registry
// folder, and ends with the process.
#include "SOURCE/ProgramStartup.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

inline CProgramStartup& HeadlessProgram() {
  struct Program {
    std::string registry;
    std::unique_ptr<QApplication> qt;
    std::unique_ptr<CProgramStartup> startup;
    Program() {
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
      if (!std::getenv("VTX_REGISTRY_DIR")) {
        char folder[] = "/tmp/vtx-headless-XXXXXX";
        if (::mkdtemp(folder)) {
          registry = folder;
          ::setenv("VTX_REGISTRY_DIR", folder, 1);
        }
      }
#ifdef VTX_PROGRAM_SOURCE_DIR
      if (!std::getenv("VTX_RESOURCE_DIR"))
        ::setenv("VTX_RESOURCE_DIR", VTX_PROGRAM_SOURCE_DIR "/suite/resources/data/English", 1);
#endif
      if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "vtxapp";
        static char* argv[] = {name, nullptr};
        qt = std::make_unique<QApplication>(argc, argv);
      }
      startup = std::make_unique<CProgramStartup>();
      if (!startup->InitInstance()) ADD_FAILURE() << "the program did not start";
    }
    ~Program() {
      startup.reset();
      qt.reset();
      std::error_code ignored;
      if (!registry.empty()) std::filesystem::remove_all(registry, ignored);
    }
  };
  static Program program;
  return *program.startup;
}

// A test whose suite runs in the started program.
class HeadlessAppTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { HeadlessProgram(); }
};
