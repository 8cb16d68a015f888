#pragma once

// Everything of the framework stand-in in one include.

#include "platform/afx/WinTypes.h"
#include "platform/afx/CString.h"
#include "platform/afx/StringHelpers.h"
#include "platform/afx/CRuntimeClass.h"
#include "platform/afx/CObject.h"
#include "platform/afx/CException.h"
#include "platform/afx/SimpleExceptions.h"
#include "platform/afx/CFileException.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/CTimeSpan.h"
#include "platform/afx/CTime.h"
#include "platform/afx/SystemTime.h"
#include "platform/afx/Guid.h"
