#pragma once
// The radar ("RadMapUI"): a disc on the HUD layer with one tag sprite per
// monster, player, UAV and mine of the battle, placed around the local
// player with his view direction at the top and pinned to the rim beyond
// the range; arrows around the screen centre toward near monsters and
// recent attackers; the quick-turn key toward the seen enemy nearest the
// view; the be-aimed and enemy-highlight icons and the turn-to-enemy hint.
//
// Enemies show while seen, while VIP or marked killers, under a satellite
// scan (but those hidden from scan) and for a while after firing without a
// silencer. Records are kept by runtime id and leave one per step once
// their object is gone or dead; their sprites stay with the HUD layer.
//
// Without a local player (also between his death and revive) the passes
// are skipped and every tag and indicator is hidden. Without a usable
// scale ("f_MaxRadius_Pixel", "f_MaxRadius_Meter") the tags stay hidden,
// logged once. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "GameSystem/src/system/functions/HudElements.h"
#include "UI/src/hud/CBaseUI.h"

namespace Engine {
class CUIEntityTexRect;
}
class CActorPlayer;
class CLivingObj;

enum ERadarTagKind : int32_t {
  kRadarPlaceholder = 0,
  kRadarMonster = 1,
  kRadarEnemy = 2,
  kRadarFriend = 3,
  kRadarEnemyUAV = 6,
  kRadarFriendUAV = 7,
  kRadarEnemyMine = 8,
  kRadarFriendMine = 9,
};

struct SRadarTag {
  int32_t m_eKind = kRadarPlaceholder;
  int32_t m_nSubKind = -1;
  float m_fWidth = 0.0f;
  float m_fHeight = 0.0f;
  float m_fLeft = 0.0f;
  float m_fTop = 0.0f;
  float m_fRight = 0.0f;
  float m_fBottom = 0.0f;
  float m_fTexLeft = 0.0f;
  float m_fTexTop = 0.0f;
  float m_fTexRight = 0.0f;
  float m_fTexBottom = 0.0f;
  Engine::CUIEntityTexRect* m_pSprite = nullptr;
  float m_fRevealTimer = 0.0f;
  int32_t m_bVIP = 0;
  // Set by the game when the object died or left.
  int32_t m_bRemoved = 0;
};

struct SRadarIndicator {
  enum { kMonster = 1, kAttacker = 2 };
  int32_t m_nKind = 0;
  uint32_t m_uTargetId = 0;
  float m_fTexLeft = 0.0f;
  float m_fTexTop = 0.0f;
  float m_fTexRight = 0.0f;
  float m_fTexBottom = 0.0f;
  float m_afBase[4][3] = {};
  float m_afPlaced[4][3] = {};
  Engine::CUIEntityTexRect* m_pSprite = nullptr;
  float m_fRadius = 0.0f;
  float m_fTimer = 0.0f;
};

class CRadMapUI : public CBaseUI, public IRadarMap {
 public:
  static constexpr const char* kIndicateKey = "RadMapUI_Indicate_btn";
  static constexpr const char* kCustomKey = "RadMapUI_custom_btn";
  static constexpr const char* kBeAimedIcon = "RadMapUI_BeAimedWarning_Icon";
  static constexpr const char* kHighLightIcon = "RadMapUI_HighLightEnemy_Icon";
  static constexpr int32_t kNoEnemyNotice = 39030;
  static constexpr int kSkillEnemyHighlight = 9;
  static constexpr int kSkillBeAimedAlarm = 12;
  static constexpr int kSkillHiddenFromScan = 25;

  ~CRadMapUI() override;

  void Step(float step) override;
  void Draw(uint32_t renderId, float time) override;
  const char* GetName() const override { return "RadMapUI"; }
  void BuildKeys() override;
  void UpdateNormal(float step) override { QuickTurn(step); }
  void UpdateCustomise(float step) override;
  void SetVisible(int on) override;
  int IsCustomisable() const override { return 1; }
  CRadMapUI* AsRadMapUI() override { return this; }
  IRadarMap* AsRadarMap() override { return this; }

  // IRadarMap.
  bool MarkEntryRemoved(uint32_t objectId) override;
  void OnBeAttacked(uint32_t attackerId) override;

  // The radar's own step without the layout's: tags, indicators, hint and
  // icons for the local player (none: everything hidden).
  void StepRadar(float step);
  void UpdateTags(float step);
  // False (point unchanged) when the object does not resolve or the radar
  // has no scale.
  bool ProjectToRadar(uint32_t id, float* x, float* y);
  void CreateTag(SRadarTag* tag, int32_t kind, int32_t uiManagerId, int32_t subKind);
  void ApplyVipStyle(SRadarTag* tag, int32_t vip);
  void DrawTag(const SRadarTag& tag);
  bool IsSeenByLocalPlayer(CLivingObj* object);
  bool IsVisibleEnemy(CLivingObj* object);

  void UpdateMonsterIndicators();
  void UpdateAttackerIndicators(float step);
  void UpdateRadarHint();
  void QuickTurn(float step);
  void UpdateWarnings(float step);
  void CreateIndicator(SRadarIndicator* indicator, uint32_t id, int32_t kind, int32_t uiManagerId);
  void UpdateIndicator(SRadarIndicator* indicator);
  bool ShouldShowIndicator(const SRadarIndicator& indicator);
  void PlaceIndicator(SRadarIndicator* indicator, float degrees);
  void DrawIndicator(const SRadarIndicator& indicator);
  // The indicator's angle for the target at (x, z) seen from the player at
  // (px, pz) looking along (dx, dz): 0 ahead, positive clockwise.
  static float IndicatorAngle(float x, float z, float px, float pz, float dx, float dz);

  const std::map<uint32_t, std::unique_ptr<SRadarTag>>& GetTags() const { return m_Tags; }
  const std::map<uint32_t, std::unique_ptr<SRadarIndicator>>& GetMonsterIndicators() const {
    return m_MonsterIndicators;
  }
  const std::map<uint32_t, std::unique_ptr<SRadarIndicator>>& GetAttackerIndicators() const {
    return m_AttackerIndicators;
  }

 private:
  // The living local player, or null.
  CActorPlayer* LocalPlayer() const;
  void HideAll();
  // The tag's rectangle around its radar point; false (and the tag hidden)
  // while the radar has no scale.
  bool Place(uint32_t id, SRadarTag* tag);
  void PlaceAndShow(uint32_t id, SRadarTag* tag);
  // An unseen object's tag shows for the reveal time after it fired
  // without a silencer.
  void RevealOnFire(uint32_t id, SRadarTag* tag, bool firing, float step);
  void AddMonsterTag(CLivingObj* monster, CActorPlayer* local);

  std::map<uint32_t, std::unique_ptr<SRadarTag>> m_Tags;
  std::map<uint32_t, std::unique_ptr<SRadarIndicator>> m_MonsterIndicators;
  std::map<uint32_t, std::unique_ptr<SRadarIndicator>> m_AttackerIndicators;
  std::vector<CLivingObj*> m_Scratch;
  // Within a step each object's visibility is judged once (its rays are
  // the step's main cost). An entry holds the step it was judged in; those
  // judged in the last step stay for the next, so a steady battle's steps
  // reuse them instead of making new ones.
  struct SSeen {
    uint32_t m_uStep = 0;
    bool m_bSeen = false;
  };
  std::unordered_map<CLivingObj*, SSeen> m_Seen;
  uint32_t m_uStep = 0;
  bool m_bStepping = false;
};
