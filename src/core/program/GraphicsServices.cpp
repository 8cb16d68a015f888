#include "core/program/GraphicsServices.h"

CGraphicsServices& GraphicsServices() {
  static CGraphicsServices services;
  return services;
}
