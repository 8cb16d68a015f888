#pragma once
// The command-text writers every command's create_text uses, and the queue of text
// updates. They route text to the program's edit window, to the report window's text
// generator while text is redirected, or nowhere while the program executes silently.
#include "platform/afx/WinTypes.h"

class CVTXcommand;
class CVTXpart_program;
class CxImage;

int new_command(CVTXcommand* command);
LONGLONG add_field(CVTXpart_program* program, const wchar_t* text, int mark, int kind, void* flag, int typeCode,
                   int index);
// The text from the string table.
int add_field_id(CVTXpart_program* program, UINT stringId, int mark, int kind, void* flag, int typeCode, int index);
int new_line(CVTXpart_program* program);
int end_command(CVTXpart_program* program);
int begin_field_group(CVTXcommand* command);
void end_field_group(CVTXpart_program* program);
int set_block_end_command(CVTXcommand* command);
void clear_block_end_command(CVTXpart_program* program, int keep);
// A picture, as a packed device-independent bitmap (header, colour entries, bits) of
// `size` bytes; flags: the picture quality. While redirected the generator gets an
// image of it (and the edit window the picture too while text is written during
// execution).
int add_picture(CVTXpart_program* program, const BYTE* data, int size, int flags);
// Hands a copy of the image to the text generator; the edit window takes no images.
int add_generator_picture(CVTXpart_program* program, const CxImage* image);
// The rectangle of a field in the edit window; empty elsewhere (the generator is asked
// and reserves the field in its text).
RECT get_field_rect(CVTXpart_program* program, int line, int field, int value, int flags);
// The text of a string field of a line in the edit window; null elsewhere.
const wchar_t* get_field_text(CVTXpart_program* program, int position, int line);
// Queues a rewrite of the command's text in the edit window; 1 when queued.
int QueueCommandTextUpdate(CVTXcommand* command);

// Text is redirected to the generator / written nowhere (executing without stepping).
bool IsTextRedirected(CVTXpart_program* program);
bool IsTextSilent(CVTXpart_program* program);
