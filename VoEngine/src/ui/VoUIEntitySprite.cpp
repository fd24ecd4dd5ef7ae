/*
 * Plays one animation of a sprite and draws the quads of its current frame. Play selects the
 * animation and Step moves the tick and frame counters on, while bounds, counts and drawing all
 * ask CurrentFrame, which looks the frame up anew through the animation's hash. The frame must
 * therefore not change between counting vertices and Fill. QuadRect applies position, scale and
 * mirroring for both culling and drawing, and the corner table mirrors the texture coordinates to
 * match.
 */
#include "VoEngine/src/ui/VoUIEntitySprite.h"

#include <algorithm>
#include <climits>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/render/VoRenderVertex.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceManagerIndex.h"
#include "VoEngine/src/scene/VoCamera2D.h"
#include "VoEngine/src/ui/VoSprite.h"
#include "VoEngine/src/ui/VoUIManager.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CUIEntitySprite, CUIEntity)

namespace {

// The largest finite float: whatever finite edges the first quad has replace it in all four
// bounds.
constexpr float kFar = 3.4028235e38f;

// Which stored corner gives each drawn corner its u and its v, by rotated,
// mirrored horizontally, mirrored vertically (the index is the three bits).
struct SCornerSource {
  int u[4];
  int v[4];
};
// Mirrored horizontally, drawn corner 0 takes its u from stored corner 3 and its v from stored
// corner 0. An unrotated mirror changes only one of the two coordinates; in the rotated rows each
// mirror reassigns both.
const SCornerSource kCornerSources[8] = {
    {{0, 1, 2, 3}, {0, 1, 2, 3}},  // plain
    {{3, 2, 1, 0}, {0, 1, 2, 3}},  // mirrored horizontally
    {{0, 1, 2, 3}, {1, 0, 3, 2}},  // mirrored vertically
    {{3, 2, 1, 0}, {1, 0, 3, 2}},  // both
    {{0, 1, 2, 3}, {0, 1, 2, 3}},  // rotated
    {{3, 2, 1, 0}, {3, 2, 1, 0}},  // rotated, mirrored horizontally
    {{2, 3, 0, 1}, {1, 0, 3, 2}},  // rotated, mirrored vertically
    {{1, 0, 3, 2}, {2, 3, 0, 1}},  // rotated, both
};

}  // namespace

CUIEntitySprite::CUIEntitySprite(uint32_t nameHash, CUIManager* manager)
    : CUIEntity(nameHash, manager), m_fScaleX(1.0f), m_fScaleY(1.0f) {
  ResetAnimation();
}

CUIEntitySprite::~CUIEntitySprite() { m_Sprite.Release(); }

void CUIEntitySprite::ResetAnimation() {
  m_bPlaying = 0;
  m_bLoop = 0;
  m_nFrame = 0;
  m_nTicks = 0;
  m_bHasAnimation = false;
  m_uAnimation = 0;
}

int CUIEntitySprite::SetSprite(const char* name) { return SetSprite(name != nullptr ? HashName(name) : 0u); }

int CUIEntitySprite::SetSprite(uint32_t nameHash) {
  CResourceManager* sprites = nameHash != 0xFFFFFFFFu ? GetEngine()->GetResourceManager(kManagerSprite) : nullptr;
  if (sprites == nullptr) {
    ResetAnimation();
    m_Sprite.Release();
    return 0;
  }
  return SetSprite(CSpritePtr(sprites->GetResource(nameHash)));
}

// The animation is forgotten first because its hash and frame number belong to the old sprite. A
// refused sprite leaves the entity with neither.
int CUIEntitySprite::SetSprite(const CSpritePtr& sprite) {
  ResetAnimation();
  m_Sprite.Release();
  if (sprite.IsNull() || sprite->IsValid() == 0) return 0;
  m_Sprite = sprite;
  return 1;
}

void CUIEntitySprite::SetScale(float x, float y) {
  m_fScaleX = x;
  m_fScaleY = y;
}

// Gives null when the sprite no longer has the hash, so callers must check at each use; IsPlaying
// then reports 0 although m_bPlaying is still set.
const SSpriteAnimation* CUIEntitySprite::Animation() const {
  return m_bHasAnimation && !m_Sprite.IsNull() ? m_Sprite->GetAnimation(m_uAnimation) : nullptr;
}

const SSpriteFrame* CUIEntitySprite::CurrentFrame() const {
  const SSpriteAnimation* animation = Animation();
  return animation != nullptr ? animation->GetFrame(m_nFrame) : nullptr;
}

// A hash the sprite lacks still ends the previous animation, and the entity then has no frame to
// draw.
void CUIEntitySprite::Play(uint32_t animationHash, int loop) {
  ResetAnimation();
  if (m_Sprite.IsNull() || m_Sprite->GetAnimation(animationHash) == nullptr) return;
  m_bHasAnimation = true;
  m_uAnimation = animationHash;
  m_bPlaying = 1;
  m_bLoop = loop;
}

// Unlike ResetAnimation this keeps the animation selected, so frame 0 goes on being drawn.
void CUIEntitySprite::Stop() {
  m_nTicks = 0;
  m_bPlaying = 0;
  m_bLoop = 0;
  m_nFrame = 0;
}

int CUIEntitySprite::IsPlaying() const { return Animation() != nullptr && m_bPlaying != 0 ? 1 : 0; }

void CUIEntitySprite::Step() {
  const SSpriteAnimation* animation = Animation();
  if (animation == nullptr || animation->GetFrameCount() == 0) return;
  const SSpriteFrame* frame = animation->GetFrame(m_nFrame);
  const int ticks = m_nTicks;
  // The count stops at INT_MAX instead of overflowing on a frame of extreme duration.
  m_nTicks = ticks < INT_MAX ? ticks + 1 : ticks;
  // Compares the count from before this step: with duration 3 the steps see 0, 1, 2, 3 and 4, and
  // the fifth moves on. A missing frame is left at once.
  if (frame == nullptr || ticks > frame->m_nDuration) {
    ++m_nFrame;
    m_nTicks = 0;
  }
  // With 4 frames, index 4 becomes 0 when looping and 3 otherwise. This also brings the index back
  // into range if the animation now has fewer frames than before.
  if (m_nFrame >= animation->GetFrameCount()) m_nFrame = m_bLoop != 0 ? 0 : animation->GetFrameCount() - 1;
}

// A mirror reflects the quad about the frame's anchor, so its far edge becomes the near one. With
// anchor 10, x 4 and width 20, the plain quad spans 14 to 34 and the mirrored one 10 - 4 - 20 =
// -14 to 6. The scale acts on these offsets before the position is added, so it never moves the
// position itself.
void CUIEntitySprite::QuadRect(const SSpriteFrame& frame, const SSpriteQuad& quad, float* left, float* top,
                               float* right, float* bottom) const {
  const float ax = static_cast<float>(frame.m_nAnchorX);
  const float ay = static_cast<float>(frame.m_nAnchorY);
  const float qx = static_cast<float>(quad.m_nX);
  const float qy = static_cast<float>(quad.m_nY);
  const float qw = static_cast<float>(quad.m_nWidth);
  const float qh = static_cast<float>(quad.m_nHeight);
  *left = m_Position[0] + m_fScaleX * ((frame.m_nFlags & CSprite::kFrameMirrorH) != 0 ? ax - qx - qw : ax + qx);
  *top = m_Position[1] + m_fScaleY * ((frame.m_nFlags & CSprite::kFrameMirrorV) != 0 ? ay - qy - qh : ay + qy);
  *right = *left + qw * m_fScaleX;
  *bottom = *top + qh * m_fScaleY;
}

void CUIEntitySprite::GetBounds(float* left, float* top, float* right, float* bottom) const {
  float bounds[4] = {kFar, kFar, -kFar, -kFar};
  if (const SSpriteFrame* frame = CurrentFrame()) {
    for (int q = 0; q < frame->m_nQuadCount; ++q) {
      float rect[4];
      QuadRect(*frame, frame->m_pQuads[q], &rect[0], &rect[1], &rect[2], &rect[3]);
      bounds[0] = std::min(bounds[0], rect[0]);
      bounds[1] = std::min(bounds[1], rect[1]);
      bounds[2] = std::max(bounds[2], rect[2]);
      bounds[3] = std::max(bounds[3], rect[3]);
    }
  }
  if (left != nullptr) *left = bounds[0];
  if (top != nullptr) *top = bounds[1];
  if (right != nullptr) *right = bounds[2];
  if (bottom != nullptr) *bottom = bounds[3];
}

const CMaterialPtr& CUIEntitySprite::GetMaterial() const {
  return m_Sprite.IsNull() ? NoMaterial() : m_Sprite->GetMaterial();
}

// Must agree with what Fill writes, since the manager places the next entity's vertices right
// behind this many.
int CUIEntitySprite::GetVertexCount() const {
  const SSpriteFrame* frame = CurrentFrame();
  return frame != nullptr ? 4 * frame->m_nQuadCount : 0;
}

int CUIEntitySprite::GetIndexCount() const {
  const SSpriteFrame* frame = CurrentFrame();
  return frame != nullptr ? 6 * frame->m_nQuadCount : 0;
}

int CUIEntitySprite::IsDrawable() const {
  // The camera belongs to the manager, so an entity without one cannot be tested and is not drawn.
  if (m_bVisible == 0 || m_pManager == nullptr) return 0;
  float left, top, right, bottom;
  GetBounds(&left, &top, &right, &bottom);
  return m_pManager->GetCamera()->IsRectVisible(left, top, right, bottom);
}

void CUIEntitySprite::Update() { Collect(GetMaterial()); }

void CUIEntitySprite::Fill(SRenderVertex* vertices, uint16_t* indices, int base) {
  const SSpriteFrame* frame = CurrentFrame();
  if (frame == nullptr) return;
  for (int q = 0; q < frame->m_nQuadCount; ++q) {
    const SSpriteQuad& quad = frame->m_pQuads[q];
    // Builds the table index from the three flags: a rotated quad in a vertically mirrored frame
    // gives 4 + 2 = 6.
    const int kind = ((quad.m_nFlags & CSprite::kQuadRotated) != 0 ? 4 : 0) |
                     ((frame->m_nFlags & CSprite::kFrameMirrorV) != 0 ? 2 : 0) |
                     ((frame->m_nFlags & CSprite::kFrameMirrorH) != 0 ? 1 : 0);
    const SCornerSource& source = kCornerSources[kind];
    float texCoords[4][2];
    for (int corner = 0; corner < 4; ++corner) {
      texCoords[corner][0] = quad.m_U[source.u[corner]];
      texCoords[corner][1] = quad.m_V[source.v[corner]];
    }
    float left, top, right, bottom;
    QuadRect(*frame, quad, &left, &top, &right, &bottom);
    WriteQuad(vertices + 4 * q, left, top, right, bottom, m_Position[2], m_Colour, texCoords);
  }
  // The vertex pointer already stands at this entity's place in the batch; only the indices need
  // base added.
  WriteQuadIndices(indices, frame->m_nQuadCount, base);
}

}  // namespace Engine
