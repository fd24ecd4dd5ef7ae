#pragma once
// A throw as the player fills it before CDynamicObjManager::ThrowBomb.
class CLivingObj;

struct SThrowBombPara {
  CLivingObj* m_pThrower = nullptr;
  float m_vPos[3] = {0.0f, 0.0f, 0.0f};
  float m_vDir[3] = {0.0f, 0.0f, 1.0f};
  float m_fSpeed = 0.0f;
  float m_fDamageScale = 1.0f;
};
