#pragma once
// A part program with learn settings and a probe folder of its own for the probe
// tests; the search settings point at that folder while the fixture lives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/Globals.h"
#include "core/helpers/HelperServices.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "core/vocabulary/AppGlobals.h"
#include "platform/afx/CString.h"

class ProbeTestProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vtxprobeXXXXXX").string();
    m_dir = mkdtemp(pattern.data());
    m_savedOrder = global_search_order;
    m_savedFolder = global_loadprobe_user_search_directory;
    global_search_order = 0x10;  // the user's probe folder only
    global_loadprobe_user_search_directory = CString::FromUtf8(m_dir);
    m_savedCreate = ProgramServices().CreateLearnSettings;
    ProgramServices().CreateLearnSettings = [](CVTXpart_program* p) { return new CModalSettingsBase(p); };
    m_savedUnits = HelperServices().UnitFactor;
    HelperServices().UnitFactor = [](CVTXpart_program* p) { return p->InchFactor; };
    program = std::make_unique<CVTXpart_program>();
    program->InchFactor = 25.4;  // a millimetre program
  }
  void TearDown() override {
    program.reset();
    HelperServices().UnitFactor = m_savedUnits;
    ProgramServices().CreateLearnSettings = m_savedCreate;
    global_search_order = m_savedOrder;
    global_loadprobe_user_search_directory = m_savedFolder;
    std::filesystem::remove_all(m_dir);
  }
  std::string Path(const std::string& name) const { return m_dir + "/" + name; }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

  std::unique_ptr<CVTXpart_program> program;

 private:
  std::string m_dir;
  DWORD m_savedOrder = 0;
  CString m_savedFolder;
  double (*m_savedUnits)(CVTXpart_program*) = nullptr;
  CModalSettingsBase* (*m_savedCreate)(CVTXpart_program*) = nullptr;
};
