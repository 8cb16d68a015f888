#pragma once
// The document behind every window of one open part program. It holds no data of its
// own: the part program owns its commands and file. The document routes the program's
// menu commands, decides what closing the program's windows does, and deletes the
// program with itself unless it is the default program.
#include "platform/afx/CString.h"
#include "platform/ui/COleDocument.h"

class CCmdUI;
class CVTXcommand;
class CVTXpart_program;
class CWnd;

// Asks for the file of an object to embed; false when nothing was chosen.
using ObjectFileChooser = bool (*)(CString* path);
// Asks where to save a bitmap, starting in `folder`; false when cancelled.
using BitmapFileChooser = bool (*)(const CString& folder, CString* path);

class CVeltrixlDoc : public COleDocument {
  DECLARE_DYNCREATE(CVeltrixlDoc)

 public:
  // Binds to the active part program, which the caller has made active first.
  CVeltrixlDoc();
  ~CVeltrixlDoc() override;

  // The document of a program; null when it has none.
  static CVeltrixlDoc* ForProgram(const CVTXpart_program* program);
  // The document of the program's graphics window; null when none.
  static CVeltrixlDoc* GraphicsDocumentOf(const CVTXpart_program* program);
  // Makes this the document of the program (a program built without a window).
  void BindProgram(CVTXpart_program* program);

  void Serialize(CArchive& ar) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  void SetTitle(LPCTSTR title) override;
  BOOL IsModified() override;
  void SetModifiedFlag(BOOL modified = TRUE) override;
  BOOL OnNewDocument() override;
  void OnCloseDocument() override;
  BOOL SaveModified() override { return TRUE; }
  void UpdateFrameCounts() override {}
  CMenu* GetDefaultMenu() override;

  // Closes the windows and deletes the document but leaves the program to the
  // caller (the application's exit deletes the programs itself).
  void CloseLeavingProgram();

  // ---- graphics pick list and clipboard ----
  void OnPickHits();
  void OnPickFeatures();
  void OnCopyGraphics();
  // Writes the clipboard's device-independent bitmap as a bitmap file; 1 when written.
  static int WriteClipboardBitmap(const CString& path);

  // ---- inserting commands ----
  // Inserts the command at the program's insertion point (the edit window's cursor)
  // and deletes it when the program refuses it; true when inserted.
  bool InsertOrDelete(CVTXcommand* command, int text = 1, int arms = 1, int third = 0);
  // The report for a command that could not be allocated, naming the handler by line.
  void ReportNoMemory(int line);
  // The chooser of the insert-object command (a file dialog; tests replace it).
  static ObjectFileChooser& ChooseObjectFile();
  // The chooser of the save-graphics-as-bitmap command.
  static BitmapFileChooser& ChooseBitmapFile();

  CVTXpart_program* m_pProgram = nullptr;  // owned unless it is the default part program
  int m_bCloseWithoutSaving = 0;           // close without saving program and layout
  CWnd* m_pClearanceMovesWnd = nullptr;    // the open clearance-move window, not owned

 private:
  void OnUpdatePickHits(CCmdUI* pCmdUI);
  void OnUpdatePickFeatures(CCmdUI* pCmdUI);
  void OnUpdateGraphicsFrame(CCmdUI* pCmdUI);
  void OnUpdateCommon(CCmdUI* pCmdUI);
  void OnUpdateContactProbe(CCmdUI* pCmdUI);
  void OnUpdateNotVision(CCmdUI* pCmdUI);
  void OnUpdateAlways(CCmdUI* pCmdUI);
  void OnUpdateOpenComplete(CCmdUI* pCmdUI);
  void OnUpdateCadEqualsPart(CCmdUI* pCmdUI);
  void OnInsertByType(UINT nID);
  void OnInsertFileCommand(UINT nID);
  void OnInsertObject();
  void OnSaveGraphicsAsBitmap();
  void PickList(int list);
  // Saves the program before its windows close; false when the windows stay open.
  bool SaveBeforeClose();
  void DeleteAutoSaveFiles();
  void ActivateAnotherProgram();

  bool m_leaveProgram = false;  // the destructor leaves the program to the caller

  DECLARE_MESSAGE_MAP()
};
