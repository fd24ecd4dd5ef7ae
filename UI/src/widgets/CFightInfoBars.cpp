/*
 * Keeps the cards over the battle's objects in step with the world, by one pass of each update
 * method. A step looks up its object or list, makes a card that is missing, fills it, lets
 * PlaceOver project a point above the object to the screen, and switches the card with ShowNode.
 * The two ally lists pair cards with objects by index, so a change of length rebuilds them. The
 * ally UAV step and the VIP step share m_Found as working space, so its content counts only within
 * one step.
 */
#include "UI/src/widgets/CFightInfoBars.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/object/GameObjType.h"
#include "Actor/src/world/CTaskObjManager.h"
#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/player/IPlayerBattle.h"
#include "GameSystem/src/player/aim/CAimSystem.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/system/queries/SceneQueries.h"
#include "UI/src/hud/HudScales.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "UI/src/widgets/CGameUI_PlayerInfo.h"
#include "UI/src/widgets/CGameUI_ProtectedObjInfo.h"
#include "UI/src/widgets/CGameUI_UAVInfo.h"
#include "UI/src/widgets/InfoCardNodes.h"
#include "ai/monster/CMonster.h"
#include "cocos2d/core/CCPoint.h"
#include "cocos2d/core/ccTypes.h"
#include "screens/framework/util/kit/UIUtilities.h"

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::ccColor3B;

namespace {

const ccColor3B kEnemy = {255, 0, 0};
const ccColor3B kAlly = {0, 255, 0};
const ccColor3B kSelected = {255, 255, 0};
constexpr float kCardWidth = 174.0f;
constexpr float kCardHeight = 40.0f;
constexpr int kCardZ = 10;
// A higher z draws on top: the VIP card covers the other cards, and the task tags lie below them
// all.
constexpr int kVipZ = 12;
constexpr int kTagZ = 6;

// Worked out anew on each call from the UI scale: at a scale of 2 a card is 348 by 80.
CCSize CardSize() { return CCSize(kCardWidth * GetUIScale(), kCardHeight * GetUIScale()); }

// The record the player was built from, as the room gave it.
SPlayerRoomRecord RoomRecordOf(CActorPlayer* player) {
  const SPlayerInfo& info = player->GetPlayerInfo();
  SPlayerRoomRecord record;
  record.m_nUid = static_cast<int64_t>(info.m_uUserId);
  record.m_nTeam = info.m_nTeam;
  record.m_nLevel = info.m_nLevel;
  // The copies below write as many elements as the source holds, so a source larger than the
  // record's array would overrun it. These checks stop such a change of the nickname or avatar
  // text at compile time.
  static_assert(sizeof record.m_szNickname == sizeof info.m_szNickname, "same text sizes");
  static_assert(sizeof record.m_szAvatarUrl == sizeof info.m_szAvatarUrl, "same text sizes");
  std::copy(std::begin(info.m_szNickname), std::end(info.m_szNickname), record.m_szNickname);
  std::copy(std::begin(info.m_szTitle), std::end(info.m_szTitle), record.m_szTitle);
  std::copy(std::begin(info.m_szAvatarUrl), std::end(info.m_szAvatarUrl), record.m_szAvatarUrl);
  return record;
}

// Signed, to compare directly with SAllyBar::uid, where -1 marks a card not filled yet.
int64_t UidOf(CActorPlayer* player) { return static_cast<int64_t>(player->GetPlayerInfo().m_uUserId); }

// Compares the teams of the local player and the object. With either of them absent the answer is
// kRelationNone, which is also what a UAV without an owner gets.
int RelationToLocal(CLivingObj* other) {
  CActorPlayer* local = CActorPlayer::GetLocalPlayer();
  if (local == nullptr || other == nullptr) return kRelationNone;
  return GetCampRelation(local->GetTeam(), other->GetTeam());
}

// What a UAV card shows of a monster.
struct SUAVFacts {
  int kind = -1;
  int number = 1;
  int relation = kRelationNone;
  std::string nickname;
  std::string title;
};

// Kind and number come from the monster's description, the names and the relation from its owner.
// A null owner is fine: the cast then gives null and the names stay empty. A monster without a
// description keeps kind -1 and number 1.
SUAVFacts FactsOf(CMonster* monster) {
  SUAVFacts facts;
  if (const SMonsterDesc* desc = monster->GetMonsterDesc()) {
    facts.kind = desc->m_nMonsterType;
    facts.number = GetUAVLevelByMonsterId(facts.kind, desc->m_nId);
  }
  CLivingObj* owner = monster->GetOwnerPlayer();
  if (auto* player = dynamic_cast<CActorPlayer*>(owner)) {
    facts.nickname = player->GetNickname();
    facts.title = player->GetTitle();
  }
  facts.relation = RelationToLocal(owner);
  return facts;
}

// Only creates the card; the caller adds it to the scene. The aimed UAV's card uses layout 0, the
// allied ones layout 1.
CGameUI_UAVInfo* MakeUAVCard(const SUAVFacts& facts, const ccColor3B& colour, int layout) {
  return CGameUI_UAVInfo::create(CardSize(), nullptr, nullptr, facts.kind, facts.relation, facts.nickname.c_str(),
                                 facts.title.c_str(), facts.number, colour, false, -1.0f, layout);
}

// The battle's players of the relation, then its AI monsters of it.
void GetLivingObjsByRelation(std::vector<CLivingObj*>* list, int relation, int camp) {
  GetPlayersByRelation(list, relation, camp);
  // Marks where the players end, so that only the AI objects behind them are filtered by type.
  // With 3 players and 5 AI objects, 2 of them monsters, 5 entries remain and the players keep
  // their places in front.
  const size_t players = list->size();
  GetAIObjectsByRelation(list, relation, camp);
  list->erase(std::remove_if(list->begin() + static_cast<std::ptrdiff_t>(players), list->end(),
                             [](CLivingObj* object) { return object->GetType() != GAMEOBJ_TYPE_MONSTER; }),
              list->end());
}

// Without a running game the mode counts as -1, so no ally cards are made.
bool IsGameModeWithAllyCards() {
  CGameSystem* game = ActiveGameSystem();
  const int mode = game != nullptr ? game->GetGameMode() : -1;
  return mode == 201 || mode == 202 || mode == 301;
}

}  // namespace

// The type is tested before the cast, so an object of any other type gives null even if it is a
// CActorPlayer.
CActorPlayer* CFightInfoBars::AimedPlayerOf(CLivingObj* aimed) {
  if (aimed == nullptr) return nullptr;
  const int type = aimed->GetType();
  return type == GAMEOBJ_TYPE_AI_PLAYER || type == GAMEOBJ_TYPE_NET_PLAYER ? dynamic_cast<CActorPlayer*>(aimed)
                                                                             : nullptr;
}

// The task object tags are not part of this pass; UpdateTaskObjectTags has to be called for
// itself.
void CFightInfoBars::UpdateBars() {
  UpdateAimedPlayerBar();
  UpdateAimedUAVBar();
  UpdateAllyBars();
  UpdateAllyUAVBars();
  UpdateEnemyVIPBar();
}

// When the projection fails the card is not moved, so it keeps its last place and the caller
// decides whether to hide it.
bool CFightInfoBars::PlaceOver(CCNode* card, CLivingObj* object, float correction) const {
  const float* at = object->GetPositionRef();
  // The correction is added to the height before the factor applies: an object at y 100 with
  // height 50 and correction 32 gives 100 + 82 * 1.2 = 198.4.
  const float point[3] = {at[0], at[1] + (object->GetHeight() + correction) * kHeightFactor, at[2]};
  float screen[2];
  if (ProjectToScreen(screen, point) == 0) return false;
  // The projected y counts down from the top while cocos2d counts up from the bottom, hence the
  // subtraction: 200 in a window 640 high becomes 440. The card also moves left by 0.4 of its
  // width, which is 69.6 at a scale of 1.
  card->setPosition(CCPoint(screen[0] - 0.4f * CardSize().width, GetLandscapeWinSize().height - screen[1]));
  return true;
}

// The card starts without a player's data; the caller fills it through SetFromRoomPlayer. It joins
// the scene at once, and the scene keeps it alive while this class holds a plain pointer.
CGameUI_PlayerInfo* CFightInfoBars::MakePlayerCard(bool ally, int layout, int z) {
  CGameUI_PlayerInfo* card = CGameUI_PlayerInfo::create(CardSize(), nullptr, nullptr, nullptr, nullptr, nullptr, 1,
                                                        ally ? kAlly : kEnemy, false, -1.0f, 0, kSelected, false,
                                                        layout);
  m_pScene->addChild(card, z);
  return card;
}

void CFightInfoBars::UpdateAimedPlayerBar() {
  CAimSystem* aim = CAimSystem::GetSingleton();
  if (aim == nullptr) return;
  CActorPlayer* target = AimedPlayerOf(aim->GetAimedTarget(false));
  // Written on each pass, also with null, so GetAimedPlayer follows the crosshair. Without an aim
  // system the method has already returned, and both the pointer and the card stay as they were.
  m_pAimedPlayer = target;
  if (target != nullptr) {
    if (m_pAimedPlayerBar == nullptr) m_pAimedPlayerBar = MakePlayerCard(false, 0, kCardZ);
    // Any relation but friendly shows red, including kRelationNone when there is no local player.
    const ccColor3B colour = RelationToLocal(target) == kRelationFriendly ? kAlly : kEnemy;
    const SPlayerRoomRecord record = RoomRecordOf(target);
    m_pAimedPlayerBar->SetFromRoomPlayer(&record, target->IsVIP(), &colour);
  }
  // No card exists until a player has first been aimed at. From then on the same card is refilled
  // for each new target and hidden when there is none or the target is dead.
  if (m_pAimedPlayerBar == nullptr) return;
  const bool alive = target != nullptr && !target->IsDead();
  ShowNode(m_pAimedPlayerBar, alive);
  if (alive) PlaceOver(m_pAimedPlayerBar, target, 0.0f);
}

void CFightInfoBars::UpdateAimedUAVBar() {
  CAimSystem* aim = CAimSystem::GetSingleton();
  if (aim == nullptr) return;
  CLivingObj* aimed = aim->GetAimedTarget(false);
  CMonster* target =
      aimed != nullptr && aimed->GetType() == GAMEOBJ_TYPE_MONSTER ? dynamic_cast<CMonster*>(aimed) : nullptr;
  m_pAimedUAV = target;
  // The card may not have been made yet; ShowNode accepts the null.
  if (target == nullptr) {
    ShowNode(m_pAimedUAVBar, false);
    return;
  }
  SUAVFacts facts = FactsOf(target);
  // Not a UAV: the card stays as it was.
  if (facts.kind > 3) return;
  // The first UAV aimed at makes the card, later ones refill it. The colour is given only when the
  // card is made, while the relation is passed with each refill.
  if (m_pAimedUAVBar != nullptr) {
    m_pAimedUAVBar->SetUAV(facts.kind, facts.relation, facts.nickname.c_str(), facts.title.c_str(), facts.number,
                           false);
  } else {
    m_pAimedUAVBar = MakeUAVCard(facts, kEnemy, 0);
    m_pScene->addChild(m_pAimedUAVBar, kCardZ);
  }
  const bool alive = !target->IsDead();
  ShowNode(m_pAimedUAVBar, alive);
  if (alive) PlaceOver(m_pAimedUAVBar, target, UAVHeightCorrection(facts.kind));
}

void CFightInfoBars::UpdateAllyBars() {
  CActorPlayer* local = CActorPlayer::GetLocalPlayer();
  std::vector<CLivingObj*> allies;
  if (local != nullptr && IsGameModeWithAllyCards()) {
    GetPlayersByRelation(&allies, kRelationFriendly, local->GetTeam());
    // Entry i belongs to allies[i], so a new length drops all cards and starts over. An empty list
    // skips this: the cards are only hidden below and can serve again if the same number of allies
    // returns.
    if (!allies.empty() && allies.size() != m_AllyBars.size()) {
      ClearAllyInfoBars();
      m_AllyBars.resize(allies.size());
    }
    for (size_t i = 0; i < allies.size(); ++i) {
      auto* ally = dynamic_cast<CActorPlayer*>(allies[i]);
      // The local player can be in the list too and gets no card of his own: his slot stays empty,
      // so that the indexes of the others still match.
      if (ally == nullptr || UidOf(ally) == UidOf(local)) continue;
      SAllyBar& bar = m_AllyBars[i];
      if (bar.card == nullptr) {
        bar.card = MakePlayerCard(true, CGameUI_PlayerInfo::kPortraitOnly, kCardZ);
        bar.card->setAnchorPoint(CCPoint(0, 0));
        bar.card->setPosition(CCPoint(0, 0));
        bar.uid = -1;
      }
      // Filled only when another user id takes the slot. If the list keeps its length but changes
      // its order, each card is refilled for the ally now at its index.
      if (bar.uid != UidOf(ally)) {
        const SPlayerRoomRecord record = RoomRecordOf(ally);
        bar.card->SetFromRoomPlayer(&record, ally->IsVIP(), nullptr);
        bar.uid = UidOf(ally);
      }
    }
  }
  // Runs in other game modes and without a local player as well: the list is empty then, and each
  // card left over is hidden.
  for (size_t i = 0; i < m_AllyBars.size(); ++i) {
    CGameUI_PlayerInfo* card = m_AllyBars[i].card;
    if (card == nullptr) continue;
    auto* ally = i < allies.size() ? dynamic_cast<CActorPlayer*>(allies[i]) : nullptr;
    if (ally == nullptr) {
      ShowNode(card, false);
      continue;
    }
    // A dead ally's card stays where it was until the body goes.
    if (!ally->IsDead()) PlaceOver(card, ally, 0.0f);
    ShowNode(card, ally->IsBuried() == 0);
  }
}

void CFightInfoBars::UpdateAllyUAVBars() {
  CActorPlayer* local = CActorPlayer::GetLocalPlayer();
  if (local == nullptr) return;
  std::vector<CLivingObj*>& list = m_Found;
  // The list holds allied players as well as monsters, and each gets a slot. With 2 players and 1
  // UAV there are three slots, and only the last receives a card because the cast to CMonster
  // fails for the players.
  GetLivingObjsByRelation(&list, kRelationFriendly, local->GetTeam());
  if (!list.empty() && list.size() != m_AllyUAVBars.size()) {
    ClearAllyUAVBars();
    m_AllyUAVBars.resize(list.size(), nullptr);
  }
  for (size_t i = 0; i < list.size() && i < m_AllyUAVBars.size(); ++i) {
    auto* monster = dynamic_cast<CMonster*>(list[i]);
    if (monster == nullptr || m_AllyUAVBars[i] != nullptr) continue;
    // The facts are read once, when the card is made; the slot keeps that card until the length of
    // the list changes.
    CGameUI_UAVInfo* card = MakeUAVCard(FactsOf(monster), kAlly, 1);
    card->setAnchorPoint(CCPoint(0, 0));
    card->setPosition(CCPoint(0, 0));
    m_pScene->addChild(card, kCardZ);
    m_AllyUAVBars[i] = card;
  }
  for (size_t i = 0; i < m_AllyUAVBars.size(); ++i) {
    CGameUI_UAVInfo* card = m_AllyUAVBars[i];
    if (card == nullptr) continue;
    auto* monster = i < list.size() ? dynamic_cast<CMonster*>(list[i]) : nullptr;
    if (monster == nullptr) {
      ShowNode(card, false);
      continue;
    }
    // The correction depends on the kind: for kind 3 and a height of 50 the point is (50 - 115.2)
    // * 1.2 = -78.24, below the object's own position. A dead UAV is no longer followed, but its
    // card shows until it is buried.
    if (!monster->IsDead()) PlaceOver(card, monster, UAVHeightCorrection(monster->GetMonsterType()));
    ShowNode(card, monster->IsBuried() == 0);
  }
}

void CFightInfoBars::UpdateEnemyVIPBar() {
  // Made ahead of the early returns and hidden at once, so the card exists after the first pass
  // even if no VIP ever appears.
  if (m_pEnemyVIPBar == nullptr) {
    m_pEnemyVIPBar = MakePlayerCard(false, 0, kVipZ);
    m_pEnemyVIPBar->setVisible(false);
  }
  CActorPlayer* local = CActorPlayer::GetLocalPlayer();
  if (local == nullptr) return;
  std::vector<CLivingObj*>& enemies = m_Found;
  GetPlayersByRelation(&enemies, kRelationHostile, local->GetTeam());
  CActorPlayer* vip = nullptr;
  // The loop does not stop at a match, so with several VIPs the last one in the list gets the
  // card.
  for (CLivingObj* enemy : enemies) {
    auto* player = dynamic_cast<CActorPlayer*>(enemy);
    if (player != nullptr && player->IsVIP() != 0) vip = player;
  }
  // Without a VIP the card keeps its last content and place.
  if (vip == nullptr) return;
  const SPlayerRoomRecord record = RoomRecordOf(vip);
  m_pEnemyVIPBar->SetFromRoomPlayer(&record, vip->IsVIP(), nullptr);
  if (vip->IsDead()) {
    ShowNode(m_pEnemyVIPBar, false);
    return;
  }
  // The result of PlaceOver decides here: the card is hidden while the point cannot be projected
  // and returns once it can.
  ShowNode(m_pEnemyVIPBar, PlaceOver(m_pEnemyVIPBar, vip, 0.0f));
}

void CFightInfoBars::UpdateTaskObjectTags() {
  CTaskObjManager* manager = CTaskObjManager::GetSingleton();
  if (manager == nullptr) return;
  const std::map<int32_t, CTaskObj*>& objects = manager->GetObjects();
  const float k = GetHudSpriteScale();
  for (const auto& entry : objects) {
    // Tags are keyed by the object's id, so an object gets its tag once and keeps it over later
    // passes.
    if (m_TaskTags.count(entry.first) != 0) continue;
    CGameUI_ProtectedObjInfo* tag = CGameUI_ProtectedObjInfo::create(CCSize(62 * k, 75 * k), entry.first);
    m_TaskTags[entry.first] = tag;
    m_pScene->addChild(tag, kTagZ);
  }
  // One gone object's tag per frame.
  for (auto it = m_TaskTags.begin(); it != m_TaskTags.end(); ++it) {
    if (objects.count(it->first) != 0) continue;
    it->second->removeFromParentAndCleanup(true);
    // Erasing invalidates the iterator, so the loop has to end here. If three objects go at once,
    // their tags leave over three calls.
    m_TaskTags.erase(it);
    break;
  }
  // A tag still waiting for its removal is updated here too, so UpdateTag has to cope with an id
  // that the manager no longer holds.
  for (const auto& entry : m_TaskTags) entry.second->UpdateTag();
}

// The cards leave the scene before the pointers are dropped; the other way round they would stay
// on screen with nothing left to move or hide them. The next pass that finds allies builds new
// ones.
void CFightInfoBars::ClearAllyInfoBars() {
  for (SAllyBar& bar : m_AllyBars) {
    if (bar.card != nullptr) bar.card->removeFromParentAndCleanup(true);
  }
  m_AllyBars.clear();
}

void CFightInfoBars::ClearAllyUAVBars() {
  // Slots of allied players hold null and are passed over.
  for (CGameUI_UAVInfo* card : m_AllyUAVBars) {
    if (card != nullptr) card->removeFromParentAndCleanup(true);
  }
  m_AllyUAVBars.clear();
}

// Empty slots are copied as null, so index i here is slot i of m_AllyBars.
std::vector<CGameUI_PlayerInfo*> CFightInfoBars::GetAllyBars() const {
  std::vector<CGameUI_PlayerInfo*> cards;
  for (const SAllyBar& bar : m_AllyBars) cards.push_back(bar.card);
  return cards;
}
