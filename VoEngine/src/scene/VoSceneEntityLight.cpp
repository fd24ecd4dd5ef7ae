/*
 * Keeps the values of one light for other code to read. The setters only store them, and
 * OnFrameUpdate refreshes the world position from the node.
 */
#include "VoEngine/src/scene/VoSceneEntityLight.h"

#include "VoEngine/src/scene/VoSceneManager.h"
#include "VoEngine/src/scene/VoSceneNode.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CSceneEntityLight, CSceneEntity)

namespace {

int SetColour(float* colour, float r, float g, float b, float a) {
  colour[0] = r;
  colour[1] = g;
  colour[2] = b;
  colour[3] = a;
  return 1;
}

}  // namespace

CSceneEntityLight::CSceneEntityLight(uint32_t nameHash, CSceneManager* sceneManager)
    : CSceneEntity(nameHash, sceneManager) {}

// Without a node the last stored position stays.
void CSceneEntityLight::OnFrameUpdate() {
  if (GetNode() != nullptr) GetNode()->GetPosition(m_WorldPosition, 1);
}

int CSceneEntityLight::SetAmbient(float r, float g, float b, float a) { return SetColour(m_Ambient, r, g, b, a); }

int CSceneEntityLight::SetDiffuse(float r, float g, float b, float a) { return SetColour(m_Diffuse, r, g, b, a); }

int CSceneEntityLight::SetSpecular(float r, float g, float b, float a) { return SetColour(m_Specular, r, g, b, a); }

// Both fields change together, so a range of 5 stores 25 beside it. Until the first call both hold
// the largest float, and the square is then not the product.
void CSceneEntityLight::SetRange(float range) {
  m_fRange = range;
  m_fRangeSquared = range * range;
}

void CSceneEntityLight::SetAttenuation(float constant, float linear, float quadratic) {
  m_Attenuation[0] = constant;
  m_Attenuation[1] = linear;
  m_Attenuation[2] = quadratic;
}

}  // namespace Engine
