#include "GameSystem/src/system/CGameStateBase.h"

CGameStateBase::CGameStateBase() = default;

CGameStateBase::~CGameStateBase() = default;

void CGameStateBase::Update(float dt) { UpdateDesign(dt); }

void CGameStateBase::Render(float frameTime, int arg) {
  Render3D(frameTime, arg);
  DrawOverlay(frameTime, arg);
}

void CGameStateBase::DrawOverlay(float, int) {}

void CGameStateBase::Render3D(float, int) {}

void CGameStateBase::UpdateDesign(float) {}
