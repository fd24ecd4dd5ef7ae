/*
 * Parses sprite statements into animations, frames and quads, and serialises them into a file
 * linked by absolute offsets. Statement order carries the nesting: a frame joins the latest
 * animation and a quad the latest frame. The sheet has to be known before the first quad, because
 * MakeQuad turns pixels into texture coordinates at once with the size it finds. GetBytes reserves
 * the header chain first, appends the data blocks behind it and fills in each header when its
 * offsets are known.
 */
#include "tools/lib/CSpriteWriter.h"

#include <cstring>
#include <map>

#include "VoEngine/src/core/VoHashName.h"
#include "tools/lib/CStatementReader.h"
#include "tools/lib/CTextureFileWriter.h"

namespace tools {

namespace {

void PutInt(CSpriteWriter::Bytes* bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutFloat(CSpriteWriter::Bytes* bytes, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  PutInt(bytes, bits);
}

// Optional trailing words of a statement, each a known flag.
bool ReadFlags(std::istream& words, const std::map<std::string, int32_t>& known, int32_t* flags) {
  std::string word;
  while (words >> word) {
    auto found = known.find(word);
    // One unknown word refuses the whole statement; a repeated known flag changes nothing, since
    // the bits are OR-ed.
    if (found == known.end()) return false;
    *flags |= found->second;
  }
  return true;
}

}  // namespace

CSpriteWriter::SQuad CSpriteWriter::MakeQuad(int x, int y, int width, int height, int sheetX, int sheetY,
                                             bool rotated) const {
  SQuad quad;
  quad.x = x;
  quad.y = y;
  quad.width = width;
  quad.height = height;
  quad.flags = rotated ? kRotated : 0;
  // Without a sheet size the divisor is 1, which avoids a division by zero and leaves the
  // coordinates in pixels.
  const float sw = m_nSheetWidth > 0 ? static_cast<float>(m_nSheetWidth) : 1.0f;
  const float sh = m_nSheetHeight > 0 ? static_cast<float>(m_nSheetHeight) : 1.0f;
  // The sheet rectangle's corners, top-left clockwise: (x0, y0) ... .
  const int across = rotated ? height : width;
  // Only the area in the sheet swaps its sides; the quad keeps its upright size. A rotated 20x10
  // quad covers 10 across and 20 down.
  const int down = rotated ? width : height;
  // On a 100x50 sheet, an unrotated 20x10 quad at (40, 10) gets left 0.4, right 0.6, top 0.2 and
  // bottom 0.4.
  const float left = sheetX / sw, right = (sheetX + across) / sw;
  const float top = sheetY / sh, bottom = (sheetY + down) / sh;
  if (!rotated) {
    const float u[4] = {left, left, right, right};
    const float v[4] = {top, bottom, bottom, top};
    std::memcpy(quad.u, u, sizeof u);
    std::memcpy(quad.v, v, sizeof v);
  } else {
    // Turned a quarter clockwise: the sprite's top-left lies at the sheet
    // rectangle's top-right, its bottom-left at the top-left.
    const float u[4] = {right, left, left, right};
    // In the quad's corner order, the sprite's bottom-right therefore lies at the rectangle's
    // bottom-left and its top-right at the bottom-right.
    const float v[4] = {top, top, bottom, bottom};
    std::memcpy(quad.u, u, sizeof u);
    std::memcpy(quad.v, v, sizeof v);
  }
  return quad;
}

bool CSpriteWriter::Read(std::istream& in, std::string* error) {
  // Holds only names met during this call, while the indices count from the start of m_Animations,
  // including animations that were there before.
  std::map<std::string, int> names;
  auto statement = [&](const std::string& keyword, std::istream& words, std::string* message) {
    if (keyword == "material") {
      return (words >> m_sMaterial) ? CStatementReader::kOk : CStatementReader::kBad;
    }
    if (keyword == "sheet") {
      const bool ok = (words >> m_nSheetWidth >> m_nSheetHeight) && m_nSheetWidth > 0 && m_nSheetHeight > 0;
      return ok ? CStatementReader::kOk : CStatementReader::kBad;
    }
    if (keyword == "animation") {
      std::string name;
      if (!(words >> name)) return CStatementReader::kBad;
      // A repeated name points to the newer animation from here on; the older one keeps its data
      // but can no longer be shared by name.
      names[name] = static_cast<int>(m_Animations.size());
      m_Animations.emplace_back();
      m_Animations.back().nameHash = Engine::HashName(name.c_str());
      return CStatementReader::kOk;
    }
    if (m_Animations.empty()) {
      *message = "\"" + keyword + "\" before any animation";
      return keyword == "frame" || keyword == "quad" || keyword == "share" ? CStatementReader::kBad
                                                                           : CStatementReader::kUnknown;
    }
    SAnimation& animation = m_Animations.back();
    if (keyword == "share") {
      std::string name;
      // The count test must come before names[name], which would insert an unknown name with index
      // 0. The last test refuses the current animation itself: with three animations, index 1
      // passes (2 < 3) and index 2 does not.
      if (!(words >> name) || names.count(name) == 0 || names[name] + 1 >= static_cast<int>(m_Animations.size())) {
        *message = "share names no earlier animation";
        return CStatementReader::kBad;
      }
      animation.sharesWith = names[name];
      return CStatementReader::kOk;
    }
    if (keyword == "frame") {
      SFrame frame;
      const bool ok = (words >> frame.anchorX >> frame.anchorY >> frame.duration) &&
                      ReadFlags(words, {{"mirrorh", kMirrorH}, {"mirrorv", kMirrorV}}, &frame.flags);
      if (!ok) return CStatementReader::kBad;
      animation.frames.push_back(frame);
      return CStatementReader::kOk;
    }
    if (keyword == "quad") {
      if (animation.frames.empty()) {
        *message = "quad before any frame";
        return CStatementReader::kBad;
      }
      int x, y, width, height, sheetX, sheetY;
      int32_t flags = 0;
      // Only negative sizes are refused; x and y may be negative, as they are relative to the
      // anchor.
      const bool ok = (words >> x >> y >> width >> height >> sheetX >> sheetY) && width >= 0 && height >= 0 &&
                      ReadFlags(words, {{"rotated", kRotated}}, &flags);
      if (!ok) return CStatementReader::kBad;
      animation.frames.back().quads.push_back(MakeQuad(x, y, width, height, sheetX, sheetY, flags != 0));
      return CStatementReader::kOk;
    }
    return CStatementReader::kUnknown;
  };
  // Animations read before a bad statement stay in the object, and a further Read appends to them.
  if (!CStatementReader::Read(in, statement, error)) return false;
  // Tested at the end because no single statement can tell that another one is absent.
  if (m_sMaterial.empty() || m_nSheetWidth <= 0) {
    *error = "a sprite needs a material and a sheet";
    return false;
  }
  return true;
}

CSpriteWriter::Bytes CSpriteWriter::GetBytes() const {
  Bytes bytes;
  PutInt(&bytes, Engine::HashName(m_sMaterial.c_str()));
  PutInt(&bytes, static_cast<uint32_t>(m_Animations.size()));
  // Zeroed room for the headers, so that blocks start behind them: with two animations the first
  // block is at 8 + 2 * 20 = 48.
  bytes.resize(kFileHeaderBytes + m_Animations.size() * kAnimationHeaderBytes, 0);
  // Where each animation's count, frames and quads went.
  struct SPlace {
    uint32_t count, frames, quads;
  };
  std::vector<SPlace> places;
  for (size_t i = 0; i < m_Animations.size(); ++i) {
    const SAnimation& animation = m_Animations[i];
    SPlace place;
    // Sharing copies the three offsets and writes no blocks. As places holds final offsets,
    // sharing with an animation that itself shares works too. An index that is not earlier, which
    // can be set through Animations(), is ignored and the animation's own frames are written.
    if (animation.sharesWith >= 0 && static_cast<size_t>(animation.sharesWith) < i) {
      place = places[static_cast<size_t>(animation.sharesWith)];
    } else {
      place.count = static_cast<uint32_t>(bytes.size());
      PutInt(&bytes, static_cast<uint32_t>(animation.frames.size()));
      place.frames = static_cast<uint32_t>(bytes.size());
      for (const SFrame& frame : animation.frames) {
        PutInt(&bytes, static_cast<uint32_t>(frame.anchorX));
        PutInt(&bytes, static_cast<uint32_t>(frame.anchorY));
        PutInt(&bytes, 0);
        PutInt(&bytes, 0);
        PutInt(&bytes, static_cast<uint32_t>(frame.duration));
        PutInt(&bytes, static_cast<uint32_t>(frame.flags));
        PutInt(&bytes, static_cast<uint32_t>(frame.quads.size()));
        PutInt(&bytes, 0);
      }
      place.quads = static_cast<uint32_t>(bytes.size());
      // Quads of all frames form one block with no offset per frame, so they must follow frame
      // order. If the first frame has 2 quads, those of the second begin 104 bytes into the block.
      for (const SFrame& frame : animation.frames) {
        for (const SQuad& quad : frame.quads) {
          PutInt(&bytes, static_cast<uint32_t>(quad.x));
          PutInt(&bytes, static_cast<uint32_t>(quad.y));
          PutInt(&bytes, static_cast<uint32_t>(quad.width));
          PutInt(&bytes, static_cast<uint32_t>(quad.height));
          PutInt(&bytes, static_cast<uint32_t>(quad.flags));
          // u and v alternate corner by corner; five integers and eight floats make the 52 bytes.
          for (int corner = 0; corner < 4; ++corner) {
            PutFloat(&bytes, quad.u[corner]);
            PutFloat(&bytes, quad.v[corner]);
          }
        }
      }
    }
    places.push_back(place);
    const bool last = i + 1 == m_Animations.size();
    // The order follows EHeaderField. The next offset of animation 0 is 8 + 20 = 28, and 0 ends
    // the chain.
    const uint32_t fields[5] = {animation.nameHash, place.quads, place.frames, place.count,
                                last ? 0u : static_cast<uint32_t>(HeaderField(static_cast<int>(i) + 1, kHeaderName))};
    for (int f = 0; f < 5; ++f) {
      // Overwrites the reserved bytes in place, where PutInt would append.
      CTextureFileWriter::PutU32(&bytes, HeaderField(static_cast<int>(i), kHeaderName) + 4 * static_cast<size_t>(f),
                                 fields[f]);
    }
  }
  return bytes;
}

}  // namespace tools
