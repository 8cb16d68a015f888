#pragma once
// The embedded object of an external-object command, kept in the part program itself:
// the object's file name as the operator chose it, its bytes and a picture that the
// edit window shows for it. The item rectangle is in the edit window's logical units,
// 3 units larger than the object on every side.
#include <vector>

#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CArchive;
class CCommandTextSink;
class CVTXole_container;
class CVeltrixlDoc;

class CContainerItem {
 public:
  explicit CContainerItem(CVeltrixlDoc* document);
  ~CContainerItem();  // the owning command forgets its item
  CContainerItem(const CContainerItem&) = delete;
  CContainerItem& operator=(const CContainerItem&) = delete;

  // Takes the file's bytes and makes its picture (the file itself when it is a picture,
  // else a card with the file's name); false when the file cannot be read.
  bool LoadFromFile(const CString& path);
  // The object's data, rectangle and indent; `schema` is the program's file schema (the
  // indent is kept from 312 on). Reading bounds every count by the bytes that are there.
  void Serialize(CArchive& ar, int schema);
  // The picture's size in pixels plus 6 each way becomes the rectangle's size; the left
  // and top edges stay.
  void UpdateFromServerExtent();
  // The object's rectangle: the item rectangle less 3 on every side, the indent added
  // to the left edge.
  RECT GetObjectRect() const;

  CString FileName;            // the object's name, without folder
  std::vector<BYTE> Data;      // the object's bytes
  std::vector<BYTE> Picture;   // its picture, a PNG
  RECT Rect{10, 10, 50, 50};
  int Indent = 0;
  CVTXole_container* Owner = nullptr;  // not owned: the command owns the item
  CCommandTextSink* EditWindow = nullptr;  // not owned
  CVeltrixlDoc* Document = nullptr;        // not owned

  // The largest object a program keeps (bytes); larger files are refused.
  static constexpr size_t kMaxObjectBytes = 256u << 20;
};
