#pragma once
// Data of the report templates a program uses, kept in its program file: storage
// "TEMPLATES" holds one sub-storage per template (found by its "NAME" stream), with a
// stream "DATA" of property records appended one after the other.
#include <vector>

#include "platform/afx/CString.h"

class CVTXpart_program;
class IStorage;

// One stored property value of a report object.
struct CTemplateProperty {
  enum Type : DWORD { INTEGER = 3, DOUBLE = 5, STRING = 8 };
  CString ObjectKey;  // the object's "Code" property
  CString Name;
  DWORD Type = STRING;
  int Integer = 0;
  double Double = 0.0;
  CString Text;
};

// Finds (or with `create`, makes) the template's storage; both are the caller's to
// release, *storage is null when there is none.
void OpenTemplateStorage(CVTXpart_program* program, const wchar_t* templatePath, IStorage** storage,
                         IStorage** templates, int create);
int HasTemplateData(CVTXpart_program* program, const wchar_t* templatePath);
int RemoveTemplateData(CVTXpart_program* program, const wchar_t* templatePath);
// Appends one record to the template's "DATA" stream; 0 when written.
int SaveTemplateProperty(CVTXpart_program* program, const wchar_t* templatePath, const CTemplateProperty& value);
// A property of a report object offered for saving: its descriptor's string id (the
// property name; 0: the property is not saved) and its value.
struct CTemplatePropertyItem {
  UINT NameStringId = 0;
  CTemplateProperty Value;  // Name is filled from the string id
};
// Saves every item that has a name id; with `reset`, only into a template that already
// has its storage. The number of records written.
int SaveTemplateProperties(CVTXpart_program* program, const wchar_t* templatePath,
                           const std::vector<CTemplatePropertyItem>& items, int reset);
// Every record of the template's "DATA" stream in the order written (later ones win
// when applied); a damaged tail ends the list.
std::vector<CTemplateProperty> LoadTemplateProperties(CVTXpart_program* program, const wchar_t* templatePath);

// The program's CAD report image cache kept with a template, under the setting
// "Reporting"/"UseImageCachingScheme" (default off; read once per operation and kept
// until the application ends). Without the setting they do nothing.
void SaveImageCache(CVTXpart_program* program, const wchar_t* templatePath);
void LoadImageCache(CVTXpart_program* program, void* templateDocument);
int RemoveImageCache(CVTXpart_program* program, const wchar_t* templatePath);
// Save or load the template's image cache, then the template document itself.
int OnTemplateWritten(CVTXpart_program* program, void* document, int options);
int OnTemplateLoaded(CVTXpart_program* program, void* document, int options);

// What the operations above do when the setting is on. The stream holds version 1000
// and the cache; a stream of version 999 or below is left unread. Write and read
// answer 1 on success.
int WriteImageCacheStream(CVTXpart_program* program, const wchar_t* templatePath);
int ReadImageCacheStream(CVTXpart_program* program, const wchar_t* templatePath);
void DestroyImageCacheStream(CVTXpart_program* program, const wchar_t* templatePath);
