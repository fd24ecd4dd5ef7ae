/*
 * Aims a third-person body and mixes its movement animations. Update is the entry: it checks the
 * flag, the mesh and the vector, then Twist sets the node and spine and Blend picks weights and a
 * pair, which BlendPair applies. The private steps and State rely on that check and do not repeat
 * it. Nothing about the blend is stored here: weights and times live in the mesh's animation
 * states and carry over from one Update to the next.
 */
#include "GameSystem/src/player/body/CAnimController.h"

#include <cmath>

#include "Actor/src/actor/CActor.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/mesh/VoAnimationState.h"
#include "VoEngine/src/scene/VoSceneEntityMesh.h"
#include "VoEngine/src/scene/VoSceneNode.h"

namespace {

constexpr uint32_t kSpine = Engine::HashName("Bip01_Spine");
constexpr uint32_t kSpine1 = Engine::HashName("Bip01_Spine1");
constexpr float kSpineShare = 0.25f;
constexpr float kSpine1Share = 0.45f;
constexpr float kStill = 0.001f;

// The master mesh when it has animations, else null.
Engine::CSceneEntityMesh* AnimatedMesh(CActor* actor) {
  Engine::CSceneEntityMesh* mesh = actor != nullptr ? actor->GetMasterMeshEntity() : nullptr;
  return mesh != nullptr && !mesh->GetAnimationStates().empty() ? mesh : nullptr;
}

// Precondition: AnimatedMesh(actor) is not null, since the result is used unchecked. The returned
// state can still be null for a name the mesh lacks.
Engine::CAnimationState* State(CActor* actor, uint32_t name) { return AnimatedMesh(actor)->GetAnimationState(name); }

// Playing (looping) from now on; a state already playing keeps its time.
void KeepPlaying(Engine::CAnimationState* state, float speed) {
  if (state->IsEnabled() == 0 || state->IsPlaying() == 0) {
    state->SetEnabled(1);
    state->Play(1, speed);
  }
  // Set in both cases, so a running animation can change speed or direction without being
  // restarted.
  state->SetSpeed(speed);
}

// Halfway toward the target, never above it: falls at once, rises by halves.
void EaseWeight(Engine::CAnimationState* state, float target) {
  float weight = state->GetBlendWeight();
  // From 0 toward 0.8 the weight goes 0.4, 0.6, 0.7. From 0.8 down to 0.2 the half step gives 0.5,
  // which the clamp cuts to 0.2.
  weight += (target - weight) * 0.5f;
  if (weight > target) weight = target;
  if (weight < kStill) weight = 0.0f;
  state->SetBlendWeight(weight);
}

// The still animation's time from the playing one's: half a cycle apart
// when their directions differ, wrapped into the playing one's length.
float LockedTime(const Engine::CAnimationState& playing, float playingDirection, float stillDirection) {
  const float length = playing.GetLength();
  float time = playing.GetTime();
  // With length 1.0 and opposite directions, time 0.2 gives 0.3, and time 0.8 gives -0.3, wrapped
  // to 0.7. One wrap is enough while the playing time lies within its length.
  if (playingDirection != stillDirection) time = length * 0.5f - time;
  if (time < 0.0f) {
    time = length + time;
  } else if (time > length) {
    time = time - length;
  }
  return time;
}

}  // namespace

CAnimController::CAnimController(int singlePair, const char* base, const char* firstForward, const char* firstSideways,
                                 const char* secondForward, const char* secondSideways)
    : m_bSinglePair(singlePair),
      m_uBase(Engine::HashName(base)),
      m_First{Engine::HashName(firstForward), Engine::HashName(firstSideways)},
      m_Second{Engine::HashName(secondForward), Engine::HashName(secondSideways)} {}

CAnimController CAnimController::Standing() {
  return CAnimController(0, "c_move", "c_running", "c_running_l", "c_walking", "c_walking_l");
}

// Both pairs name the same animations, so singlePair must be 1: easing the other pair to zero
// would wipe the weights just set on the same states.
CAnimController CAnimController::Crouched() {
  return CAnimController(1, "c_crouch_move", "c_crouch_walking", "c_crouch_walking_l", "c_crouch_walking",
                         "c_crouch_walking_l");
}

// The flag changes even without an animated mesh. A base animation stopped here is started again
// by Blend on the next enabled Update.
void CAnimController::SetEnabled(CActor* actor, int on) {
  m_bEnabled = on;
  if (on != 0 || AnimatedMesh(actor) == nullptr) return;
  if (Engine::CAnimationState* base = State(actor, m_uBase)) base->SetEnabled(0);
}

void CAnimController::Update(CActor* actor, const float* moveVector, float pitch, float yaw, float speedFactor,
                             int moveKind, float extraPitch, float sideAngle) {
  if (m_bEnabled == 0 || AnimatedMesh(actor) == nullptr || moveVector == nullptr) return;
  Twist(actor, pitch, yaw, extraPitch, sideAngle);
  Blend(actor, moveVector, speedFactor, moveKind);
}

void CAnimController::Twist(CActor* actor, float pitch, float yaw, float extraPitch, float sideAngle) {
  if (Engine::CSceneNode* node = actor->GetSceneNode()) {
    // Yaw 0 faces +z and a quarter turn faces +x. The y part stays 0, so pitch bends the spine but
    // does not tilt the whole model.
    const float facing[3] = {std::sin(yaw), 0.0f, std::cos(yaw)};
    const float up[3] = {0.0f, 1.0f, 0.0f};
    node->SetDirection(facing, up, 1);
  }
  Engine::CSceneEntityMesh* mesh = AnimatedMesh(actor);
  // Pitch 0.4 with extraPitch 0.2 gives 0.1 on the lower bone and 0.6 * 0.45 = 0.27 on the upper
  // one, which alone takes the extra angles.
  mesh->SetBoneRotation(kSpine, pitch * kSpineShare, 0.0f);
  mesh->SetBoneRotation(kSpine1, (pitch + extraPitch) * kSpine1Share, sideAngle);
}

void CAnimController::Blend(CActor* actor, const float* moveVector, float speedFactor, int moveKind) {
  if (Engine::CAnimationState* base = State(actor, m_uBase)) {
    if (base->IsEnabled() == 0 || base->IsPlaying() == 0) KeepPlaying(base, 1.0f);
  }
  // [0] forward (z), [1] sideways (x).
  const float components[2] = {moveVector[2], moveVector[0]};
  float weights[2];
  float directions[2];
  for (int i = 0; i < 2; ++i) {
    // A component below kStill counts as zero and as positive, so tiny negative noise cannot flip
    // a direction. A vector with x -0.6 and z 0.8 gives weights 0.8 and 0.6, directions 1 and -1.
    const bool still = std::fabs(components[i]) < kStill;
    weights[i] = still ? 0.0f : std::fabs(components[i]);
    directions[i] = still || components[i] > 0.0f ? 1.0f : -1.0f;
  }
  const bool standing = weights[0] == 0.0f && weights[1] == 0.0f;
  const float none[2] = {0.0f, 0.0f};
  // The pair not in use still gets zero weights, which EaseWeight applies at once; skipping that
  // call would leave its old weight in the mix.
  if (m_bSinglePair != 0) {
    BlendPair(actor, m_Second, moveKind != kMoveNone ? weights : none, directions, standing, speedFactor);
  } else if (moveKind == kMoveWalk) {
    BlendPair(actor, m_Second, weights, directions, standing, speedFactor);
    BlendPair(actor, m_First, none, directions, standing, speedFactor);
  } else if (moveKind != kMoveNone) {
    BlendPair(actor, m_First, weights, directions, standing, speedFactor);
    BlendPair(actor, m_Second, none, directions, standing, speedFactor);
  } else {
    BlendPair(actor, m_First, none, directions, standing, speedFactor);
    BlendPair(actor, m_Second, none, directions, standing, speedFactor);
  }
}

void CAnimController::BlendPair(CActor* actor, const SPair& pair, const float* weights, const float* directions,
                                bool standing, float speedFactor) {
  Engine::CAnimationState* forward = State(actor, pair.forward);
  Engine::CAnimationState* sideways = State(actor, pair.sideways);
  // A body without one of the two has nothing to keep in step.
  if (forward == nullptr || sideways == nullptr) return;
  EaseWeight(forward, weights[0]);
  EaseWeight(sideways, weights[1]);
  // Rewinding both while still makes the next movement begin at the start of the cycle.
  if (standing) {
    forward->SetTime(0.0f);
    sideways->SetTime(0.0f);
    return;
  }
  // The heavier animation leads and a tie goes to sideways. The other runs at speed 0 and takes
  // its time from the leader, set after KeepPlaying so that starting the state cannot override it.
  if (weights[0] > weights[1]) {
    KeepPlaying(forward, speedFactor * directions[0]);
    KeepPlaying(sideways, 0.0f);
    sideways->SetTime(LockedTime(*forward, directions[0], directions[1]));
  } else {
    KeepPlaying(sideways, speedFactor * directions[1]);
    KeepPlaying(forward, 0.0f);
    forward->SetTime(LockedTime(*sideways, directions[1], directions[0]));
  }
}
