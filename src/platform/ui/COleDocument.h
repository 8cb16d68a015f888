#pragma once
// A document that can hold embedded objects and keep them in a compound file. The
// client items are the embedded objects' own records; the document owns them.
#include "platform/ui/CDocument.h"

class COleDocument : public CDocument {
  DECLARE_DYNAMIC(COleDocument)

 public:
  COleDocument() = default;
  ~COleDocument() override;

  // Keeps the document in a compound file (storages and streams) instead of a flat one.
  void EnableCompoundFile(BOOL enable = TRUE) { m_bCompoundFile = enable; }
  BOOL HasCompoundFile() const { return m_bCompoundFile; }

 private:
  BOOL m_bCompoundFile = FALSE;
};
