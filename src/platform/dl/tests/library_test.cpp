#include "platform/dl/Library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

const std::wstring kModule = std::filesystem::path(VTX_DL_TEST_MODULE).wstring();

using AddFn = int (*)(int, int);

TEST(Library, LoadsBindsAndFrees) {
  HMODULE h = LoadLibrary(kModule.c_str());
  ASSERT_NE(h, nullptr) << DlLastErrorText();
  EXPECT_TRUE(DlLastErrorText().empty());

  auto add = reinterpret_cast<AddFn>(GetProcAddress(h, "vtx_dl_test_add"));
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add(2, 40), 42);

  EXPECT_EQ(GetProcAddress(h, "driver_beep"), nullptr);   // a missing entry stays null
  EXPECT_NE(DlLastErrorText().find(L"driver_beep"), std::wstring::npos);

  wchar_t path[1024];
  EXPECT_EQ(GetModuleFileName(h, path, 1024), kModule.size());
  EXPECT_EQ(std::wstring(path), kModule);

  EXPECT_TRUE(FreeLibrary(h));
  // The last release forgets the handle: later calls refuse it instead of crashing.
  EXPECT_EQ(GetProcAddress(h, "vtx_dl_test_add"), nullptr);
  EXPECT_FALSE(FreeLibrary(h));
}

TEST(Library, CountsLoads) {
  HMODULE a = LoadLibrary(kModule.c_str());
  HMODULE b = LoadLibrary(kModule.c_str());
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a, b);
  EXPECT_TRUE(FreeLibrary(a));
  EXPECT_NE(GetProcAddress(b, "vtx_dl_test_add"), nullptr);   // one load is still held
  EXPECT_TRUE(FreeLibrary(b));
  EXPECT_FALSE(FreeLibrary(b));
}

TEST(Library, RefusesWhatItCannotOpen) {
  struct Case {
    const wchar_t* name;
    const wchar_t* textPart;   // expected in the error text
  };
  const std::wstring missing = std::filesystem::path(VTX_DL_TEST_MODULE).parent_path().wstring() + L"/no_such_driver.so";
  const Case cases[] = {
      {L"", L"no file name"},
      {L"libvtx_dl_test_module.so", L"absolute path"},   // never through a search path
      {L"./interfac.so", L"absolute path"},
      {L"C:\\Program\\interfac.dll", L"absolute path"},
      {missing.c_str(), L"no_such_driver.so"},
      {L"/proc/self/status", L"/proc/self/status"},        // exists but is no library
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LoadLibrary(c.name), nullptr) << c.name;
    EXPECT_NE(DlLastErrorText().find(c.textPart), std::wstring::npos) << DlLastErrorText();
  }
  EXPECT_EQ(LoadLibrary(nullptr), nullptr);
}

TEST(Library, RefusesUnknownHandlesAndOrdinals) {
  int notALibrary = 0;
  auto bogus = reinterpret_cast<HMODULE>(&notALibrary);
  EXPECT_EQ(GetProcAddress(bogus, "vtx_dl_test_add"), nullptr);
  EXPECT_FALSE(FreeLibrary(bogus));
  wchar_t path[16];
  EXPECT_EQ(GetModuleFileName(bogus, path, 16), 0u);

  HMODULE h = LoadLibrary(kModule.c_str());
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GetProcAddress(h, reinterpret_cast<LPCSTR>(UINT_PTR{7})), nullptr);
  EXPECT_EQ(GetProcAddress(h, nullptr), nullptr);
  FreeLibrary(h);
}

TEST(Library, ExecutablePath) {
  wchar_t path[1024];
  DWORD n = GetModuleFileName(nullptr, path, 1024);
  ASSERT_GT(n, 0u);
  std::filesystem::path exe(path);
  EXPECT_TRUE(exe.is_absolute());
  EXPECT_EQ(exe.filename(), "platform_dl_test");
  EXPECT_TRUE(std::filesystem::exists(exe));

  // Too small a buffer: cut, terminated, and the buffer size returned.
  wchar_t small[5];
  EXPECT_EQ(GetModuleFileName(nullptr, small, 5), 5u);
  EXPECT_EQ(std::wstring(small), std::wstring(path, 4));
  EXPECT_FALSE(DlLastErrorText().empty());
  EXPECT_EQ(GetModuleFileName(nullptr, nullptr, 0), 0u);
}

}  // namespace
