#pragma once
// An animated sprite: one animation of a sprite resource played frame by
// frame as the game steps it, drawn as the current frame's quads around the
// entity's position, scaled and mirrored as the frame says.
#include <cstdint>

#include "VoEngine/src/ui/VoUIEntity.h"

namespace Engine {

class CSprite;
struct SSpriteAnimation;
struct SSpriteFrame;
struct SSpriteQuad;

class CUIEntitySprite : public CUIEntity {
  VO_DECLARE_CLASS()

  CUIEntitySprite(uint32_t nameHash, CUIManager* manager);
  ~CUIEntitySprite() override;

  // Like CUIEntityFont::SetFont with the sprite manager; every form first
  // stops and forgets the animation.
  int SetSprite(const char* name);
  int SetSprite(uint32_t nameHash);
  int SetSprite(const CSpritePtr& sprite);
  const CSpritePtr& GetSprite() const { return m_Sprite; }

  void SetScale(float x, float y);
  // Selects the sprite's animation of the hash from frame 0; it plays when
  // the sprite has it.
  void Play(uint32_t animationHash, int loop);
  // Back to frame 0 of the same animation, not playing.
  void Stop();
  int IsPlaying() const;
  // One tick: a frame lasts its duration + 2 steps; after the last frame the
  // animation starts again when it loops, else it rests on the last frame.
  void Step();
  int GetFrameIndex() const { return m_nFrame; }
  // The current frame's quads' extent: left, top, right, bottom (the empty
  // rectangle, +max and -max, for a frame without quads or no frame).
  void GetBounds(float* left, float* top, float* right, float* bottom) const;

  const CMaterialPtr& GetMaterial() const override;
  int GetVertexCount() const override;
  int GetIndexCount() const override;
  // Visible and the manager's camera sees the bounds.
  int IsDrawable() const override;
  void Update() override;
  void Fill(SRenderVertex* vertices, uint16_t* indices, int base) override;

 private:
  // The selected animation as the sprite holds it now (null when none).
  const SSpriteAnimation* Animation() const;
  const SSpriteFrame* CurrentFrame() const;
  // Where the quad lies on the screen for the frame.
  void QuadRect(const SSpriteFrame& frame, const SSpriteQuad& quad, float* left, float* top, float* right,
                float* bottom) const;
  void ResetAnimation();

  float m_fScaleX;
  float m_fScaleY;
  int m_bPlaying;
  int m_bLoop;
  int m_nFrame;
  int m_nTicks;
  // The animation is kept by hash, so a reloaded sprite never leaves the
  // entity pointing into records that are gone.
  bool m_bHasAnimation;
  uint32_t m_uAnimation;
  CSpritePtr m_Sprite;
};

}  // namespace Engine
