#pragma once
// Small command classes for the part-program tests: a value command with a text and
// a number, a comment that takes its lines through read_text, a subroutine start that
// carries a name, and a command whose record fails on demand.
#include <stdexcept>

#include "core/command/CommandTypeRegistry.h"
#include "core/command/command.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"

namespace testcmd {

// Fields: 2 the ID, 10 the number (text form "%.4f").
class CValue : public CVTXcommand {
 public:
  explicit CValue(CVTXpart_program* p) : CVTXcommand(p) {}
  int type() override { return 195; }
  CString TypeDescription() override { return L"Assign"; }
  CString get_id(int, int) override { return Id; }
  void set_id(CString id) override { Id = id; }
  void Serialize(CArchive& ar) override {
    CVTXcommand::Serialize(ar);
    if (ar.IsStoring()) ar << Id << Value;
    else ar >> Id >> Value;
  }
  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE t, LONG, CString& text, int&) override {
    if (t == 2) text = Id;
    else if (t == 10) text.Format(L"%.4f", Value);
    else return nullptr;
    return new D_TYPES::D_TYPEText(text);
  }
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE t, LONG) override {
    if (t == 2) Id = text;
    else if (t == 10) Value = wcstod(text.GetString(), nullptr);
    return nullptr;
  }
  int executeprivate(int, int) override {
    ++Runs;
    return 1;
  }
  CString Id;
  double Value = 0.0;
  int Runs = 0;
};

// The comment that replaces a command an older file version cannot hold.
class CComment : public CVTXcommand {
 public:
  explicit CComment(CVTXpart_program* p) : CVTXcommand(p) {}
  int type() override { return 170; }
  CString TypeDescription() override { return L"Comment"; }
  void Serialize(CArchive& ar) override {
    CVTXcommand::Serialize(ar);
    if (ar.IsStoring()) ar << Kind << Text;
    else ar >> Kind >> Text;
  }
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE t, LONG) override {
    if (t == 190) Kind = text;
    else if (t == 189) Text += text;
    return nullptr;
  }
  CString Kind, Text;
};

// Stores normally; reading throws while FailReads is set, after reading its fields.
class CFragile : public CValue {
 public:
  using CValue::CValue;
  int type() override { return 196; }
  CString TypeDescription() override { return L"Fragile"; }
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring() && FailWrites) AfxThrowArchiveException(CArchiveException::genericException);
    CValue::Serialize(ar);
    if (ar.IsLoading() && FailReads) AfxThrowArchiveException(CArchiveException::badSchema);
  }
  static inline int FailReads = 0;
  static inline int FailWrites = 0;
};

// Only files of schema 3000 or later can hold it.
class CModern : public CValue {
 public:
  using CValue::CValue;
  int type() override { return 197; }
  int IsSupportedBySchema(int schema) override { return schema >= 3000 ? 1 : 0; }
};

inline void RegisterAll() {
  static const bool once = [] {
    RegisterCommandClass<CValue>(195);
    RegisterCommandClass<CComment>(170);
    RegisterCommandClass<CFragile>(196);
    RegisterCommandClass<CModern>(197);
    for (int t : {195, 170, 196, 197}) MarkCommandTypeRegistered(t);
    return true;
  }();
  (void)once;
}

}  // namespace testcmd
