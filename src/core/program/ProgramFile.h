#pragma once
// Helpers of the program file shared by its writer and its reader: the container
// (compound file or plain file), framed command records and error reports.
#include <vector>

#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CArchive;
class CException;
class CVTXcommand;
class CVTXpart_program;

namespace ProgramFile {

// Error codes of the program-file message.
enum : int { ERR_ARCHIVE = 6, ERR_NEWER_VERSION = 50, ERR_END_MARKER = 3468 };

// The layout decisions by schema.
inline bool IsCompound(int schema) { return schema >= 907; }
inline bool IsFramed(int schema) { return schema >= 3051; }
inline bool HasIlluminationFlag(int s) { return s >= 958 || (s >= 860 && s <= 899); }
inline bool HasIlluminationData(int s) { return s >= 936 || (s >= 847 && s <= 899); }
inline bool HasSearchIdBlock(int s) { return (s >= 345 && s <= 399) || s >= 418; }

// Reports a program-file error (code or text) and keeps the reason on the program.
void ReportError(CVTXpart_program* p, const CString& fileName, int code);
void ReportText(CVTXpart_program* p, const CString& fileName, const CString& reason);

// The text of a framework exception.
CString ExceptionText(CException* e);

// One command record: framed by its length and type description from schema 3051 on.
void StoreRecord(CArchive& ar, CVTXcommand* c, int schema);
// Reads one record. A damaged framed record is reported and stepped over (returns
// false); the stream stays in step. Below 3051 exceptions pass to the caller.
bool LoadRecord(CArchive& ar, CVTXcommand* c, int schema, CVTXpart_program* p, const CString& fileName);

// The bytes of a whole file or of one stream of a compound file. `compound` tells
// which container held them. False when neither container gives the stream; a file
// that carries the compound-file signature but cannot be opened gives false with
// `damaged` set.
bool ReadContainer(const CString& fileName, const wchar_t* stream, std::vector<BYTE>& bytes, bool& compound,
                   bool& damaged);

// Writes the program stream of programSize bytes (and the subroutine index when
// given) safely: the file on disk is replaced only once everything is written. Returns
// an error text or an empty one.
CString WriteContainer(const CString& fileName, bool compound, const BYTE* program, size_t programSize,
                       const std::vector<BYTE>* subroutines);

}  // namespace ProgramFile
