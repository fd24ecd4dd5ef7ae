#pragma once
// The fighter the main menu's 3D preview shows: a player model holding one
// weapon. It belongs to the player code, which installs a factory with
// CUI3DPlayerState::SetActorFactory; without one the preview shows no
// fighter.
#include <cstdint>
#include <functional>
#include <memory>

class IUI3DPlayerActor {
 public:
  virtual ~IUI3DPlayerActor() = default;
  // Team skin 0 red, 1 blue; item -1 holds the knife.
  virtual void Build(int teamSkin, int32_t itemId, int sceneManagerId) = 0;
  virtual void SetPosition(const float* position) = 0;
  // Faces the horizontal direction (the zero vector keeps the facing).
  virtual void SetFacing(const float* direction, const float* up) = 0;
  virtual float GetYaw() const = 0;
  virtual void SetYaw(float yaw) = 0;
  virtual void Update(float dt) = 0;
};

using UI3DPlayerActorFactory = std::function<std::unique_ptr<IUI3DPlayerActor>()>;
