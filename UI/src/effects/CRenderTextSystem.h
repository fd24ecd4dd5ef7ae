#pragma once
// The battle's hint texts on the HUD layer: the coin rewards of a head shot
// and of a combo, drawn as glyph quads of the hint atlas
// ("UI_SystemHint.material") fading out beside their hint elements, which it
// shows and hides by the reward timers; and free texts in font entities of
// the HUD's UI manager, one per caller's id. While the game's overhead
// markers are on, every monster of the AI manager draws its overhead icons
// and health bar in the same pass.
//
// One instance at a time, reached through GetInstance (null when absent).
// As the battle's hint-text subsystem it is initialised on entering,
// stepped and drawn each frame and cleared on leaving. Main thread only.
#include <cstdint>
#include <map>
#include <vector>

#include "GameSystem/src/system/IBattleSubsystem.h"
#include "VoEngine/src/resource/VoTypedResourcePtr.h"

class CActorPlayer;
class CLivingObj;

namespace Engine {
class CMaterial;
class CUIEntityFont;
class CUIManager;
}  // namespace Engine

class CRenderTextSystem : public IBattleSubsystem {
 public:
  struct SGlyph {
    int32_t m_nLeft;
    int32_t m_nTop;
    int32_t m_nRight;
    int32_t m_nBottom;
  };
  enum EGlyphKind { kDigit = 0, kIcon = 1 };
  enum EIcon { kCoin = 0, kPlus = 1, kMonsterMarker = 2, kNoPlus = 3, kMonsterMarkerB = 4, kIcon5 = 5, kTimes = 6 };
  static constexpr float kAtlasWidth = 1024.0f;
  static constexpr float kAtlasHeight = 512.0f;
  static constexpr const char* kMaterialName = "UI_SystemHint.material";
  static constexpr const char* kDefaultFont = "zh_CN_littlefont.font";

  CRenderTextSystem();
  ~CRenderTextSystem() override;
  CRenderTextSystem(const CRenderTextSystem&) = delete;
  CRenderTextSystem& operator=(const CRenderTextSystem&) = delete;
  static CRenderTextSystem* GetInstance() { return s_pInstance; }

  void Init();
  void Clear();
  void Update(float step) override;
  void Draw();

  void SetHeadShotReward(float time, int32_t coins, int32_t doubled);
  void SetComboReward(float time, int32_t coins, int32_t combo, int32_t doubled);
  // The atlas rectangle; all 0 outside the table.
  static SGlyph GetGlyph(int kind, int index);
  // The id's entity (made once) shows the text as its only run; null
  // arguments take the defaults. False when no entity can be made.
  bool DrawText(uint32_t id, const char* utf8, const char* font, const float* colour, int32_t flags,
                const int32_t* area, const int32_t* secondArea, float scale);
  // A reward number at (x, y): the sign, up to three digits, the coin and,
  // when doubled, times two. Nothing while the HUD is hidden.
  void DrawRewardNumber(int32_t value, float x, float y, const float* colour, int32_t doubled, int32_t plus,
                        float size);
  // A glyph of the atlas (kind, index) at the sprite scale, its bottom
  // edge's middle on the screen point: the monsters' overhead icons.
  // Nothing while the HUD is hidden.
  void DrawIconAbove(int kind, int index, float x, float y);

  int IsInitialised() const { return m_bInitialised; }
  size_t GetTextEntityCount() const { return m_Entities.size(); }
  float GetHeadShotTimeLeft() const { return m_fHeadShotTime; }
  int32_t GetHeadShotCoins() const { return m_nHeadShotCoins; }
  float GetComboTimeLeft() const { return m_fComboTime; }
  int32_t GetComboCoins() const { return m_nComboCoins; }
  int32_t GetCombo() const { return m_nCombo; }

  // IBattleSubsystem.
  int32_t Initialise() override;
  void DrawOverlay(float, int) override { Draw(); }
  void Release() override { Clear(); }

 private:
  // Every living, shown monster's overhead icons and health bar, then
  // the other fighters' enemy markers.
  void DrawOverheadMarkers();
  // A reward number whose alpha is the share of its show time left.
  void DrawFading(int32_t coins, float x, float y, float timeLeft, float showTime, int32_t doubled);
  // One glyph quad from the pen at factor f; the pen moves past it.
  void DrawGlyph(const SGlyph& glyph, const SGlyph& size, float* pen, float y, float scale, float factor,
                 const float* colour);

  static CRenderTextSystem* s_pInstance;
  int32_t m_bInitialised = 0;
  Engine::CUIManager* m_pManager = nullptr;
  std::map<uint32_t, Engine::CUIEntityFont*> m_Entities;
  float m_DefaultColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  int32_t m_nDefaultFlags = 0;
  int32_t m_DefaultArea[4] = {0, 0, 0, 0};
  Engine::CMaterialPtr m_pMaterial;
  float m_fHeadShotTime = -1.0f;
  int32_t m_nHeadShotCoins = 0;
  int32_t m_bHeadShotDoubled = 0;
  float m_fComboTime = -1.0f;
  int32_t m_nComboCoins = 0;
  int32_t m_nCombo = 0;
  int32_t m_bComboDoubled = 0;
  // The overhead markers' copies of the monsters and of the other
  // fighters, kept so that frames do not allocate.
  std::vector<CLivingObj*> m_Living;
  std::vector<CActorPlayer*> m_Fighters;
};
