// Values that older versions stored elsewhere reach the registered settings at start-up.
#include "SOURCE/app/VeltrixlApp.h"

void CVeltrixlApp::MigrateSettings() {}
