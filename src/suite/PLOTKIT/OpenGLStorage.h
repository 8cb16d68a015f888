#pragma once
// What the display library keeps in a program file and beside a CAD model: the
// images block of the program stream and the lighting of a model. This library keeps
// no pictures of its own in the program file and has one fixed lighting, so the
// images block is empty and a model's lighting never needs saving.
#include "platform/afx/WinTypes.h"

class CArchive;
class CGDispView;
class IStorage;

// Stores or loads (as the archive does) the images block; FALSE when it cannot.
BOOL OpenGLImagesArchive(int schema, IStorage* storage, CArchive& ar, CGDispView* view);
// Whether the view's lighting changed since it was stored with its model.
BOOL OpenGLLightingNeedsSaving(CGDispView* view);
// Keeps the view's lighting with the CAD model `collection`, or reads it back from
// the model's CAD file; `flag` and `option` select which lights.
BOOL OpenGLLightingToArchive(WORD collection, int flag, CGDispView* view);
BOOL OpenGLLightingFromArchive(LPCWSTR fileName, WORD collection, int flag, CGDispView* view, int option);
