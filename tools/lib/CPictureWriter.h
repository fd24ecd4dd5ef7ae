#pragma once
// Plain RGBA pictures drawn from a few statements, written as PNG (or as
// JPEG, without alpha): the demo content's button backgrounds, level
// pictures and the tests' picture fixtures.
//
//   size <width> <height>                    first; a transparent picture
//   fill <r> <g> <b> <a>                     every pixel
//   border <thickness> <r> <g> <b> <a>       a frame inside the edges
//   rect <x> <y> <width> <height> <r> <g> <b> <a>
//   disc <centre x> <centre y> <radius> <r> <g> <b> <a>
//   ring <centre x> <centre y> <radius> <thickness> <r> <g> <b> <a>
//
// A pixel belongs to a disc when its centre lies within the radius, to a
// ring when it also lies farther than radius - thickness; centres and
// radii are in pixels and may be halves (a 64-pixel cell's centre is 32).
//
// Coordinates count from the top-left pixel; every statement overwrites the
// pixels it covers (no blending) and is clipped to the picture. Alpha is
// straight, as PNG stores it.
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace tools {

class CPictureWriter {
 public:
  struct SColour {
    uint8_t r, g, b, a;
  };

  // Sides up to this many pixels.
  static constexpr int kMaxSide = 4096;

  // A transparent picture; false (nothing changed) for a side outside
  // 1..kMaxSide.
  bool SetSize(int width, int height);
  void Fill(const SColour& colour);
  void Rectangle(int x, int y, int width, int height, const SColour& colour);
  void Border(int thickness, const SColour& colour);
  // A disc is a ring as thick as its radius.
  void Ring(double centreX, double centreY, double radius, double thickness, const SColour& colour);

  // Draws the statements of a description; false with "line N: ..." at
  // the first bad one, or when no size was given.
  bool Read(std::istream& in, std::string* error);
  // False with the reason when the file could not be written.
  bool WritePng(const std::string& path, std::string* error) const;
  // A JPEG has no alpha: each pixel is laid over black by its alpha.
  bool WriteJpeg(const std::string& path, std::string* error) const;

  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }
  // RGBA rows, top row first.
  const std::vector<uint8_t>& GetPixels() const { return m_Pixels; }
  // Transparent black outside the picture.
  SColour At(int x, int y) const;

 private:
  int m_nWidth = 0;
  int m_nHeight = 0;
  std::vector<uint8_t> m_Pixels;
};

}  // namespace tools
