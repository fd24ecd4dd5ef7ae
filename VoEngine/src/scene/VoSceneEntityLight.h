#pragma once
// A light of the scene, as the battle map lists them: a record for game code
// of its type, colours, range and attenuation, and the world position of its
// node as of the last frame it was reached through that node.
#include <cstdint>

#include "VoEngine/src/scene/VoSceneEntity.h"

namespace Engine {

class CSceneManager;

class CSceneEntityLight : public CSceneEntity {
  VO_DECLARE_CLASS()

  CSceneEntityLight(uint32_t nameHash, CSceneManager* sceneManager);

  int GetEntityType() const override { return 0; }
  // Stores the node's world position.
  void OnFrameUpdate() override;

  void SetType(int type) { m_nType = type; }
  void SetSwitchA(int value) { m_nSwitchA = value; }
  void SetSwitchB(int value) { m_nSwitchB = value; }
  int SetAmbient(float r, float g, float b, float a);
  int SetDiffuse(float r, float g, float b, float a);
  int SetSpecular(float r, float g, float b, float a);
  // Keeps the square too, for distance tests without a root.
  void SetRange(float range);
  void SetAttenuation(float constant, float linear, float quadratic);

  int GetType() const { return m_nType; }
  int GetSwitchA() const { return m_nSwitchA; }
  int GetSwitchB() const { return m_nSwitchB; }
  const float* GetAmbient() const { return m_Ambient; }
  const float* GetDiffuse() const { return m_Diffuse; }
  const float* GetSpecular() const { return m_Specular; }
  const float* GetWorldPosition() const { return m_WorldPosition; }
  float GetRange() const { return m_fRange; }
  float GetRangeSquared() const { return m_fRangeSquared; }
  // Constant, linear, quadratic.
  const float* GetAttenuation() const { return m_Attenuation; }

 private:
  int m_nType = 0;
  int m_nSwitchA = 1;
  int m_nSwitchB = 1;
  float m_Ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  float m_Diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float m_Specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float m_WorldPosition[3] = {0.0f, 0.0f, 0.0f};
  float m_fRange = 3.4028235e38f;
  float m_fRangeSquared = 3.4028235e38f;
  float m_Attenuation[3] = {1.0f, 0.0f, 0.0f};
};

}  // namespace Engine
