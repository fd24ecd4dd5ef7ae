#pragma once
// The info cards the battle scene hangs over the 3D world: a card over the
// player and one over the UAV under the crosshair, cards over allied
// players (team modes 201, 202 and 301) and over allied UAVs, a card over
// the enemy VIP, and a tag over each task object to protect. Cards are made
// on demand as children of the scene; the aimed and VIP cards are only
// ever hidden, ally cards go when their list changes length (or the scene
// exits), task tags one per frame as their objects go. Main thread only.
#include <cstdint>
#include <map>
#include <vector>

namespace cocos2d {
class CCNode;
}
class CActorPlayer;
class CGameUI_PlayerInfo;
class CGameUI_ProtectedObjInfo;
class CGameUI_UAVInfo;
class CLivingObj;
class CMonster;

class CFightInfoBars {
 public:
  // Bars are raised by this factor of (height + correction).
  static constexpr float kHeightFactor = 1.2f;
  // UAVs of kind 3 hang low, the others high.
  static float UAVHeightCorrection(int kind) { return kind == 3 ? -115.2f : 32.0f; }

  // The aimed object when it is a remote or AI player (type 3 or 41).
  static CActorPlayer* AimedPlayerOf(CLivingObj* aimed);

  explicit CFightInfoBars(cocos2d::CCNode* scene) : m_pScene(scene) {}

  // The five card steps in their order.
  void UpdateBars();
  void UpdateAimedPlayerBar();
  void UpdateAimedUAVBar();
  void UpdateAllyBars();
  void UpdateAllyUAVBars();
  void UpdateEnemyVIPBar();
  void UpdateTaskObjectTags();
  void ClearAllyInfoBars();
  void ClearAllyUAVBars();

  CActorPlayer* GetAimedPlayer() const { return m_pAimedPlayer; }
  CGameUI_PlayerInfo* GetAimedPlayerBar() const { return m_pAimedPlayerBar; }
  CMonster* GetAimedUAV() const { return m_pAimedUAV; }
  CGameUI_UAVInfo* GetAimedUAVBar() const { return m_pAimedUAVBar; }
  CGameUI_PlayerInfo* GetEnemyVIPBar() const { return m_pEnemyVIPBar; }
  // One entry per ally (null where none is shown).
  std::vector<CGameUI_PlayerInfo*> GetAllyBars() const;
  const std::vector<CGameUI_UAVInfo*>& GetAllyUAVBars() const { return m_AllyUAVBars; }
  const std::map<int32_t, CGameUI_ProtectedObjInfo*>& GetTaskTags() const { return m_TaskTags; }

 private:
  struct SAllyBar {
    CGameUI_PlayerInfo* card = nullptr;
    int64_t uid = -1;
  };

  // Places the card over the object when the point is in front of the
  // camera: true then.
  bool PlaceOver(cocos2d::CCNode* card, CLivingObj* object, float correction) const;
  CGameUI_PlayerInfo* MakePlayerCard(bool ally, int layout, int z);

  cocos2d::CCNode* m_pScene;
  CActorPlayer* m_pAimedPlayer = nullptr;
  CGameUI_PlayerInfo* m_pAimedPlayerBar = nullptr;
  CMonster* m_pAimedUAV = nullptr;
  CGameUI_UAVInfo* m_pAimedUAVBar = nullptr;
  CGameUI_PlayerInfo* m_pEnemyVIPBar = nullptr;
  std::vector<SAllyBar> m_AllyBars;
  std::vector<CGameUI_UAVInfo*> m_AllyUAVBars;
  std::map<int32_t, CGameUI_ProtectedObjInfo*> m_TaskTags;
  // The living objects a bar update looks through, kept for the next frame.
  std::vector<CLivingObj*> m_Found;
};
