#pragma once
// A document: the data behind one or more views, a command target that receives the
// commands of its views before their frames do. The views are windows that enter
// themselves with AddView and leave with RemoveView; closing the document destroys
// every view's window and, with m_bAutoDelete, deletes the document.
#include <vector>

#include "platform/afx/CString.h"
#include "platform/win/CCmdTarget.h"

class CArchive;
class CMenu;
class CWnd;

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)

 public:
  CDocument() = default;
  ~CDocument() override;
  CDocument(const CDocument&) = delete;
  CDocument& operator=(const CDocument&) = delete;

  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCTSTR title);
  const CString& GetPathName() const { return m_strPathName; }
  virtual void SetPathName(LPCTSTR path) { m_strPathName = path ? path : L""; }

  virtual BOOL IsModified() { return m_bModified; }
  virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

  // A new, empty document: clears the modified flag. FALSE when it cannot be set up.
  virtual BOOL OnNewDocument();
  // Destroys the views' windows and, with m_bAutoDelete, deletes this document.
  virtual void OnCloseDocument();
  // Whether the frame may close: asks SaveModified.
  virtual BOOL CanCloseFrame(CWnd* frame);
  // TRUE to continue closing; the base asks nothing.
  virtual BOOL SaveModified() { return TRUE; }
  virtual void PreCloseFrame(CWnd* /*frame*/) {}
  // Numbers the frames' titles when a document shows in more than one frame.
  virtual void UpdateFrameCounts() {}
  // The menu of the document's frames; null: the frame's own.
  virtual CMenu* GetDefaultMenu() { return nullptr; }
  // The document's data; the base has none.
  virtual void Serialize(CArchive& ar);

  // The views enter and leave themselves; a view is not owned.
  void AddView(CWnd* view);
  void RemoveView(CWnd* view);
  const std::vector<CWnd*>& GetViews() const { return m_views; }

  BOOL m_bAutoDelete = TRUE;

 protected:
  CString m_strTitle;
  CString m_strPathName;
  BOOL m_bModified = FALSE;

 private:
  std::vector<CWnd*> m_views;  // not owned
};
