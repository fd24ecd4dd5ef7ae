#pragma once
// The lower and upper body of a third-person fighter: turns the model's
// node to the fighter's yaw, bends the spine bones "Bip01_Spine" and
// "Bip01_Spine1" by shares of the pitch so the upper body aims up and down,
// and blends a forward and a sideways locomotion animation by the direction
// and kind of movement, the one standing still locked in step with the one
// that plays. It works on the master mesh's animation states: their blend
// weight, speed, time and length. A body owns one controller for standing
// movement and one for crouched movement. Main thread only.
#include <cstdint>

class CActor;

class CAnimController {
 public:
  // Move kinds of Update.
  enum { kMoveNone = 0, kMoveWalk = 1 };

  // Animation names, hashed; disabled.
  CAnimController(int singlePair, const char* base, const char* firstForward, const char* firstSideways,
                  const char* secondForward, const char* secondSideways);
  virtual ~CAnimController() = default;

  // The controllers of a third-person body.
  static CAnimController Standing();
  static CAnimController Crouched();

  // Off stops the base animation.
  void SetEnabled(CActor* actor, int on);
  int IsEnabled() const { return m_bEnabled; }

  // moveVector: the movement in the model's own frame (x sideways, z
  // forward). Angles in radians; moveKind 0 still, 1 walking (second pair),
  // anything else running (first pair). Nothing while disabled or without an
  // animated mesh.
  void Update(CActor* actor, const float* moveVector, float pitch, float yaw, float speedFactor, int moveKind,
              float extraPitch, float sideAngle);

 private:
  struct SPair {
    uint32_t forward;
    uint32_t sideways;
  };
  void Twist(CActor* actor, float pitch, float yaw, float extraPitch, float sideAngle);
  void Blend(CActor* actor, const float* moveVector, float speedFactor, int moveKind);
  void BlendPair(CActor* actor, const SPair& pair, const float* weights, const float* directions, bool standing,
                 float speedFactor);

  int32_t m_bEnabled = 0;
  int32_t m_bSinglePair;
  uint32_t m_uBase;
  SPair m_First;
  SPair m_Second;
};
