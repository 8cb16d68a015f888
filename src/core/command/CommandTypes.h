#pragma once
// Types that appear in the command interface but belong to other parts of the
// program. Commands hold them only by pointer or reference.
#include <cstdint>

#include "platform/afx/WinTypes.h"

class CArchive;
class CRuntimeClass;
class CString;
class CStringList;
class CPtrList;
class CDC;
class CRect;
class CSize;
class CDialog;
template <class TYPE, class ARG_TYPE> class CArray;
template <class TYPE, class ARG_TYPE> class CList;
template <class T> class TplHandledArray;

class CPoint3;
class CTransform;
class CVTXpart_program;
class CVTXcommand;
class CVTXbasic_feature;
class CVTXbasic_hit;
class CVTXPointInfo;
class CFilterData;
class CVTXGenArray;
class CRiruVar;
class CVTXtip_data;
class CVTXstats;
class PostOutFile;
class CReportProgramInfo;
class CRecordPartInfo;
class CCommandResource;
class DTypeInfoObjectList;
class DTypeInfoObject;
class DTypeInfoFormat;
struct myOwnForMaxMinDev;

// Enumerations owned by the dimension, graphics and parameter code; commands only
// pass them through. Their enumerators are declared where they are used.
enum EDimInfoGraphOption : int;
enum LEADER_TYPE : int;
enum CommandParameter : int;

// Handle of an item in the summary tree (opaque to the command model).
typedef void* HTREEITEM;
