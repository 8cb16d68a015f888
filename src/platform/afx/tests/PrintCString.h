#pragma once

// Lets GoogleTest print a CString as its text when a comparison fails.

#include "platform/afx/CString.h"

#include <ostream>

inline void PrintTo(const CString& s, std::ostream* os) { *os << '"' << s.ToUtf8() << '"'; }
