#pragma once
// Dialog templates: each dialog's layout is a Qt Designer form beside its class,
// listed with the area's sources (vtx_area compiles it to ui_<Form>.h), and
// registered under the dialog's template id in the class's source file:
//
//   #include "ui_CSubSelect.h"                       // from CSubSelect.ui
//   IMPLEMENT_DIALOG_TEMPLATE(CSubSelect::IDD, Ui::CSubSelect)
//
// A dialog whose template has a name instead of a number registers it with
// IMPLEMENT_DIALOG_TEMPLATE_NAMED(L"SEARCHPATHS", Ui::CSearchPaths) and is made with
// CDialog(L"SEARCHPATHS").
//
// The form's top-level widget is a QDialog (a dialog) or a QWidget (a property page);
// its window title is the caption. Controls are named by their ids (see WidgetPeer.h).
// A widget whose form gives it the integer property stringId takes its text (a
// label's, a button's, a group box's title, the caption) from that string of the
// string table when the table has it.
#include <QDialog>
#include <QWidget>

#include "platform/afx/WinTypes.h"

using AfxFormSetup = void (*)(QWidget* root);

// Registers the form of template nID (or of the named template); answers true (for
// a static initializer).
bool AfxRegisterDialogTemplate(UINT nID, AfxFormSetup setup);
bool AfxRegisterDialogTemplate(const wchar_t* name, AfxFormSetup setup);
// Builds the template's form into root and applies the string-table texts; false when
// no form is registered under the id or name.
bool AfxLoadDialogTemplate(UINT nID, QWidget* root);
bool AfxLoadDialogTemplate(const wchar_t* name, QWidget* root);
// Applies the string-table texts of the widgets under root that name a stringId.
void AfxApplyTemplateStrings(QWidget* root);

template <class Form>
void AfxSetupForm(QWidget* root) {
  Form form;
  if constexpr (requires(Form f, QWidget* w) { f.setupUi(w); }) form.setupUi(root);
  else form.setupUi(static_cast<QDialog*>(root));
}

#define AFX_TEMPLATE_CONCAT2(a, b) a##b
#define AFX_TEMPLATE_CONCAT(a, b) AFX_TEMPLATE_CONCAT2(a, b)
#define IMPLEMENT_DIALOG_TEMPLATE(nID, FormClass)                                       \
  namespace {                                                                           \
  [[maybe_unused]] const bool AFX_TEMPLATE_CONCAT(afxTemplate, __LINE__) =              \
      AfxRegisterDialogTemplate(static_cast<UINT>(nID), &AfxSetupForm<FormClass>);     \
  }
#define IMPLEMENT_DIALOG_TEMPLATE_NAMED(name, FormClass)                                \
  namespace {                                                                           \
  [[maybe_unused]] const bool AFX_TEMPLATE_CONCAT(afxTemplate, __LINE__) =              \
      AfxRegisterDialogTemplate(name, &AfxSetupForm<FormClass>);                        \
  }
