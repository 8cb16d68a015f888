#pragma once
// The local fixture definitions: a transform per fixture name, kept in the text file
// "localfixturedefs.dat" in the user's data folder. Every change rewrites the file.
// Names are matched without regard to case; the first match wins.
#include <vector>

#include "geometry/core/Transform.h"
#include "platform/afx/CString.h"

class CLocalFixtureDefs {
 public:
  void LoadLocalFixtureDefs();
  void SaveLocalFixtureDefs() const;
  void SetLocalFixtureDef(const CString& name, const CTransform& transform);
  bool GetLocalFixtureDef(const CString& name, CTransform& transform) const;
  void RemoveLocalFixtureDef(const CString& name);
  void RenameLocalFixtureDef(const CString& oldName, const CString& newName);

  static CString FilePath();

  std::vector<CString> m_names;
  std::vector<CTransform> m_transforms;  // entry i belongs to name i

 private:
  int Find(const CString& name) const;
};
