#pragma once
// Picture fixtures drawn by zorvo_picture's library from the same statements
// its content files use (see tools/lib/CPictureWriter.h).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tools/lib/CPictureWriter.h"

namespace picture_fixture {

// Writes the described picture as a PNG at the path; false (with a test
// failure) when the description or the write fails.
inline bool WritePicture(const std::string& path, const std::string& description) {
  std::istringstream in(description);
  tools::CPictureWriter picture;
  std::string error;
  const bool ok = picture.Read(in, &error) && picture.WritePng(path, &error);
  EXPECT_TRUE(ok) << path << ": " << error;
  return ok;
}

// A 30 x 30 picture of nine 10 x 10 blocks, each its own opaque colour.
inline const char* NineBlocks() {
  return "size 30 30\n"
         "rect 0 0 10 10 200 0 0 255\n"       // top-left
         "rect 10 0 10 10 0 200 0 255\n"      // top
         "rect 20 0 10 10 200 200 0 255\n"    // top-right
         "rect 0 10 10 10 0 200 200 255\n"    // left
         "rect 10 10 10 10 200 0 200 255\n"   // centre
         "rect 20 10 10 10 100 100 100 255\n" // right
         "rect 0 20 10 10 250 150 0 255\n"    // bottom-left
         "rect 10 20 10 10 0 100 50 255\n"    // bottom
         "rect 20 20 10 10 150 50 250 255\n"; // bottom-right
}

}  // namespace picture_fixture
