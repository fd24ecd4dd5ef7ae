#pragma once
// The engine's registry of 2D layers: UI managers under ids the game
// chooses, and the factory that makes their entities. It is also how the
// render flow's UI stages reach the managers (IUIStageRenderer). Main thread
// only.
#include <cstdint>
#include <map>

#include "VoEngine/src/core/VoBase.h"
#include "VoEngine/src/render/VoUIStageRenderer.h"
#include "VoEngine/src/resource/VoTypedResourcePtr.h"

namespace Engine {

class CMaterial;
class CUIEntityFactory;
class CUIManager;

class CUISystem : public CBase, public IUIStageRenderer {
  VO_DECLARE_CLASS()

  CUISystem();
  // Deletes every manager, then the factory.
  ~CUISystem() override;
  CUISystem(const CUISystem&) = delete;
  CUISystem& operator=(const CUISystem&) = delete;

  // The manager under the id, made and registered when there is none.
  CUIManager* CreateUIManager(uint32_t id);
  // Nothing for an unknown id.
  void DestroyUIManager(uint32_t id);
  CUIManager* GetUIManager(uint32_t id) const;
  CUIEntityFactory* GetEntityFactory() const { return m_pFactory; }

  // The 2D layer's white sprite: its material and the texture coordinates
  // of the first quad of its animation "white" draw plain coloured
  // rectangles. Loaded on first use and kept. False while the resources
  // have none; else the material and s0, t0 (top left), s1, t1 (bottom
  // right).
  static constexpr const char* kWhiteSpriteName = "ui_white.bsprite";
  static constexpr const char* kWhiteSpriteAnimation = "white";
  bool GetWhiteSprite(CMaterial** material, float* texCoords);

  // IUIStageRenderer.
  int HasUIManager(int uiManagerId) override;
  void RenderUIManager(int uiManagerId, uint32_t solutionHash, uint32_t passGroupHash, int beginRenderId,
                       int endRenderId) override;

 private:
  CUIEntityFactory* m_pFactory;
  std::map<uint32_t, CUIManager*> m_Managers;
  CSpritePtr m_WhiteSprite;
};

}  // namespace Engine
