#pragma once

// The compound-file byte format: a tree of storages and streams to and from the bytes of
// a whole file. Writes version 3 (512-byte sectors, 64-byte mini sectors for streams
// under 4096 bytes); reads versions 3 and 4.

#include <memory>
#include <vector>

#include "platform/ole/CfbNode.h"

class CCompoundFile {
 public:
  // Builds the tree from a file's bytes. A file that is not a compound file gives
  // STG_E_INVALIDHEADER; a damaged one (chains that loop, cross or leave the file,
  // directory cycles, sizes past the end) STG_E_DOCFILECORRUPT. *root is set only on
  // success.
  static HRESULT Parse(const std::vector<BYTE>& bytes, std::shared_ptr<CCfbNode>* root);
  // The bytes of a file holding the tree under root (its own class and state included).
  static std::vector<BYTE> Serialize(const CCfbNode& root);
};
