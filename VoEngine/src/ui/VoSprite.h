#pragma once
// The sprite resource (".bsprite"): the name hash of a material whose unit-0
// texture is the sprite sheet, then animations reached through a chain of
// 20-byte headers {name hash, offsets of the quad block, the frame table and
// the frame count, offset of the next header}. A frame (32 bytes) holds its
// anchor, duration, flags and quad count; a quad (52 bytes) its offset from
// the anchor, size, flags and the texture coordinates of its four corners.
// Offsets count from the start of the file; blocks may lie anywhere and be
// shared by several animations.
//
// Every offset and count is checked against the file (64-bit arithmetic)
// before it is followed, and the load fails on the first that runs past the
// end. The frames and quads are decoded into records of the sprite's own;
// each frame's link to its first quad lives there, beside the stream, whose
// bytes stay as read. Blocks shared by several animations are decoded once,
// and the decoded records may not outgrow the file by more than a small
// factor, so overlapping blocks cannot make a small file take much memory.
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "VoEngine/src/resource/VoResource.h"
#include "VoEngine/src/resource/VoTypedResourcePtr.h"

namespace Engine {

struct SSpriteQuad {
  int32_t m_nX;  // offset of corner 0 from the anchor
  int32_t m_nY;
  int32_t m_nWidth;
  int32_t m_nHeight;
  int32_t m_nFlags;  // kQuadRotated
  // Texture coordinates of the corners top-left, bottom-left, bottom-right,
  // top-right.
  float m_U[4];
  float m_V[4];
};

struct SSpriteFrame {
  int32_t m_nAnchorX;
  int32_t m_nAnchorY;
  int32_t m_nDuration;  // animation steps (a frame lasts duration + 2 steps)
  int32_t m_nFlags;     // kFrameMirrorH, kFrameMirrorV
  int32_t m_nQuadCount;
  const SSpriteQuad* m_pQuads;  // the first of the frame's quads
};

// Animations that share their frame table and quad block share one record.
struct SSpriteAnimation {
  std::vector<SSpriteFrame> m_Frames;
  // The decoded quad block the frames link into.
  std::shared_ptr<const std::vector<SSpriteQuad>> m_pQuadBlock;

  int GetFrameCount() const { return static_cast<int>(m_Frames.size()); }
  // Null outside 0..count-1.
  const SSpriteFrame* GetFrame(int index) const {
    return index >= 0 && index < GetFrameCount() ? &m_Frames[static_cast<size_t>(index)] : nullptr;
  }
};

class CSprite : public CResource {
  VO_DECLARE_CLASS()

  enum EFlags : int32_t { kFrameMirrorH = 0x01, kFrameMirrorV = 0x02, kQuadRotated = 0x04 };
  static constexpr uint32_t kHeaderBytes = 8;
  static constexpr uint32_t kAnimationHeaderBytes = 20;
  static constexpr uint32_t kFrameBytes = 32;
  static constexpr uint32_t kQuadBytes = 52;

  explicit CSprite(CResourceManager* manager);
  ~CSprite() override;

  // Loaded (also with no animations).
  int IsValid() const override;
  // Empties the animation map; the material and the stream are left alone.
  void Reset() override;
  // Releases the material and the animations, then Reset.
  void Unload() override;
  uint32_t GetType() const override { return kResourceSprite; }
  // 1 when every animation was read; 0 for an empty stream, 0 (logged as
  // "CSprite::LoadFromStream Error: ...", nothing kept) for a negative count
  // or one that runs past the file, or an offset whose block runs past it.
  // A repeated animation hash replaces the earlier animation.
  int LoadFromStream() override;
  // Writes nothing; 1.
  int Save(FILE* file) override;

  // Null for an unknown hash.
  const SSpriteAnimation* GetAnimation(uint32_t nameHash) const;
  int GetAnimationCount() const { return static_cast<int>(m_Animations.size()); }
  // Every animation, by name hash.
  const std::map<uint32_t, std::shared_ptr<const SSpriteAnimation>>& GetAnimations() const { return m_Animations; }
  const CMaterialPtr& GetMaterial() const { return m_Material; }

 private:
  typedef std::shared_ptr<const SSpriteAnimation> AnimationPtr;
  typedef std::shared_ptr<const std::vector<SSpriteQuad>> QuadBlockPtr;

  // What one load decodes: blocks by their offsets and counts, and how many
  // more frames and quads it may decode.
  struct SLoad;

  // Reads the animation whose header starts at `header` into the map; null
  // on success, else the failure text. `next` receives the next header's
  // offset.
  const char* ReadAnimation(SLoad* load, uint64_t header, uint64_t* next);
  // The frames of the table linked to the quad block; null with the failure
  // text set.
  AnimationPtr ReadFrames(SLoad* load, uint32_t frameOffset, uint32_t frameCount, uint32_t quadOffset,
                          const char** error);
  QuadBlockPtr ReadQuads(SLoad* load, uint32_t offset, uint32_t count, const char** error);

  bool m_bLoaded;
  CMaterialPtr m_Material;
  std::map<uint32_t, AnimationPtr> m_Animations;
};

}  // namespace Engine
