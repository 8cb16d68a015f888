#include "geometry/bestfit/BestFitServices.h"
#include "core/registration/RegistrationIndex.h"

CBestFitServices& BestFitServices() {
  static CBestFitServices services;
  return services;
}

VTX_INDEX_REGISTRATION_TABLE(BestFitServices, CBestFitServices, "geometry/bestfit/BestFitServices.h")
