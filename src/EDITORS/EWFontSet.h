#pragma once
// The edit window's four fixed-pitch fonts and its pictures. Numbers 0 to 3 name the
// fonts (only the two low bits of a field's font index count; bit 1 is italic), numbers
// from 100 name pictures (100 + slot). Pictures are laid out as characters of a font of
// their own: one character as wide as the picture, a line as high as it.
//
// Character advances are measured per character with the font's metrics and kept in a
// map per font, so a character above 255 never shares an entry with another one.
#include <QFont>
#include <QImage>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/afx/CString.h"

class CVTXpart_program;

class CEWFontSet {
 public:
  static constexpr int kFirstPicture = 100;

  // Reads the configured face, size and character set ("EditWindow": "EWFontFaceName",
  // "EWFontPointSize", "EWFontCharSet"); "NULL", a negative size or a missing set take
  // the creator's values. `dpi` is the device's vertical pixels per inch (96 without one).
  CEWFontSet(CVTXpart_program* program, const wchar_t* face, int pointSize, int charSet, int dpi = 96);
  ~CEWFontSet();
  CEWFontSet(const CEWFontSet&) = delete;
  CEWFontSet& operator=(const CEWFontSet&) = delete;

  // Re-creates the four fonts for a device of `dpi` pixels per inch (screen or printer);
  // false when font 0 has no usable metrics.
  bool CreateFonts(int dpi);
  // Stores the chosen font in the settings (size in points).
  void SaveFont(const CString& face, int pointSize, int charSet);

  const QFont* Font(int number) const;
  const CString& FaceName() const { return m_face; }
  int PointSize() const { return m_pointSize; }
  int CharSet() const { return m_charSet; }
  int Dpi() const { return m_dpi; }

  // The advance of a character in a field (kind 3 with a picture number: the picture's
  // width), and a line's height for a field.
  int CharWidth(int kind, int number, wchar_t ch) const;
  int LineHeight(int kind, int number) const;
  int Ascent(int number) const;
  int FontCharWidth(int font, wchar_t ch) const;
  int AverageCharWidth() const { return m_fonts[0].average; }
  int MaxCharWidth() const { return m_fonts[0].maximum; }
  int ExternalLeading() const { return m_fonts[0].leading; }
  int BaseHeight() const { return m_fonts[0].height; }

  // ---- pictures ----
  // Registers a bitmap picture (decoded image); its number, or 0 when the picture is
  // larger than a page of `maxWidth` x `maxHeight` pixels (message 547).
  int AddBitmap(const QImage& image, int maxWidth = 32767, int maxHeight = 32767);
  // A placeholder of the given size for a picture that the command draws itself.
  int AddPlaceholder(int width, int height);
  void ResizePlaceholder(int number, int width, int height);
  void RemovePicture(int number);
  bool IsPicture(int number) const;
  bool IsPlaceholder(int number) const;
  const QImage* Bitmap(int number) const;
  int PictureWidth(int number) const;
  int PictureHeight(int number) const;
  int PictureCount() const;

 private:
  struct FontEntry {
    QFont font;
    int height = 0;   // text height + external leading
    int ascent = 0;
    int leading = 0;
    int average = 1;
    int maximum = 1;
    mutable std::unordered_map<char32_t, int> widths;
  };
  struct Picture {
    int width = 0, height = 0;
    int nominalWidth = 0, nominalHeight = 0;
    QImage bitmap;  // null for a placeholder
  };
  const Picture* PictureAt(int number) const;
  int NewSlot();

  CVTXpart_program* m_program;  // not owned: message boxes about pictures
  CString m_face;
  int m_pointSize = 8;
  int m_charSet = 1;
  int m_dpi = 96;
  FontEntry m_fonts[4];
  std::vector<std::unique_ptr<Picture>> m_pictures;  // slot i is number 100 + i; null: free
};
