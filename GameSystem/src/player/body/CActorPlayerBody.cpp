// The player's actor queries, answered by the third-person body where one
// stands for the actor (remote players and bots).
#include "GameSystem/src/player/fighter/CActorPlayer.h"

// With no body this is false at once, without the CLivingObj fallback that the other queries have.
// Use out only after a true result.
bool CActorPlayer::GetBodyPoint(uint32_t name, float* out) {
  CActor* body = GetThirdPersonBody();
  return body != nullptr && body->GetDummyPoint(name) != nullptr && body->GetDummyWorldPosition(name, out) != 0;
}

// The fallback works name by name: a point the body lacks is still looked up on the actor itself.
SDummyPoint* CActorPlayer::GetDummyPoint(uint32_t name) {
  CActor* body = GetThirdPersonBody();
  SDummyPoint* point = body != nullptr ? body->GetDummyPoint(name) : nullptr;
  return point != nullptr ? point : CLivingObj::GetDummyPoint(name);
}

// Makes the same choice as GetDummyPoint, so the position belongs to the object whose point that
// method returns.
int CActorPlayer::GetDummyWorldPosition(uint32_t name, float* out) {
  CActor* body = GetThirdPersonBody();
  if (body != nullptr && body->GetDummyPoint(name) != nullptr) return body->GetDummyWorldPosition(name, out);
  return CLivingObj::GetDummyWorldPosition(name, out);
}

int CActorPlayer::GetDummyWorldOrientation(uint32_t name, float* out) {
  CActor* body = GetThirdPersonBody();
  if (body != nullptr && body->GetDummyPoint(name) != nullptr) return body->GetDummyWorldOrientation(name, out);
  return CLivingObj::GetDummyWorldOrientation(name, out);
}

int CActorPlayer::GetDummyDirection(float* out, uint32_t name) {
  CActor* body = GetThirdPersonBody();
  if (body != nullptr && body->GetDummyPoint(name) != nullptr) return body->GetDummyDirection(out, name);
  return CLivingObj::GetDummyDirection(out, name);
}

// Here the body's answer is final, even if it is null; the choice is made per object, not per
// name.
const Engine::SBoundingBox* CActorPlayer::GetNodeBounds() {
  CActor* body = GetThirdPersonBody();
  return body != nullptr ? body->GetNodeBounds() : CLivingObj::GetNodeBounds();
}

const CActor::Table<SPhyBox>& CActorPlayer::GetPhyBoxes() const {
  const CActor* body = GetThirdPersonBody();
  return body != nullptr ? body->GetPhyBoxes() : CLivingObj::GetPhyBoxes();
}

// Chooses the same object as GetPhyBoxes, so a box found by name comes from the set listed there.
SPhyBox* CActorPlayer::GetPhyBox(uint32_t name) {
  CActor* body = GetThirdPersonBody();
  return body != nullptr ? body->GetPhyBox(name) : CLivingObj::GetPhyBox(name);
}

// With a body, the actor's own boxes are not tested, so a miss on the body is the final result.
uint32_t CActorPlayer::RayTestPhyBoxes(const float* origin, const float* direction, float* distance, float* point,
                                       float* normal, SPhyBox** box, int mask) {
  CActor* body = GetThirdPersonBody();
  if (body != nullptr) return body->RayTestPhyBoxes(origin, direction, distance, point, normal, box, mask);
  return CLivingObj::RayTestPhyBoxes(origin, direction, distance, point, normal, box, mask);
}
