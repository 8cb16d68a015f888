#include "suite/PLOTKIT/OpenGLStorage.h"

BOOL OpenGLImagesArchive(int /*schema*/, IStorage* /*storage*/, CArchive& /*ar*/, CGDispView* /*view*/) {
  return TRUE;
}

BOOL OpenGLLightingNeedsSaving(CGDispView* /*view*/) { return FALSE; }

BOOL OpenGLLightingToArchive(WORD collection, int /*flag*/, CGDispView* /*view*/) { return collection ? TRUE : FALSE; }

BOOL OpenGLLightingFromArchive(LPCWSTR fileName, WORD collection, int /*flag*/, CGDispView* /*view*/, int /*option*/) {
  return fileName && collection ? TRUE : FALSE;
}
