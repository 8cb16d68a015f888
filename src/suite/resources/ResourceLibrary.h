#pragma once

// The resource libraries ("RESOURCE", "strings", ...): tables of texts by number, one
// file per library in the resource folder (format in StringTable.h), loaded by name and
// addressed by module handle as the program addresses its resource modules. One of
// them is the current resource module, from which CString::LoadString reads.
//
// Tables are "<name>.txt" in lower case in the resource folder (see ResourceFolder).

#include "platform/afx/WinTypes.h"

#include <string>

// "RESOURCE.dll", "RESOURCE" and "resource" all name <resource folder>/resource.txt;
// a name with a '/' is the path of a table file. Null when the file cannot be read.
// Loading a library again gives the same handle and needs one more free.
HINSTANCE LoadResourceLibrary(LPCTSTR lpLibFileName);
BOOL FreeResourceLibrary(HINSTANCE hLibModule);

// The current resource module (null until one is set).
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);

// Copies text number uID of the module into lpBuffer, cut to nBufferMax - 1 characters
// and ended by a zero; returns the characters copied, 0 when the module has no such
// text (or it is empty) or the handle is not a loaded library.
int LoadString(HINSTANCE hInstance, UINT uID, LPTSTR lpBuffer, int cchBufferMax);

// The language identifier the library reports; 0 when it names none.
LONG ResourceLibraryLanguage(HINSTANCE hInstance);

// The folder the languages' folders lie in: $VTX_RESOURCE_DIR when set, else "resources"
// beside the program; it holds the default tables itself.
std::string ResourceBaseFolder();
// The folder of the tables loaded by name: the chosen language's folder below the base
// when it holds a resource table, else the base.
std::string ResourceFolder();
