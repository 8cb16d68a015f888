#include "SOURCE/DocumentFrameServices.h"

#include "core/registration/RegistrationIndex.h"

CDocumentFrameServices& DocumentFrameServices() {
  static CDocumentFrameServices services;
  return services;
}

VTX_INDEX_REGISTRATION_TABLE(DocumentFrameServices, CDocumentFrameServices, "SOURCE/DocumentFrameServices.h")
