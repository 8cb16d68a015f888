#include "geometry/bestfit/BestFitServices.h"

CBestFitServices& BestFitServices() {
  static CBestFitServices services;
  return services;
}
