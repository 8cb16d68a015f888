#pragma once
// A view: the window that shows a document, on a Qt widget that the derived class
// makes. The view enters itself in its document when it is attached and leaves it when
// it goes. The widget is owned by its Qt parent (the frame's page) or, without one, by
// the view; destroying the view's window deletes a widget the view owns.
#include <QPointer>

#include "platform/win/CWnd.h"

class CDocument;
class QWidget;

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)

 public:
  CView() = default;
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  // Enters the view in the document (null: leaves the one it is in).
  void AttachDocument(CDocument* document);
  QWidget* Widget() const { return m_widget; }

  void GetClientRect(RECT* rect) const override;
  void GetWindowRect(RECT* rect) const override;

 protected:
  // The widget that shows the view; `owned` when it has no Qt parent.
  void SetWidget(QWidget* widget, bool owned);
  void PostNcDestroy() override;

  CDocument* m_pDocument = nullptr;  // not owned

 private:
  QPointer<QWidget> m_widget;
  bool m_ownsWidget = false;
};
