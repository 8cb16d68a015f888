#pragma once
// What kind of machine the program drives: a portable arm, a laser tracker, the
// simulator. Each answer is worked out on first use and kept, so a change of machine
// configuration counts from the next start.
class CVTXpart_program;

// The installation's machine-kind code, known at start-up: 149 a general machine whose
// kind comes from its configuration, 154, 166 and 204 portable arms, 191 and 197 further
// arm kinds, 180 and 198 laser trackers.
void SetMachineKindCode(int code);
int GetMachineKindCode();
// The portable-installation option of the command line (166, 180, 198 or 204; 0 without).
void SetPortableInstallationOption(int code);
int GetPortableInstallationOption();

// The portable-arm kind, 0 for none. With code 149 the arm-1 machine's arm kind word
// decides; while no program is open nothing is kept and the next call asks again.
int IsArmMachine();
// The laser-tracker kind, 0 for none.
int IsTrackerMachine();
// The arm kind when there is one, else the tracker kind.
int IsPortableMachine();
// 1 when the first machine whose driver reports a version text runs the simulator.
int IsSimulator();
// 1 when the machine of the program's current arm has more than one sensor mount.
int IsMultipleSensorMounts(CVTXpart_program* program);

// Tests start again from nothing known.
void ResetPortableMachineCaches();
