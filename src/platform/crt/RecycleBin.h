#pragma once
// The shell's recycle bin: a file deleted this way can be restored by the user. On
// Linux it is the user's trash folder ($XDG_DATA_HOME/Trash, else ~/.local/share/Trash)
// with its ".trashinfo" record of where the file came from.

// Moves the file into the recycle bin, silently. False when the file is missing or
// cannot be moved; nothing is deleted then.
bool MoveFileToRecycleBin(const wchar_t* path);
