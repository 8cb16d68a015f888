#include "core/callbacks/CallbackServices.h"

CCallbackServices& CallbackServices() {
  static CCallbackServices services;
  return services;
}
