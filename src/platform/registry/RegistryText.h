#pragma once

// The text form of one registry root, UTF-8, one record per line:
//
//   VTXREG 1
//   [Software\ORX\Veltrix\Option]
//   "UseTestPos"=dword:00000001
//   "Units"=sz:"MM"
//   "Probe path"=sz:"C:\\Probes\n"
//   "Blob"=hex:01,ff,00
//   "Count64"=qword:0000000000000010
//   "List"=hex(7):61,00,00,00,00,00,00,00
//
// The first line names the format. "[path]" starts a key (every key has such a line,
// so empty keys survive); the values below it belong to it, values before the first
// key line to the root itself. Path components escape '%', '[', ']', backslash and control
// characters as %HH. Names and text escape \\ \" \n \r \t, other control characters as
// \xHH and characters that are not Unicode scalar values as \UHHHHHHHH. REG_SZ and
// REG_EXPAND_SZ (expand_sz) are written as text when their data is whole characters
// ending in a zero, REG_DWORD and REG_QWORD as hexadecimal numbers when they are 4 and
// 8 bytes long; every other value is written as hex(type) bytes. Lines that are empty
// or begin with ';' are ignored.

#include "platform/registry/RegistryKeyNode.h"

#include <string>

std::string RegistryTextWrite(const CRegistryKeyNode& root);

// Fills an empty root from the text; false with a message naming the line when the
// text is not in this format (the root is then partly filled and must be dropped).
bool RegistryTextRead(const std::string& text, CRegistryKeyNode& root, std::string& error);
