/*
 * Draws flat-coloured shapes into an RGBA byte buffer, by direct calls or from a text description,
 * and saves the result through the image encoder. SetSize has to succeed before anything can show,
 * since it allocates the buffer to which the drawing methods clip. Read gives CStatementReader a
 * handler that turns each statement into one call of SetSize or a drawing method. Later shapes
 * overwrite earlier ones, so their order decides the picture.
 */
#include "tools/lib/CPictureWriter.h"

#include <algorithm>
#include <cmath>

#include "platform/image/CImageEncoder.h"
#include "tools/lib/CStatementReader.h"

namespace tools {

namespace {

// Four channels 0..255 from the words.
bool ReadColour(std::istream& words, CPictureWriter::SColour* colour) {
  // Read as ints, because extracting into a uint8_t would take a single character instead of a
  // number.
  int channels[4];
  for (int& channel : channels) {
    if (!(words >> channel) || channel < 0 || channel > 255) return false;
  }
  *colour = {static_cast<uint8_t>(channels[0]), static_cast<uint8_t>(channels[1]),
             static_cast<uint8_t>(channels[2]), static_cast<uint8_t>(channels[3])};
  return true;
}

}  // namespace

bool CPictureWriter::SetSize(int width, int height) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return false;
  m_nWidth = width;
  m_nHeight = height;
  // Four bytes a pixel, all zero; a second call also wipes what was drawn before.
  m_Pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  return true;
}

void CPictureWriter::Fill(const SColour& colour) { Rectangle(0, 0, m_nWidth, m_nHeight, colour); }

void CPictureWriter::Rectangle(int x, int y, int width, int height, const SColour& colour) {
  // Clipped in 64 bits: x + width may not fit an int.
  const int64_t left = std::max<int64_t>(x, 0);
  const int64_t top = std::max<int64_t>(y, 0);
  // Right and bottom are exclusive: x -2 with width 5 covers columns 0 to 2. A rectangle wholly
  // outside leaves an empty range, and the loops draw nothing.
  const int64_t right = std::min<int64_t>(static_cast<int64_t>(x) + width, m_nWidth);
  const int64_t bottom = std::min<int64_t>(static_cast<int64_t>(y) + height, m_nHeight);
  for (int64_t row = top; row < bottom; ++row) {
    for (int64_t column = left; column < right; ++column) {
      uint8_t* pixel = &m_Pixels[static_cast<size_t>((row * m_nWidth + column) * 4)];
      pixel[0] = colour.r;
      pixel[1] = colour.g;
      pixel[2] = colour.b;
      pixel[3] = colour.a;
    }
  }
}

void CPictureWriter::Border(int thickness, const SColour& colour) {
  if (thickness <= 0) return;
  Rectangle(0, 0, m_nWidth, thickness, colour);
  // A frame thicker than the picture starts at a negative coordinate here, which Rectangle clips.
  Rectangle(0, m_nHeight - thickness, m_nWidth, thickness, colour);
  Rectangle(0, 0, thickness, m_nHeight, colour);
  Rectangle(m_nWidth - thickness, 0, thickness, m_nHeight, colour);
}

void CPictureWriter::Ring(double centreX, double centreY, double radius, double thickness, const SColour& colour) {
  // Written as negations so that NaN is turned away as well.
  if (!(radius > 0.0) || !(thickness > 0.0)) return;
  // Zero for a disc: a thickness at or above the radius leaves no hole.
  const double inner = std::max(radius - thickness, 0.0);
  // Only the rows and columns the circle can reach, clipped to the picture.
  const int top = static_cast<int>(std::max(0.0, std::floor(centreY - radius)));
  // Exclusive, like right: centre 32 and radius 10 give rows 22 to 41.
  const int bottom = static_cast<int>(std::min<double>(m_nHeight, std::ceil(centreY + radius)));
  const int left = static_cast<int>(std::max(0.0, std::floor(centreX - radius)));
  const int right = static_cast<int>(std::min<double>(m_nWidth, std::ceil(centreX + radius)));
  for (int row = top; row < bottom; ++row) {
    for (int column = left; column < right; ++column) {
      // Distances are measured from the pixel's centre, half a pixel in from its corner.
      const double dx = column + 0.5 - centreX;
      const double dy = row + 0.5 - centreY;
      const double distance = std::sqrt(dx * dx + dy * dy);
      // The inner edge itself is left out. Without the inner > 0 test a disc centred at 32.5, 32.5
      // would lose pixel 32, 32, whose distance is exactly 0.
      if (distance > radius || (inner > 0.0 && distance <= inner)) continue;
      uint8_t* pixel = &m_Pixels[(static_cast<size_t>(row) * static_cast<size_t>(m_nWidth) + column) * 4];
      pixel[0] = colour.r;
      pixel[1] = colour.g;
      pixel[2] = colour.b;
      pixel[3] = colour.a;
    }
  }
}

CPictureWriter::SColour CPictureWriter::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return SColour{0, 0, 0, 0};
  const uint8_t* pixel = &m_Pixels[(static_cast<size_t>(y) * static_cast<size_t>(m_nWidth) + x) * 4];
  return SColour{pixel[0], pixel[1], pixel[2], pixel[3]};
}

bool CPictureWriter::Read(std::istream& in, std::string* error) {
  // Local to this call: a picture sized earlier through SetSize still needs a size statement here.
  bool sized = false;
  auto statement = [&](const std::string& keyword, std::istream& words, std::string* message) {
    if (keyword == "size") {
      int width = 0, height = 0;
      if (!(words >> width >> height) || !SetSize(width, height)) {
        *message = "size needs two sides from 1 to " + std::to_string(kMaxSide);
        return CStatementReader::kBad;
      }
      sized = true;
      return CStatementReader::kOk;
    }
    // Checked ahead of the size rule, so that a misspelt keyword counts as unknown and not as
    // misplaced.
    if (keyword != "fill" && keyword != "border" && keyword != "rect" && keyword != "disc" && keyword != "ring") {
      return CStatementReader::kUnknown;
    }
    if (!sized) {
      *message = "\"" + keyword + "\" before \"size\"";
      return CStatementReader::kBad;
    }
    SColour colour{};
    if (keyword == "fill") {
      if (!ReadColour(words, &colour)) return CStatementReader::kBad;
      Fill(colour);
    } else if (keyword == "border") {
      int thickness = 0;
      if (!(words >> thickness) || thickness < 0 || !ReadColour(words, &colour)) return CStatementReader::kBad;
      Border(thickness, colour);
    } else if (keyword == "disc" || keyword == "ring") {
      double x = 0.0, y = 0.0, radius = 0.0, thickness = 0.0;
      const bool ring = keyword == "ring";
      // Bounded so that the pixel loops stay within the picture's reach.
      const double limit = 2.0 * kMaxSide;
      // The order matters: the tests stop early, so a disc never reads a thickness, and the colour
      // is read only after the numbers before it. The thickness has no upper bound because Ring
      // keeps the inner radius at 0 or more.
      if (!(words >> x >> y >> radius) || (ring && !(words >> thickness)) || !(radius > 0.0 && radius <= limit) ||
          !(std::fabs(x) <= limit && std::fabs(y) <= limit) || (ring && !(thickness > 0.0)) ||
          !ReadColour(words, &colour)) {
        return CStatementReader::kBad;
      }
      Ring(x, y, radius, ring ? thickness : radius, colour);
    } else {
      int x = 0, y = 0, width = 0, height = 0;
      if (!(words >> x >> y >> width >> height) || width < 0 || height < 0 || !ReadColour(words, &colour)) {
        return CStatementReader::kBad;
      }
      Rectangle(x, y, width, height, colour);
    }
    return CStatementReader::kOk;
  };
  // Statements draw as they are read, so what came before a bad one stays in the picture.
  if (!CStatementReader::Read(in, statement, error)) return false;
  if (!sized) {
    *error = "no \"size\" statement";
    return false;
  }
  return true;
}

bool CPictureWriter::WritePng(const std::string& path, std::string* error) const {
  if (m_Pixels.empty()) {
    *error = "the picture has no size";
    return false;
  }
  return platform::CImageEncoder::WritePng(path, m_nWidth, m_nHeight, 4, m_Pixels.data(), error);
}

bool CPictureWriter::WriteJpeg(const std::string& path, std::string* error) const {
  if (m_Pixels.empty()) {
    *error = "the picture has no size";
    return false;
  }
  constexpr int kQuality = 90;
  std::vector<uint8_t> rgb(static_cast<size_t>(m_nWidth) * static_cast<size_t>(m_nHeight) * 3);
  for (size_t i = 0, j = 0; i < m_Pixels.size(); i += 4, j += 3) {
    const unsigned alpha = m_Pixels[i + 3];
    // Rounds down: 200 at alpha 128 gives 25600 / 255 = 100. Alpha 255 keeps the value unchanged.
    for (size_t k = 0; k < 3; ++k) rgb[j + k] = static_cast<uint8_t>(m_Pixels[i + k] * alpha / 255u);
  }
  return platform::CImageEncoder::WriteJpeg(path, m_nWidth, m_nHeight, rgb.data(), kQuality, error);
}

}  // namespace tools
