#pragma once
// A small program for the edit-window tests, in the started program: point commands that
// write an identifier, a keyword field and a coordinate triple, a comment, and GROUP
// commands, with the program's edit window attached.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <ostream>

#include <QString>

#include "EDITORS/EditWin.h"
#include "SOURCE/testing/HeadlessApp.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/command.h"
#include "platform/afx/CArchive.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/part_program.h"
#include "platform/crt/WideCrt.h"

namespace editwin_tests {

// "PNT1     =FEAT/POINT,CARTESIAN" then "THEO/<x,y,z>"; field codes 2 (id), 40 (kind),
// 7 8 9 (the nominal).
class CPoint : public CVTXcommand {
 public:
  explicit CPoint(CVTXpart_program* p, const wchar_t* id = L"PNT1", double x = 0, double y = 0, double z = 0)
      : CVTXcommand(p), Id(id), X(x), Y(y), Z(z) {}
  int type() override { return 200; }
  int is_feature() override { return 1; }
  CString get_id(int, int) override { return Id; }
  void Serialize(CArchive& ar) override {
    CVTXcommand::Serialize(ar);
    if (ar.IsStoring()) ar << Id << X << Y << Z << Polar;
    else ar >> Id >> X >> Y >> Z >> Polar;
  }
  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE t, LONG, CString& text, int&) override {
    const int code = static_cast<int>(t);
    if (code == 2) text = Id;
    else if (code >= 7 && code <= 9) text.Format(L"%.4f", code == 7 ? X : code == 8 ? Y : Z);
    else return nullptr;
    return new D_TYPES::D_TYPEText(text);
  }
  void create_text(int) override {
    CVTXpart_program* p = GetOwner();
    new_command(this);
    add_field(p, Id.GetString(), 0, 1, nullptr, 2, 0);
    add_field(p, L"=FEAT/POINT,", 0, 0, nullptr, 0, 0);
    add_field(p, L"CARTESIAN\1POLAR", 0, 5 + Polar, nullptr, 40, 0);
    new_line(p);
    add_field(p, L"THEO/", 0, 0, nullptr, 0, 0);
    CString v;
    v.Format(L"%.4f", X);
    add_field(p, v.GetString(), 0, 2, nullptr, 7, 0);
    add_field(p, L",", 0, 0, nullptr, 0, 0);
    v.Format(L"%.4f", Y);
    add_field(p, v.GetString(), 0, 2, nullptr, 8, 0);
    add_field(p, L",", 0, 0, nullptr, 0, 0);
    v.Format(L"%.4f", Z);
    add_field(p, v.GetString(), 0, 2, nullptr, 9, 0);
    end_command(p);
    ++Writes;
  }
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE t, LONG) override {
    switch (static_cast<int>(t)) {
      case 2: Id = text; break;
      case 40: Polar = _wtoi(text.GetString()); break;
      case 7: X = wcstod(text.GetString(), nullptr); break;
      case 8: Y = wcstod(text.GetString(), nullptr); break;
      case 9: Z = wcstod(text.GetString(), nullptr); break;
      default: break;
    }
    ++Reads;
    return nullptr;
  }
  CString Id;
  double X, Y, Z;
  int Polar = 0;
  int Writes = 0, Reads = 0;
};

// A command with a keyword field of three choices (code 30) and no identifier.
class CUnits : public CVTXcommand {
 public:
  explicit CUnits(CVTXpart_program* p) : CVTXcommand(p) {}
  int type() override { return 114; }
  void create_text(int) override {
    CVTXpart_program* p = GetOwner();
    new_command(this);
    add_field(p, L"UNITS/", 0, 0, nullptr, 0, 0);
    add_field(p, L"IN\1INCH\1MILLIMETER", 0, 5 + Choice, nullptr, 30, 0);
    end_command(p);
  }
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE, LONG) override {
    Choice = _wtoi(text.GetString());
    return nullptr;
  }
  int Choice = 2;
};

// A GROUP start or end (types 752, 753).
class CGroup : public CVTXcommand {
 public:
  CGroup(CVTXpart_program* p, bool start) : CVTXcommand(p), Start(start) {}
  int type() override { return Start ? 752 : 753; }
  void create_text(int) override {
    CVTXpart_program* p = GetOwner();
    new_command(this);
    add_field(p, Start ? L"GROUP/SHOWALL" : L"END GROUP", 0, 0, nullptr, 0, 0);
    end_command(p);
  }
  bool Start;
};

// A command whose text runs out of memory on demand.
class CHungry : public CVTXcommand {
 public:
  explicit CHungry(CVTXpart_program* p) : CVTXcommand(p) {}
  int type() override { return 170; }
  void create_text(int) override {
    if (Fail) throw std::bad_alloc();
    CVTXpart_program* p = GetOwner();
    new_command(this);
    add_field(p, L"COMMENT/OPER,", 0, 0, nullptr, 0, 0);
    add_field(p, L"measure the part", 0, 1, nullptr, 189, 0);
    end_command(p);
  }
  bool Fail = false;
};

class EditWinTest : public HeadlessAppTest {
 protected:
  void SetUp() override {
    static const bool registered = RegisterCommandClass<CPoint>(200);
    (void)registered;
    program = std::make_unique<CVTXpart_program>();
    global_part_program_active = program.get();
    edit = std::make_unique<CEditWin>(program.get());
  }
  void TearDown() override {
    edit.reset();
    program->DeleteAllCommands();
    if (global_part_program_active == program.get()) global_part_program_active = nullptr;
    program.reset();
  }
  // Appends a command at the end of the program and writes its text.
  template <class T, class... A>
  T* Add(A... args) {
    T* c = new T(program.get(), args...);
    program->SetCurrentCommand(program->GetLastCommand());
    EXPECT_EQ(c->InsertAtEnd(), 0);
    return c;
  }
  CString RowText(int i) const { return edit->Row(i) ? edit->Row(i)->text : CString(L"<none>"); }
  // The column of the first occurrence of `what` in row i.
  int ColumnOf(int i, const wchar_t* what) const { return RowText(i).Find(what); }

  std::unique_ptr<CVTXpart_program> program;
  std::unique_ptr<CEditWin> edit;
};

}  // namespace editwin_tests

inline void PrintTo(const CString& s, std::ostream* os) { *os << '"' << QString::fromWCharArray(s.GetString()).toStdString() << '"'; }
