#pragma once
// The small picture of a part program that the open dialog shows, read from the
// program file without opening the program: the version at the start of the stream
// "PARTPROG" and, from version 1042 on, the picture records of "CADPREVIEWIMAGE".
//
// A record is type, width, height and size (32-bit little-endian) and size bytes of a
// device-independent bitmap: type 1 plain, 2 to 5 run-length coded at four levels of
// colour reduction; type 0 ends the list.
#include <cstddef>
#include <vector>

#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"
#include "platform/gdi/Gdi.h"

class CProgramPreviewReader {
 public:
  // The first version whose files hold pictures.
  static constexpr int FIRST_PICTURE_VERSION = 1042;
  // The largest picture expanded: 4096 x 4096 pixels.
  static constexpr long long MAX_PIXELS = 4096LL * 4096LL;

  // Chooses a picture from a record list: the first of the wanted type, replaced by a
  // later one whose sides are whole multiples of the wanted size, or by one that is
  // neither larger than the wanted size nor smaller than the taken one in both sides.
  // 1 when the wanted type is 0 or a picture was taken; 0 for a list that is damaged
  // (cut short, counts or sizes beyond the data) or holds nothing fitting.
  static int ReadRecords(const BYTE* data, size_t size, int wantedType, int wantedWidth, int wantedHeight,
                         std::vector<BYTE>& picture);
  // Expands a coded record (type 2 to 5) into a plain one; false leaves it as it was
  // (a damaged header, a depth other than 16 or 32, runs beyond the picture).
  static bool Expand(int type, int width, int height, std::vector<BYTE>& dib);
};

// Interface version 1 only. The program's version (0 when unread) and the chosen
// picture (empty when none); 1 on success.
int ReadProgramPreview(int interfaceVersion, int& version, const CString& fileName, int wantedType, int wantedWidth,
                       int wantedHeight, DWORD& size, std::vector<BYTE>& data);
// A bitmap of the wanted size from a plain picture, stretched when its own size
// differs; null for no picture. The caller deletes it.
HBITMAP PreviewToBitmap(int width, int height, DWORD size, const BYTE* dib);
