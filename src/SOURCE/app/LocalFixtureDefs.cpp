#include "SOURCE/app/LocalFixtureDefs.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/helpers/ProgramPaths.h"

CString CLocalFixtureDefs::FilePath() { return GetUserPath() + L"/localfixturedefs.dat"; }

int CLocalFixtureDefs::Find(const CString& name) const {
  for (size_t i = 0; i < m_names.size(); ++i)
    if (m_names[i].CompareNoCase(name) == 0) return static_cast<int>(i);
  return -1;
}

void CLocalFixtureDefs::LoadLocalFixtureDefs() {
  m_names.clear();
  m_transforms.clear();
  std::ifstream in(FilePath().ToUtf8());
  if (!in) return;
  auto next = [&](std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  };
  std::string line;
  if (!next(line)) return;  // the format number
  while (next(line)) {
    m_names.emplace_back(line.c_str());
    double values[12];
    for (double& v : values) {
      std::string number;
      next(number);  // a missing line reads as 0
      v = std::strtod(number.c_str(), nullptr);
    }
    m_transforms.emplace_back(values);
  }
}

void CLocalFixtureDefs::SaveLocalFixtureDefs() const {
  const std::string target = FilePath().ToUtf8();
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ec);
  const std::string temp = target + ".part";
  std::FILE* f = std::fopen(temp.c_str(), "w");
  if (!f) return;
  bool ok = std::fprintf(f, "%d\n", 1) > 0;
  for (size_t i = 0; i < m_names.size(); ++i) {
    ok = ok && std::fprintf(f, "%s\n", m_names[i].ToUtf8().c_str()) >= 0;
    double values[12];
    m_transforms[i].GetRecord(values);
    for (double v : values) ok = ok && std::fprintf(f, "%f\n", v) > 0;
  }
  ok = std::fclose(f) == 0 && ok;
  if (ok) std::filesystem::rename(temp, target, ec);
  if (!ok || ec) std::filesystem::remove(temp, ec);
}

void CLocalFixtureDefs::SetLocalFixtureDef(const CString& name, const CTransform& transform) {
  const int i = Find(name);
  if (i >= 0) {
    m_transforms[static_cast<size_t>(i)] = transform;
  } else {
    m_names.push_back(name);
    m_transforms.push_back(transform);
  }
  SaveLocalFixtureDefs();
}

bool CLocalFixtureDefs::GetLocalFixtureDef(const CString& name, CTransform& transform) const {
  const int i = Find(name);
  if (i < 0) return false;
  transform = m_transforms[static_cast<size_t>(i)];
  return true;
}

void CLocalFixtureDefs::RemoveLocalFixtureDef(const CString& name) {
  const int i = Find(name);
  if (i >= 0) {
    m_names.erase(m_names.begin() + i);
    m_transforms.erase(m_transforms.begin() + i);
  }
  SaveLocalFixtureDefs();
}

void CLocalFixtureDefs::RenameLocalFixtureDef(const CString& oldName, const CString& newName) {
  const int i = Find(oldName);
  if (i >= 0) m_names[static_cast<size_t>(i)] = newName;
  SaveLocalFixtureDefs();
}
