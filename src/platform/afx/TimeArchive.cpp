// Archive forms of CTime and CTimeSpan, apart from the classes so that time needs no
// archive.

#include "platform/afx/CArchive.h"
#include "platform/afx/CTime.h"
#include "platform/afx/CTimeSpan.h"

CArchive& operator<<(CArchive& ar, CTime time) { return ar << static_cast<long long>(time.GetTime()); }

CArchive& operator>>(CArchive& ar, CTime& rtime) {
  long long seconds = 0;
  ar >> seconds;
  rtime = CTime(static_cast<std::time_t>(seconds));
  return ar;
}

CArchive& operator<<(CArchive& ar, CTimeSpan span) { return ar << static_cast<long long>(span.GetTimeSpan()); }

CArchive& operator>>(CArchive& ar, CTimeSpan& rspan) {
  long long seconds = 0;
  ar >> seconds;
  rspan = CTimeSpan(static_cast<std::int64_t>(seconds));
  return ar;
}
