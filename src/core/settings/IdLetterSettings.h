#pragma once
// The operator's preferred ID letter records, kept in the options section of the
// settings store: loaded into every new or reopened program, saved from the ID set-up.
class CVTXpart_program;

// Loads every record of the program except the feature-control-frame generic record
// and switch (which come from the program itself).
void LoadIDLetterSettings(CVTXpart_program* program);
// Saves the program's records of one family (0 to 9) or of all (-1) as the defaults.
void SaveIDLetterSettings(CVTXpart_program* program, int family);
// Once: a store with FLtrs9 but without FLtrs10 gains FLtrs10 and loses lengths of 10.
void MigrateIDLetterSettings();
