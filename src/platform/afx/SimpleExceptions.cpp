#include "platform/afx/SimpleExceptions.h"

IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)

CString CMemoryException::MessageText() const { return L"Out of memory."; }
CString CNotSupportedException::MessageText() const { return L"The operation is not supported."; }
CString CInvalidArgException::MessageText() const { return L"An invalid argument was passed."; }

void AfxThrowMemoryException() { throw new CMemoryException; }
void AfxThrowNotSupportedException() { throw new CNotSupportedException; }
void AfxThrowInvalidArgException() { throw new CInvalidArgException; }
void AfxThrowUserException() { throw new CUserException; }
