#pragma once
// What the look control's touch firing needs of the aim system and the
// local player's tap fire, which are built elsewhere; installed with
// CRotateControlUI::SetLookFireHooks. Without hooks no target is ever under
// the crosshair and a tap fires nothing. Main thread only.
class ILookFireHooks {
 public:
  virtual ~ILookFireHooks() = default;
  // The aim system has an enemy under the crosshair now.
  virtual bool HasTargetUnderCrosshair() = 0;
  // The local player fires the timed burst of a tap.
  virtual void TapFire() = 0;
};
