#pragma once
// The program's ordered indexes of commands: by UID, by automation id (a list of
// the commands sharing one id) and (command, number) entries by text key. Elements
// are not owned unless a removal or clear asks for it.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/afx/WinTypes.h"

class CVTXcommand;

class CCommandIndex {
 public:
  enum KeyKind : int { BY_UID = 0, BY_AUTOMATION_ID = 1, BY_TEXT = 2 };
  explicit CCommandIndex(int kind = BY_UID) : m_kind(kind) {}
  int GetKind() const { return m_kind; }

  // UID index and UID sets. Insert puts an element before others of the same key.
  int Insert(ULONGLONG uid, CVTXcommand* c);
  CVTXcommand* Find(ULONGLONG uid) const;
  // Room for n more UIDs (a program about to read n commands).
  void Reserve(size_t n) { m_byUID.reserve(m_byUID.size() + n); }
  // Removes one element of the key; when c is given, only that command's entry.
  void Remove(ULONGLONG uid, CVTXcommand* c = nullptr);
  void Clear() {
    m_byUID.clear();
    m_olderByUID.clear();
    m_olderCount = 0;
    m_byId.clear();
    m_byText.clear();
  }
  size_t GetCount() const { return m_byUID.size() + m_olderCount + m_byId.size() + m_byText.size(); }

  // Automation-id index.
  const std::list<CVTXcommand*>* FindList(UINT id) const;
  // Moves a command from the list of old id to the end of the list of new id.
  void MoveCommand(CVTXcommand* c, UINT oldId, UINT newId);
  // The command of the id's list with the given UID, else the list's first, else null.
  CVTXcommand* FindById(UINT id, ULONGLONG uid) const;

  // Text-keyed (command, number) entries, keyed by "%p:%d".
  void InsertEntry(CVTXcommand* c, int number);
  int FindEntry(CVTXcommand* c, int number) const;
  void RemoveEntriesOf(CVTXcommand* c);

 private:
  static std::string TextKey(const CVTXcommand* c, int number);
  int m_kind;
  // The newest element of each UID, found in one hashed step; the older elements of a
  // UID that was inserted more than once, newest first.
  std::unordered_map<ULONGLONG, CVTXcommand*> m_byUID;
  std::unordered_map<ULONGLONG, std::vector<CVTXcommand*>> m_olderByUID;
  size_t m_olderCount = 0;
  std::map<UINT, std::list<CVTXcommand*>> m_byId;
  std::map<std::string, std::pair<CVTXcommand*, int>> m_byText;
};
