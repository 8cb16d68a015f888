#pragma once
// The fields that recur in command records: a reference to another command, a text in
// a fixed-size buffer and a short text. Each routine takes its layout from the program's
// file schema, so that files of older schemas stay readable.
//
// A command reference is stored as the referenced command's 64-bit unique identifier
// or, while commands are copied by id or through the edit window's buffer, as its id
// text; schemas 741-799, 844-899 and from 930 store a flag byte that tells which.
#include "platform/afx/WinTypes.h"

class CArchive;
class CVTXcommand;
class CVTXpart_program;

// Writes the pointer, or reads it back and resolves it (null when not found).
void SerializeCmdPtrAsUID(CVTXpart_program* program, CArchive& ar, CVTXcommand*& pointer, CVTXcommand* holder);
// As SerializeCmdPtrAsUID; an id read while pasting, or for an internal command, is
// searched from the holder and then from the former current command.
void SerializeCmdPtrAsUIDex(CVTXpart_program* program, CArchive& ar, CVTXcommand*& pointer, CVTXcommand* holder);

// A text in a buffer of `count` wide characters. Single-byte form (schemas below 714,
// or forced): at most count - 1 bytes, a character above 255 as "?", and always a
// closing zero byte, so that the reader, which stops at the zero or after `count`
// bytes, consumes exactly what was written. From schema 714 a framework string. A read
// keeps at most count - 1 characters; a null buffer skips the text.
void SerializeString(CVTXpart_program* program, CArchive& ar, wchar_t* buffer, int count, bool forceSingleByte);

// The reference routines' switches of a program, set while a reference is written or
// read: whether one is in progress and the command that holds it.
int IsSerializingReference(CVTXpart_program* program);
CVTXcommand* ReferenceOriginCommand(CVTXpart_program* program);

// Copying commands by id (set by duplicate_objects): references go as id texts.
void SetCopyingById(CVTXpart_program* program, int on);
int IsCopyingById(CVTXpart_program* program);

// Whether a schema stores the by-id flag byte of a reference.
bool SchemaHasReferenceFlag(int schema);
