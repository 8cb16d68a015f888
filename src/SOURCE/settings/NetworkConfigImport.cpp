#include "SOURCE/settings/NetworkConfigImport.h"

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

#include "core/callbacks/ProfileWrites.h"
#include "platform/afx/CString.h"

namespace {

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The lines of a text file, line ends removed; none when it cannot be opened.
template <class F>
void ForEachLine(const std::string& path, F f) {
  std::ifstream in(path);
  std::string line;
  while (in && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    f(line);
  }
}

}  // namespace

void ImportVarsenNetworkConfig() {
  const char* data = std::getenv("VARSEN_DATA");
  if (!data) return;
  std::string folder(data);
  if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) folder += '/';

  static const std::regex keyLine("([a-zA-Z_0-9]*)=(.*)");
  std::wstring section;
  ForEachLine(folder + "NETCONFIG.dat", [&](const std::string& line) {
    const std::string lower = Lower(line);
    if (lower == "[arm1]") {
      section = L"Option";
    } else if (lower == "[arm2]") {
      section = L"Option_CMM2";
    } else if (!line.empty() && line[0] == '[') {
      section.clear();
    } else if (std::smatch m; std::regex_search(line, m, keyLine) && !section.empty()) {
      const std::string key = Lower(Trim(m[1].str()));
      const CString value(Trim(m[2].str()).c_str());
      if (key == "server") VTXWriteProfileString(section.c_str(), L"ZJQComputerName", value);
      else if (key == "port") VTXWriteProfileInt(section.c_str(), L"ZJQPort", static_cast<int>(std::wcstol(value, nullptr, 10)));
      else if (key == "address") VTXWriteProfileString(section.c_str(), L"ZJQIPAddress", value);
    }
  });

  static const std::regex unitLine(" *METRIC +(.*)");
  CString unit;
  ForEachLine(folder + "qarn$deffile.dat", [&](const std::string& line) {
    std::string upper = line;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::smatch m;
    if (!std::regex_search(upper, m, unitLine)) return;
    const std::string u = Trim(m[1].str());
    if (u == "INCH" || u == "MM") unit = CString(u.c_str());
  });
  if (!unit.IsEmpty()) VTXWriteProfileString(L"FileMan", L"DefUnits", unit);
}
