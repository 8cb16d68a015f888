#include "platform/registry/Registry.h"
#include "platform/registry/RegistryText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const wchar_t kSection[] = L"Software\\ORX\\Veltrix\\Option";

std::vector<BYTE> Text(const std::wstring& s) {
  std::vector<BYTE> data((s.size() + 1) * sizeof(wchar_t));
  std::memcpy(data.data(), s.c_str(), data.size());
  return data;
}

std::vector<BYTE> Bytes(std::initializer_list<int> list) {
  std::vector<BYTE> data;
  for (int b : list) data.push_back(static_cast<BYTE>(b));
  return data;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Every root points into a fresh folder for each test.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vtx-registry-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    m_dir = tmpl;
    ::setenv("VTX_REGISTRY_DIR", tmpl, 1);
    RegistryReset();
  }
  void TearDown() override {
    RegistryReset();
    ::chmod(m_dir.c_str(), 0700);
    fs::remove_all(m_dir);
    ::unsetenv("VTX_REGISTRY_DIR");
  }

  HKEY Create(HKEY root, const wchar_t* path, REGSAM sam = KEY_ALL_ACCESS) {
    HKEY h = nullptr;
    DWORD disposition = 0;
    EXPECT_EQ(RegCreateKeyEx(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, sam, nullptr, &h, &disposition),
              ERROR_SUCCESS)
        << path;
    return h;
  }
  void Set(HKEY h, const wchar_t* name, DWORD type, const std::vector<BYTE>& data) {
    EXPECT_EQ(RegSetValueEx(h, name, 0, type, data.data(), static_cast<DWORD>(data.size())), ERROR_SUCCESS)
        << name;
  }
  // The value's type and data, or type REG_NONE with the error in `rc`.
  std::vector<BYTE> Get(HKEY root, const wchar_t* path, const wchar_t* name, DWORD& type, LONG& rc) {
    HKEY h = nullptr;
    type = REG_NONE;
    rc = RegOpenKeyEx(root, path, 0, KEY_READ, &h);
    if (rc != ERROR_SUCCESS) return {};
    DWORD size = 0;
    rc = RegQueryValueEx(h, name, nullptr, &type, nullptr, &size);
    std::vector<BYTE> data(size);
    if (rc == ERROR_SUCCESS) rc = RegQueryValueEx(h, name, nullptr, &type, data.data(), &size);
    RegCloseKey(h);
    return data;
  }
  std::vector<std::string> FilesInFolder() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(m_dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string m_dir;
};

struct ValueCase {
  const wchar_t* name;
  DWORD type;
  std::vector<BYTE> data;
};

const std::vector<ValueCase> kValues = {
    {L"Units", REG_SZ, Text(L"MM")},
    {L"Odd text", REG_SZ, Text(L"tab\there\nline \"quoted\" C:\\dir\x01item \u00e9\u4e2d\U0001F600")},
    {L"Empty", REG_SZ, Text(L"")},
    {L"", REG_SZ, Text(L"default value")},
    {L"Path", REG_EXPAND_SZ, Text(L"%HOME%/x")},
    {L"NoZero", REG_SZ, Bytes({'a', 0, 0, 0})},  // text without its terminating zero
    {L"UseTestPos", REG_DWORD, Bytes({0x01, 0x00, 0x00, 0x80})},
    {L"Big", REG_QWORD, Bytes({1, 2, 3, 4, 5, 6, 7, 0xff})},
    {L"Blob", REG_BINARY, Bytes({0x00, 0xff, 0x10})},
    {L"NoBytes", REG_BINARY, {}},
    {L"List", REG_MULTI_SZ, Bytes({'a', 0, 0, 0, 0, 0, 0, 0})},
    {L"Short dword", REG_DWORD, Bytes({7, 0})},
};

}  // namespace

TEST_F(RegistryTest, ValuesOfEveryTypeSurviveARestart) {
  HKEY h = Create(HKEY_CURRENT_USER, kSection);
  for (const auto& c : kValues) Set(h, c.name, c.type, c.data);
  RegCloseKey(h);

  RegistryReset();  // as a new process: nothing but the file is left
  for (const auto& c : kValues) {
    DWORD type;
    LONG rc;
    std::vector<BYTE> data = Get(HKEY_CURRENT_USER, kSection, c.name, type, rc);
    ASSERT_EQ(rc, ERROR_SUCCESS) << c.name;
    EXPECT_EQ(type, c.type) << c.name;
    EXPECT_EQ(data, c.data) << c.name;
  }
  const std::string file = ReadFile(fs::path(m_dir) / "HKEY_CURRENT_USER.txt");
  EXPECT_NE(file.find("[Software\\ORX\\Veltrix\\Option]\n\"Units\"=sz:\"MM\"\n"), std::string::npos) << file;
  EXPECT_NE(file.find("\"UseTestPos\"=dword:80000001\n"), std::string::npos) << file;
}

TEST_F(RegistryTest, AnotherProcessSeesTheValuesAndTheirChanges) {
  HKEY h = Create(HKEY_LOCAL_MACHINE, kSection);
  Set(h, L"Before", REG_DWORD, Bytes({1, 0, 0, 0}));
  RegCloseKey(h);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    HKEY k = nullptr;
    int ok = RegOpenKeyEx(HKEY_LOCAL_MACHINE, kSection, 0, KEY_ALL_ACCESS, &k) == ERROR_SUCCESS;
    DWORD v = 0, size = 4;
    ok = ok && RegQueryValueEx(k, L"Before", nullptr, nullptr, reinterpret_cast<BYTE*>(&v), &size) == 0 && v == 1;
    const std::vector<BYTE> text = Text(L"from the child");
    ok = ok && RegSetValueEx(k, L"Child", 0, REG_SZ, text.data(), static_cast<DWORD>(text.size())) == 0;
    HKEY u = nullptr;
    ok = ok && RegCreateKeyEx(HKEY_USERS, L".DEFAULT\\Software\\ORX\\Veltrix\\Option_CMM3", 0, nullptr, 0,
                              KEY_WRITE, nullptr, &u, nullptr) == 0;
    ok = ok && RegSetValueEx(u, L"Mirrored", 0, REG_SZ, text.data(), static_cast<DWORD>(text.size())) == 0;
    ok = ok && RegCloseKey(k) == ERROR_SUCCESS && RegCloseKey(u) == ERROR_SUCCESS;
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // Without a reset: the changed file is read again.
  DWORD type;
  LONG rc;
  EXPECT_EQ(Get(HKEY_LOCAL_MACHINE, kSection, L"Child", type, rc), Text(L"from the child"));
  EXPECT_EQ(Get(HKEY_USERS, L".DEFAULT\\Software\\ORX\\Veltrix\\Option_CMM3", L"Mirrored", type, rc),
            Text(L"from the child"));
}

TEST_F(RegistryTest, KeysAndValuesAreFoundInAnyLetterCaseAndKeepTheirOwn) {
  HKEY h = Create(HKEY_CURRENT_USER, kSection);
  Set(h, L"UseTestPos", REG_DWORD, Bytes({1, 0, 0, 0}));
  Set(h, L"USETESTPOS", REG_DWORD, Bytes({2, 0, 0, 0}));  // the same value
  RegCloseKey(h);

  DWORD type;
  LONG rc;
  EXPECT_EQ(Get(HKEY_CURRENT_USER, L"SOFTWARE\\orx\\VELTRIX\\option", L"usetestpos", type, rc),
            Bytes({2, 0, 0, 0}));
  DWORD disposition = 0;
  HKEY again = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, L"software\\ORX\\veltrix\\OPTION", 0, nullptr, 0, KEY_READ, nullptr,
                           &again, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  wchar_t name[64];
  DWORD cch = 64;
  ASSERT_EQ(RegEnumValue(again, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_STREQ(name, L"UseTestPos");
  EXPECT_EQ(RegEnumValue(again, 1, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  RegCloseKey(again);

  HKEY parent = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"SOFTWARE\\ORX\\VELTRIX", 0, KEY_READ, &parent), ERROR_SUCCESS);
  cch = 64;
  ASSERT_EQ(RegEnumKeyEx(parent, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_STREQ(name, L"Option");
  EXPECT_EQ(cch, 6u);
  RegCloseKey(parent);
}

TEST_F(RegistryTest, EnumerationListsSubkeysByNameAndValuesInCreationOrder) {
  HKEY h = Create(HKEY_CURRENT_USER, L"Software\\ORX\\Veltrix");
  for (const wchar_t* sub : {L"Option_CMM2", L"execution", L"Option", L"Bars"}) RegCloseKey(Create(h, sub));
  Set(h, L"Zeta", REG_DWORD, Bytes({1, 0, 0, 0}));
  Set(h, L"Alpha", REG_SZ, Text(L"a long enough text"));

  std::vector<std::wstring> keys;
  wchar_t name[256];
  for (DWORD i = 0;; ++i) {
    DWORD cch = 256;
    const LONG rc = RegEnumKeyEx(h, i, name, &cch, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(rc, ERROR_SUCCESS);
    keys.push_back(name);
  }
  EXPECT_EQ(keys, (std::vector<std::wstring>{L"Bars", L"execution", L"Option", L"Option_CMM2"}));

  DWORD cch = 4;  // too small for "Option_CMM2"
  EXPECT_EQ(RegEnumKeyEx(h, 3, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

  // Values: creation order, and a data buffer too small reports the size it needs.
  DWORD type = 0;
  BYTE data[8];
  DWORD cb = sizeof data;
  cch = 256;
  ASSERT_EQ(RegEnumValue(h, 0, name, &cch, nullptr, &type, data, &cb), ERROR_SUCCESS);
  EXPECT_STREQ(name, L"Zeta");
  EXPECT_EQ(cb, 4u);
  cch = 256;
  cb = sizeof data;
  EXPECT_EQ(RegEnumValue(h, 1, name, &cch, nullptr, &type, data, &cb), ERROR_MORE_DATA);
  EXPECT_EQ(cb, Text(L"a long enough text").size());
  RegCloseKey(h);

  // HKEY_USERS always has the default user's key.
  HKEY users = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_USERS, L".DEFAULT", 0, KEY_READ, &users), ERROR_SUCCESS);
  RegCloseKey(users);
}

TEST_F(RegistryTest, QueryReportsSizesAndMissingValues) {
  HKEY h = Create(HKEY_CURRENT_USER, kSection);
  Set(h, L"Units", REG_SZ, Text(L"INCH"));
  DWORD type = 0, size = 0;
  EXPECT_EQ(RegQueryValueEx(h, L"Units", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(size, 5 * sizeof(wchar_t));
  BYTE small[8];
  size = sizeof small;
  EXPECT_EQ(RegQueryValueEx(h, L"Units", nullptr, &type, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 5 * sizeof(wchar_t));
  EXPECT_EQ(RegQueryValueEx(h, L"Missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegQueryValueEx(h, L"Units", nullptr, &type, small, nullptr), ERROR_INVALID_PARAMETER);
  RegCloseKey(h);
}

TEST_F(RegistryTest, CallsRefuseBadHandlesPathsAndRights) {
  HKEY readOnly = Create(HKEY_CURRENT_USER, kSection, KEY_READ);
  const std::vector<BYTE> one = Bytes({1, 0, 0, 0});
  EXPECT_EQ(RegSetValueEx(readOnly, L"X", 0, REG_DWORD, one.data(), 4), ERROR_ACCESS_DENIED);
  HKEY h = nullptr;
  EXPECT_EQ(RegCreateKeyEx(readOnly, L"Sub", 0, nullptr, 0, KEY_READ, nullptr, &h, nullptr), ERROR_ACCESS_DENIED);
  RegCloseKey(readOnly);
  EXPECT_EQ(RegSetValueEx(readOnly, L"X", 0, REG_DWORD, one.data(), 4), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(readOnly), ERROR_INVALID_HANDLE);

  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"Software\\Nothing", 0, KEY_READ, &h), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"\\Software", 0, KEY_READ, &h), ERROR_BAD_PATHNAME);
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, L"Software\\\\Twice", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h,
                           nullptr),
            ERROR_BAD_PATHNAME);
  const std::wstring longName(256, L'k');
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, longName.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h,
                           nullptr),
            ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, DeletesValuesKeysAndTrees) {
  HKEY h = Create(HKEY_CURRENT_USER, L"Software\\ORX\\Veltrix");
  RegCloseKey(Create(h, L"Option\\Deep\\Deeper"));
  RegCloseKey(Create(h, L"Leaf"));
  HKEY option = Create(h, L"Option");
  Set(option, L"Gone", REG_DWORD, Bytes({1, 0, 0, 0}));
  Set(option, L"Kept", REG_DWORD, Bytes({2, 0, 0, 0}));

  EXPECT_EQ(RegDeleteValue(option, L"GONE"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValue(option, L"Gone"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKey(h, L"Option"), ERROR_ACCESS_DENIED) << "a key with subkeys stays";
  EXPECT_EQ(RegDeleteKey(h, L"leaf"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(h, L"Leaf"), ERROR_FILE_NOT_FOUND);

  HKEY deep = nullptr;
  ASSERT_EQ(RegOpenKeyEx(option, L"Deep", 0, KEY_READ, &deep), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteTree(h, L"option"), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueEx(option, L"Kept", nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
  wchar_t name[16];
  DWORD cch = 16;
  EXPECT_EQ(RegEnumKeyEx(deep, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
  RegCloseKey(deep);
  RegCloseKey(option);

  // An empty subkey name empties the key itself and keeps it.
  RegCloseKey(Create(h, L"Again\\Child"));
  Set(h, L"Value", REG_DWORD, Bytes({3, 0, 0, 0}));
  EXPECT_EQ(RegDeleteTree(h, nullptr), ERROR_SUCCESS);
  RegCloseKey(h);

  RegistryReset();
  HKEY veltrix = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"Software\\ORX\\Veltrix", 0, KEY_READ, &veltrix), ERROR_SUCCESS);
  cch = 16;
  EXPECT_EQ(RegEnumKeyEx(veltrix, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  cch = 16;
  EXPECT_EQ(RegEnumValue(veltrix, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  RegCloseKey(veltrix);
}

TEST_F(RegistryTest, ADamagedFileIsSetAsideAndReported) {
  struct Damage {
    const char* what;
    std::string text;
  };
  const Damage kDamage[] = {
      {"binary junk", std::string("\x7f" "ELF\x02\x01\x00\xff", 8)},
      {"no format line", "[Software]\n\"A\"=dword:00000001\n"},
      {"unknown type", "VTXREG 1\n[Software]\n\"A\"=float:1.5\n"},
      {"open quote", "VTXREG 1\n[Software]\n\"A\"=sz:\"never closed\n"},
      {"bad UTF-8", "VTXREG 1\n[Soft\xc3ware]\n"},
      {"short dword", "VTXREG 1\n[Software]\n\"A\"=dword:1\n"},
      {"value twice", "VTXREG 1\n[Software]\n\"A\"=dword:00000001\n\"a\"=dword:00000002\n"},
  };
  const fs::path file = fs::path(m_dir) / "HKEY_CURRENT_USER.txt";
  for (const auto& d : kDamage) {
    RegistryReset();
    for (const auto& name : FilesInFolder()) fs::remove(fs::path(m_dir) / name);
    std::ofstream(file, std::ios::binary) << d.text;

    ::testing::internal::CaptureStderr();
    HKEY h = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &h), ERROR_REGISTRY_CORRUPT) << d.what;
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("damaged"), std::string::npos) << d.what << ": " << err;

    // The damaged file is kept under a new name, whole.
    const auto names = FilesInFolder();
    ASSERT_EQ(names.size(), 1u) << d.what;
    EXPECT_EQ(names[0].rfind("HKEY_CURRENT_USER.txt.damaged-", 0), 0u) << names[0];
    EXPECT_EQ(ReadFile(fs::path(m_dir) / names[0]), d.text) << d.what;

    // The root goes on empty, and writes make a new file.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &h), ERROR_FILE_NOT_FOUND) << d.what;
    RegCloseKey(Create(HKEY_CURRENT_USER, L"Software\\New"));
    EXPECT_TRUE(fs::exists(file)) << d.what;
  }
}

TEST_F(RegistryTest, EveryNameTheReaderAcceptsIsWrittenBackEqual) {
  // Escapes a file may use that the program's own calls never make.
  const std::string kTexts[] = {
      "VTXREG 1\n[Software\\A%5cB]\n\"x\"=dword:00000001\n[Software\\A%5cB\\C]\n",
      "VTXREG 1\n[%5c]\n[%5c%5c\\%25]\n",
      "VTXREG 1\n[K%U0000d800]\n\"\\x00\\U0000dc00\"=sz:\"\\x01\"\n",
  };
  for (const std::string& text : kTexts) {
    CRegistryKeyNode first;
    std::string error;
    ASSERT_TRUE(RegistryTextRead(text, first, error)) << text << ": " << error;
    const std::string written = RegistryTextWrite(first);
    CRegistryKeyNode second;
    ASSERT_TRUE(RegistryTextRead(written, second, error)) << written << ": " << error;
    EXPECT_EQ(RegistryTextWrite(second), written) << text;
  }
  // A key name holding a backslash stays one key.
  CRegistryKeyNode root;
  std::string error;
  ASSERT_TRUE(RegistryTextRead(kTexts[0], root, error));
  const CRegistryKeyNode* software = root.FindSubkey(L"Software");
  ASSERT_NE(software, nullptr);
  ASSERT_NE(software->FindSubkey(L"A\\B"), nullptr);
  EXPECT_EQ(software->FindSubkey(L"A"), nullptr);
}

TEST_F(RegistryTest, AFailedWriteLeavesTheFileWholeAndLosesNoChange) {
  HKEY h = Create(HKEY_CURRENT_USER, kSection);
  Set(h, L"Kept", REG_DWORD, Bytes({1, 0, 0, 0}));
  ASSERT_EQ(RegFlushKey(h), ERROR_SUCCESS);
  const fs::path file = fs::path(m_dir) / "HKEY_CURRENT_USER.txt";
  const std::string before = ReadFile(file);

  // A folder in the way of the temporary file makes every write fail.
  const fs::path blocker = fs::path(m_dir) / ("HKEY_CURRENT_USER.txt.tmp-" + std::to_string(::getpid()));
  fs::create_directory(blocker);

  // Through an open key the changes wait for the close, which reports the failure.
  Set(h, L"Kept", REG_DWORD, Bytes({2, 0, 0, 0}));
  RegCloseKey(Create(h, L"Sub\\Deeper"));  // its own close fails too
  EXPECT_NE(RegCloseKey(h), ERROR_SUCCESS);
  // Through a root handle a change is written at once, and undone when that fails.
  const std::vector<BYTE> three = Bytes({3, 0, 0, 0});
  EXPECT_NE(RegSetValueEx(HKEY_CURRENT_USER, L"AtRoot", 0, REG_DWORD, three.data(), 4), ERROR_SUCCESS);
  EXPECT_NE(RegDeleteTree(HKEY_CURRENT_USER, L"Software"), ERROR_SUCCESS);

  EXPECT_EQ(ReadFile(file), before);
  fs::remove(blocker);
  EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"HKEY_CURRENT_USER.txt"}) << "no temporary file is left";
  DWORD type;
  LONG rc;
  Get(HKEY_CURRENT_USER, L"", L"AtRoot", type, rc);
  EXPECT_EQ(rc, ERROR_FILE_NOT_FOUND);

  // The pending changes are written by the next flush.
  EXPECT_EQ(RegFlushKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
  RegistryReset();
  EXPECT_EQ(Get(HKEY_CURRENT_USER, kSection, L"Kept", type, rc), Bytes({2, 0, 0, 0}));
  HKEY sub = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"Software\\ORX\\Veltrix\\Option\\Sub\\Deeper", 0, KEY_READ, &sub),
            ERROR_SUCCESS);
  RegCloseKey(sub);
}

TEST_F(RegistryTest, AReadOnlyRootRefusesWriteAccess) {
  if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the super-user";
  RegCloseKey(Create(HKEY_LOCAL_MACHINE, kSection));
  const fs::path file = fs::path(m_dir) / "HKEY_LOCAL_MACHINE.txt";
  const std::string before = ReadFile(file);
  ASSERT_EQ(::chmod(m_dir.c_str(), 0500), 0);

  HKEY h = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kSection, 0, KEY_WRITE, &h), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, L"Software\\Other", 0, nullptr, 0, KEY_READ, nullptr, &h, nullptr),
            ERROR_ACCESS_DENIED);
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kSection, 0, KEY_READ, &h), ERROR_SUCCESS);
  RegCloseKey(h);
  EXPECT_EQ(RegSetValueEx(HKEY_LOCAL_MACHINE, L"X", 0, REG_BINARY, nullptr, 0), ERROR_ACCESS_DENIED);
  ::chmod(m_dir.c_str(), 0700);
  EXPECT_EQ(ReadFile(file), before);
}
