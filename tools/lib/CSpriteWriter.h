#pragma once
// Writes the engine's sprites (".bsprite"): the material's name hash, the
// animation count, a chain of 20-byte animation headers (name hash, offsets
// of the quad block, the frame table and the frame count, offset of the next
// header), then per animation its frame count, its frames (32 bytes) and its
// quads (52 bytes). Offsets count from the start of the file.
//
// From a description of a few statements:
//
//   material <name>                  the material that shows the sheet (required)
//   sheet <width> <height>           the sheet's size in pixels (required)
//   animation <name>                 starts an animation
//   frame <anchor x> <anchor y> <duration> [mirrorh] [mirrorv]
//                                    starts a frame of the animation
//   quad <x> <y> <width> <height> <sheet x> <sheet y> [rotated]
//                                    a quad of the frame, its top-left at (x, y)
//                                    from the anchor, cut from the sheet at
//                                    (sheet x, sheet y); a rotated quad lies in
//                                    the sheet turned a quarter clockwise
//                                    (height wide, width high)
//   share <name>                     the animation uses the frames and quads of
//                                    an earlier one (its own headers point there)
//
// Tests use the same writer for files the engine must refuse: an animation
// may share another's blocks, and any header field can be patched after.
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace tools {

class CSpriteWriter {
 public:
  using Bytes = std::vector<uint8_t>;

  enum EFlags { kMirrorH = 0x01, kMirrorV = 0x02, kRotated = 0x04 };
  // Fields of an animation header, as byte offsets inside it.
  enum EHeaderField { kHeaderName = 0, kHeaderQuads = 4, kHeaderFrames = 8, kHeaderCount = 12, kHeaderNext = 16 };
  static constexpr size_t kFileHeaderBytes = 8;
  static constexpr size_t kAnimationHeaderBytes = 20;
  static constexpr size_t kFrameBytes = 32;
  static constexpr size_t kQuadBytes = 52;
  static constexpr size_t kAnimationCountOffset = 4;

  struct SQuad {
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t flags = 0;
    float u[4] = {0, 0, 0, 0};  // corners top-left, bottom-left, bottom-right, top-right
    float v[4] = {0, 0, 0, 0};
  };
  struct SFrame {
    int32_t anchorX = 0, anchorY = 0;
    int32_t duration = 0;
    int32_t flags = 0;
    std::vector<SQuad> quads;
  };
  struct SAnimation {
    uint32_t nameHash = 0;
    std::vector<SFrame> frames;
    int sharesWith = -1;  // an earlier animation whose blocks this one points to
  };

  void SetMaterial(const std::string& name) { m_sMaterial = name; }
  void SetSheet(int width, int height) {
    m_nSheetWidth = width;
    m_nSheetHeight = height;
  }
  // The quad cut from the sheet rectangle at (sheetX, sheetY), with the
  // texture coordinates of its corners (rotated: turned a quarter clockwise
  // in the sheet).
  SQuad MakeQuad(int x, int y, int width, int height, int sheetX, int sheetY, bool rotated) const;
  std::vector<SAnimation>& Animations() { return m_Animations; }

  // Reads the statements; false with "line N: ..." at the first bad one or
  // when the material or the sheet is missing.
  bool Read(std::istream& in, std::string* error);
  Bytes GetBytes() const;

  // Offset of a header field of animation `index` in a file GetBytes wrote.
  static size_t HeaderField(int index, EHeaderField field) {
    return kFileHeaderBytes + static_cast<size_t>(index) * kAnimationHeaderBytes + field;
  }

 private:
  std::string m_sMaterial;
  int m_nSheetWidth = 0;
  int m_nSheetHeight = 0;
  std::vector<SAnimation> m_Animations;
};

}  // namespace tools
