#pragma once

// One element of a compound file held in memory: a storage with its children or a
// stream with its bytes. Storages own their children; storage and stream objects share
// the nodes they work on.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ole/OleTypes.h"

struct CCfbNode {
  std::wstring name;
  DWORD type = STGTY_STREAM;  // STGTY_STORAGE or STGTY_STREAM; the root is a storage
  CLSID clsid = {};
  DWORD stateBits = 0;
  FILETIME ctime = {};
  FILETIME mtime = {};
  std::vector<BYTE> data;  // a stream's bytes
  std::map<std::wstring, std::shared_ptr<CCfbNode>> children;  // keyed by CfbNameKey(name)

  // An object open on this element (elements are opened exclusively).
  int openCount = 0;
  // Set when the element was destroyed or reverted under an open object, which then
  // answers STG_E_REVERTED.
  bool reverted = false;

  // Copy of the element and everything below it, with no open objects.
  std::shared_ptr<CCfbNode> Clone() const;
  // Takes over the contents of other (a clone): class, state, times, bytes, children.
  // Open objects on the children this node had are marked reverted.
  void AssignFrom(const CCfbNode& other);
  // Marks every element below this one reverted.
  void RevertChildren();
};
