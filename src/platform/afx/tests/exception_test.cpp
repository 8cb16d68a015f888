#include "platform/afx/CArchiveException.h"
#include "platform/afx/CFileException.h"
#include "platform/afx/SimpleExceptions.h"

#include "platform/afx/tests/PrintCString.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

namespace {

CString MessageOf(const CException& e) {
  wchar_t text[512];
  e.GetErrorMessage(text, 512);
  return text;
}

TEST(Exceptions, ThrownAsPointersWithTheirClass) {
  struct Case {
    std::function<void()> raise;
    const CRuntimeClass* cls;
  };
  const Case cases[] = {
      {[] { AfxThrowMemoryException(); }, RUNTIME_CLASS(CMemoryException)},
      {[] { AfxThrowNotSupportedException(); }, RUNTIME_CLASS(CNotSupportedException)},
      {[] { AfxThrowInvalidArgException(); }, RUNTIME_CLASS(CInvalidArgException)},
      {[] { AfxThrowUserException(); }, RUNTIME_CLASS(CUserException)},
      {[] { AfxThrowFileException(CFileException::diskFull, ENOSPC, L"a.prg"); }, RUNTIME_CLASS(CFileException)},
      {[] { AfxThrowArchiveException(CArchiveException::badSchema, L"a.prg"); }, RUNTIME_CLASS(CArchiveException)},
  };
  for (const auto& c : cases) {
    try {
      c.raise();
      ADD_FAILURE() << "nothing thrown for " << c.cls->m_lpszClassName;
    } catch (CException* e) {
      EXPECT_EQ(e->GetRuntimeClass(), c.cls);
      EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException)));
      e->Delete();
    }
  }
}

TEST(Exceptions, FileAndArchiveCarryCauseAndName) {
  try {
    AfxThrowFileException(CFileException::fileNotFound, ENOENT, L"/tmp/x.prg");
  } catch (CFileException* e) {
    EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
    EXPECT_EQ(e->m_lOsError, ENOENT);
    EXPECT_EQ(e->m_strFileName, L"/tmp/x.prg");
    EXPECT_EQ(MessageOf(*e), L"/tmp/x.prg was not found.");
    e->Delete();
  }
  try {
    AfxThrowArchiveException(CArchiveException::endOfFile);
  } catch (CArchiveException* e) {
    EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
    EXPECT_TRUE(e->m_strFileName.IsEmpty());
    EXPECT_EQ(MessageOf(*e), L"An unexpected end of an unnamed file was found while reading.");
    e->Delete();
  }
  // A cause outside the list gets the generic text rather than reading past it.
  CFileException odd(99, -1, L"f");
  EXPECT_EQ(MessageOf(odd), L"An unspecified error occurred while accessing f.");
}

TEST(Exceptions, MessageIntoBufferIsCutAndTerminated) {
  CFileException e(CFileException::accessDenied, EACCES, L"settings.dat");
  wchar_t small[8];
  UINT help = 99;
  EXPECT_TRUE(e.GetErrorMessage(small, 8, &help));
  EXPECT_STREQ(small, L"Access ");
  EXPECT_EQ(help, 0u);

  CUserException user;
  wchar_t buffer[16] = L"junk";
  EXPECT_FALSE(user.GetErrorMessage(buffer, 16));
  EXPECT_STREQ(buffer, L"");
}

TEST(Exceptions, ErrnoMapsToCause) {
  struct Case {
    int err, cause;
  };
  const Case cases[] = {
      {0, CFileException::none},          {ENOENT, CFileException::fileNotFound},
      {ENOTDIR, CFileException::badPath}, {EMFILE, CFileException::tooManyOpenFiles},
      {EACCES, CFileException::accessDenied}, {ENOSPC, CFileException::diskFull},
      {EIO, CFileException::hardIO},      {ESPIPE, CFileException::badSeek},
      {EPROTO, CFileException::genericException},
  };
  for (const auto& c : cases) EXPECT_EQ(CFileException::ErrnoToException(c.err), c.cause) << c.err;
}

TEST(Exceptions, ReportErrorGoesThroughTheReporter) {
  CString shown;
  AfxSetErrorReporter([&](const CString& text, UINT) {
    shown = text;
    return 1;
  });
  EXPECT_EQ(CNotSupportedException().ReportError(), 1);
  EXPECT_EQ(shown, L"The operation is not supported.");
  AfxSetErrorReporter(nullptr);
}

TEST(Exceptions, DeleteOnlyFreesAutoDeleteExceptions) {
  CException onStack(FALSE);
  onStack.Delete();  // must not free an object it does not own (ASan would report it)
  CException* heap = new CException;
  heap->Delete();
}

}  // namespace
