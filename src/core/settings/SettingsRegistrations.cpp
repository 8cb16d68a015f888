// The settings store answers for the registry it keeps: its files hold no access lists,
// so no key can be opened to the users group.
#include "core/callbacks/SharedSettingsKeys.h"

namespace {

const bool kRegistered = [] {
  SharedKeyServices().GrantUsersAccess = [](const wchar_t*) { return false; };
  return true;
}();

}  // namespace
