#include "platform/ui/COleDocument.h"

IMPLEMENT_DYNAMIC(COleDocument, CDocument)

COleDocument::~COleDocument() = default;
