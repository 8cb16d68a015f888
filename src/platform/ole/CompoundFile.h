#pragma once

// The compound-file byte format: a tree of storages and streams to and from the bytes of
// a whole file. Writes version 3 (512-byte sectors, 64-byte mini sectors for streams
// under 4096 bytes); reads versions 3 and 4.

#include <memory>
#include <vector>

#include "platform/ole/CfbNode.h"

// A compound file's bytes in file order: the header and the file's own tables
// (allocation tables, directory, small streams), then pieces: each large stream's
// bytes where they lie in the tree, followed by the zeros that fill its last sector.
// The pieces point into the tree, which must outlive them unchanged.
struct CCfbImage {
  struct Piece {
    const BYTE* data;
    std::size_t size;
  };
  std::vector<BYTE> tables;
  std::vector<Piece> pieces;  // after the tables

  std::vector<BYTE> Join() const;
};

class CCompoundFile {
 public:
  // Builds the tree from a file's bytes. A file that is not a compound file gives
  // STG_E_INVALIDHEADER; a damaged one (chains that loop, cross or leave the file,
  // directory cycles, sizes past the end) STG_E_DOCFILECORRUPT. *root is set only on
  // success.
  static HRESULT Parse(const std::vector<BYTE>& bytes, std::shared_ptr<CCfbNode>* root);
  // The same, leaving the large streams in the file's bytes (kept alive by the tree)
  // until they are used.
  static HRESULT Parse(std::shared_ptr<const std::vector<BYTE>> bytes, std::shared_ptr<CCfbNode>* root);
  // The bytes of a file holding the tree under root (its own class and state included).
  static std::vector<BYTE> Serialize(const CCfbNode& root) { return Image(root).Join(); }
  // The same bytes in pieces, without copying the large streams.
  static CCfbImage Image(const CCfbNode& root);
};
