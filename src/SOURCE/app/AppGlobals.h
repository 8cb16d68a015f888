#pragma once
// Switches of the whole run that the command line sets at start-up.

// The program runs in operator mode ("/o"): the operator runs programs and may not
// change them.
extern int global_operator_mode;
// The program runs with reversed axes ("/r").
extern int global_reverse_axes;

// The run-time locale name of a user-interface language, null for one without.
const char* LanguageLocaleName(int language);
