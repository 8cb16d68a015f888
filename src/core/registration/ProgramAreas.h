#pragma once
// The areas of the program that fill registration points, by name, with the folder
// each lives in and whether it is built (has its code in its folder). The census fails
// when an entry whose provider is a built area is still empty after start-up; a later
// piece of work marks its area built here and fills that area's entries.
#include <cstddef>
#include <span>

struct CProgramArea {
  const char* name;    // as written after "Provided by:" in the tables
  const char* folder;  // below src/
  bool built;
};

std::span<const CProgramArea> ProgramAreas();
// The area of that name (with or without a leading "the "), or null.
const CProgramArea* FindProgramArea(const char* name);
