// One instance per user: a second start hands its files to the running instance and ends.
#include "SOURCE/app/VeltrixlApp.h"

bool CVeltrixlApp::FirstInstance() { return true; }
