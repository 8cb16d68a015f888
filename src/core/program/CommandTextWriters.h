#pragma once
// The command-text writers every command's create_text uses, and the queue of text
// updates. They route text to the program's edit window, to the report window's text
// generator while text is redirected, or nowhere while the program executes silently.
#include "platform/afx/WinTypes.h"

class CVTXcommand;
class CVTXpart_program;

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
// Queues a rewrite of the command's text in the edit window; 1 when queued.
int QueueCommandTextUpdate(CVTXcommand* command);

// Text is redirected to the generator / written nowhere (executing without stepping).
bool IsTextRedirected(CVTXpart_program* program);
bool IsTextSilent(CVTXpart_program* program);
