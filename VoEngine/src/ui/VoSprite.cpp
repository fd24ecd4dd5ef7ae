/*
 * Decodes a sprite file into animations, frames and quads that live apart from the stream.
 * LoadFromStream reads the file header and follows the chain of animation headers; ReadAnimation
 * takes one header, ReadFrames its frame table and ReadQuads the quads those frames use. An SLoad
 * passed down the chain remembers decoded blocks and limits the total work. The helpers return an
 * error text upward, and LoadFromStream logs it and drops everything read so far.
 */
#include "VoEngine/src/ui/VoSprite.h"

#include <tuple>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/material/VoMaterial.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceManagerIndex.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CSprite, CResource)

namespace {

constexpr const char* kSourceFile = "VoSprite.cpp";

// Frames and quads one load may decode: a quarter of the file's size plus a
// little (a file that shares nothing decodes at most one record per 32
// bytes, so this is only reached by blocks that overlap again and again).
uint64_t DecodeBudget(uint32_t fileSize) { return fileSize / 4u + 4096u; }

}  // namespace

// Lives for one load only. The cached blocks survive it through the shared pointers that the
// animations hold.
struct CSprite::SLoad {
  std::map<std::tuple<uint32_t, uint32_t, uint32_t>, AnimationPtr> frameTables;
  std::map<std::pair<uint32_t, uint32_t>, QuadBlockPtr> quadBlocks;
  uint64_t budget = 0;

  bool Spend(uint64_t records) {
    // Compared before subtracting, since the unsigned budget would otherwise wrap round to a huge
    // value.
    if (records > budget) return false;
    budget -= records;
    return true;
  }
};

// Reset gives m_bLoaded its first value.
CSprite::CSprite(CResourceManager* manager) : CResource(manager) { CSprite::Reset(); }

CSprite::~CSprite() { CSprite::Unload(); }

int CSprite::IsValid() const { return m_bLoaded ? 1 : 0; }

// Pointers from GetAnimation can dangle after this, because the map may have held the last owner.
void CSprite::Reset() {
  m_bLoaded = false;
  m_Animations.clear();
}

void CSprite::Unload() {
  m_Material.Release();
  CSprite::Reset();
}

int CSprite::Save(FILE*) { return 1; }

const SSpriteAnimation* CSprite::GetAnimation(uint32_t nameHash) const {
  auto found = m_Animations.find(nameHash);
  return found != m_Animations.end() ? found->second.get() : nullptr;
}

// Returns 0 from the function it is used in, after dropping the half-built state. The do/while
// makes it a single statement, so it can follow an if without braces.
#define VO_SPRITE_FAIL(message)                                                              \
  do {                                                                                       \
    LogMessage("CSprite::LoadFromStream Error: %s %s %d\n", message, kSourceFile, __LINE__); \
    CSprite::Unload();                                                                       \
    return 0;                                                                                \
  } while (0)

int CSprite::LoadFromStream() {
  if (!m_Stream.IsValid()) return 0;
  // Drops the result of an earlier load, so a reload cannot mix old animations with new ones.
  Unload();
  CStream& stream = m_Stream;
  const uint64_t size = stream.GetSize();
  stream.Seek(0, 0);
  if (size < kHeaderBytes) VO_SPRITE_FAIL("Sprite header cut short.");
  const uint32_t materialHash = static_cast<uint32_t>(stream.ReadInt());
  const int32_t animationCount = stream.ReadInt();
  if (animationCount < 0) VO_SPRITE_FAIL("Negative animation count.");
  // Each animation needs a header of its own.
  if (static_cast<uint64_t>(animationCount) * kAnimationHeaderBytes > size) {
    VO_SPRITE_FAIL("Animation count past the file.");
  }
  // Without a material manager the pointer stays empty and the load goes on; IsValid does not look
  // at the material.
  if (CResourceManager* materials = GetEngine()->GetResourceManager(kManagerMaterial)) {
    m_Material = materials->GetResource(materialHash);
  }
  SLoad load;
  // A 4000-byte file may decode 1000 + 4096 = 5096 frames and quads together.
  load.budget = DecodeBudget(stream.GetSize());
  uint64_t header = kHeaderBytes;
  // The count ends the chain, not a special offset: the next-header offset in the last header is
  // read but not followed, and a chain that loops back still stops.
  for (int32_t i = 0; i < animationCount; ++i) {
    const char* error = ReadAnimation(&load, header, &header);
    if (error != nullptr) VO_SPRITE_FAIL(error);
  }
  // Set only once every animation has been read, so IsValid stays 0 after a failure.
  m_bLoaded = true;
  return 1;
}

const char* CSprite::ReadAnimation(SLoad* load, uint64_t header, uint64_t* next) {
  CStream& stream = m_Stream;
  const uint64_t size = stream.GetSize();
  // The offset is at most 32 bits wide but held in 64, so adding the header size cannot wrap.
  if (header + kAnimationHeaderBytes > size) return "Animation header past the file.";
  stream.Seek(static_cast<uint32_t>(header), 0);
  // All five header words are read before the stream moves to the frame count, which lies
  // elsewhere.
  const uint32_t nameHash = static_cast<uint32_t>(stream.ReadInt());
  const uint32_t quadOffset = static_cast<uint32_t>(stream.ReadInt());
  const uint32_t frameOffset = static_cast<uint32_t>(stream.ReadInt());
  const uint32_t countOffset = static_cast<uint32_t>(stream.ReadInt());
  *next = static_cast<uint32_t>(stream.ReadInt());

  if (static_cast<uint64_t>(countOffset) + 4 > size) return "Frame count past the file.";
  stream.Seek(countOffset, 0);
  const int32_t frameCount = stream.ReadInt();
  if (frameCount < 0) return "Negative frame count.";
  const char* error = nullptr;
  AnimationPtr animation = ReadFrames(load, frameOffset, static_cast<uint32_t>(frameCount), quadOffset, &error);
  if (animation == nullptr) return error;
  m_Animations[nameHash] = animation;
  return nullptr;
}

CSprite::AnimationPtr CSprite::ReadFrames(SLoad* load, uint32_t frameOffset, uint32_t frameCount,
                                         uint32_t quadOffset, const char** error) {
  // The quad offset belongs to the key because the frames point into their quad block: the same
  // table with other quads needs its own record.
  const auto key = std::make_tuple(frameOffset, frameCount, quadOffset);
  auto known = load->frameTables.find(key);
  // A block found here costs no budget.
  if (known != load->frameTables.end()) return known->second;

  CStream& stream = m_Stream;
  // Three frames at offset 100 need 100 + 96 = 196 bytes. Passing this also keeps the resize below
  // in proportion to the file.
  if (static_cast<uint64_t>(frameOffset) + static_cast<uint64_t>(frameCount) * kFrameBytes > stream.GetSize()) {
    *error = "Frame table past the file.";
    return nullptr;
  }
  if (!load->Spend(frameCount)) {
    *error = "Sprite blocks overlap too often.";
    return nullptr;
  }
  auto animation = std::make_shared<SSpriteAnimation>();
  animation->m_Frames.resize(frameCount);
  stream.Seek(frameOffset, 0);
  // Summed in 64 bits, as three frames with the largest count would already overflow 32.
  uint64_t quadCount = 0;
  for (SSpriteFrame& frame : animation->m_Frames) {
    frame.m_nAnchorX = stream.ReadInt();
    frame.m_nAnchorY = stream.ReadInt();
    stream.ReadInt();  // two words kept in the file, not read
    stream.ReadInt();
    frame.m_nDuration = stream.ReadInt();
    frame.m_nFlags = stream.ReadInt();
    frame.m_nQuadCount = stream.ReadInt();
    stream.ReadInt();  // the file's own link word is ignored
    if (frame.m_nQuadCount < 0) {
      *error = "Negative quad count.";
      return nullptr;
    }
    quadCount += static_cast<uint64_t>(frame.m_nQuadCount);
  }
  // Every frame's quads must lie inside the one block.
  if (static_cast<uint64_t>(quadOffset) + quadCount * kQuadBytes > stream.GetSize()) {
    *error = "Quad block past the file.";
    return nullptr;
  }
  QuadBlockPtr quads = ReadQuads(load, quadOffset, static_cast<uint32_t>(quadCount), error);
  if (quads == nullptr) return nullptr;
  size_t first = 0;
  for (SSpriteFrame& frame : animation->m_Frames) {
    // Frames take their quads one after another: counts 2, 0 and 3 start at quads 0, 2 and 2. A
    // frame with no quads must not follow its pointer, which may be one past the end.
    frame.m_pQuads = quads->data() + first;
    first += static_cast<size_t>(frame.m_nQuadCount);
  }
  // The frames hold plain pointers into the block, so the animation shares its ownership to keep
  // them valid.
  animation->m_pQuadBlock = quads;
  load->frameTables[key] = animation;
  return animation;
}

// Does no bounds check of its own; the caller must have tested that offset and count lie within
// the file.
CSprite::QuadBlockPtr CSprite::ReadQuads(SLoad* load, uint32_t offset, uint32_t count, const char** error) {
  // Only an exact match is shared. Blocks that merely overlap are decoded separately, each paid
  // for from the budget.
  const auto key = std::make_pair(offset, count);
  auto known = load->quadBlocks.find(key);
  if (known != load->quadBlocks.end()) return known->second;
  if (!load->Spend(count)) {
    *error = "Sprite blocks overlap too often.";
    return nullptr;
  }
  CStream& stream = m_Stream;
  auto quads = std::make_shared<std::vector<SSpriteQuad>>(count);
  stream.Seek(offset, 0);
  for (SSpriteQuad& quad : *quads) {
    quad.m_nX = stream.ReadInt();
    quad.m_nY = stream.ReadInt();
    quad.m_nWidth = stream.ReadInt();
    quad.m_nHeight = stream.ReadInt();
    quad.m_nFlags = stream.ReadInt();
    // The file stores u and v in pairs per corner, split here into two arrays. With the five
    // integers before them that makes 20 + 32 = 52 bytes.
    for (int corner = 0; corner < 4; ++corner) {
      quad.m_U[corner] = stream.ReadFloat();
      quad.m_V[corner] = stream.ReadFloat();
    }
  }
  load->quadBlocks[key] = quads;
  return quads;
}

}  // namespace Engine
