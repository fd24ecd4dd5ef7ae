// The cards and tags the battle scene hangs over the depot battle: bots of
// the local record as team mates and foes, the content's demo melee
// monsters taken as UAVs of the fighter's team, and the content's demo
// crate as the task object to protect, over a headless director.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Actor/src/object/CGameObj.h"
#include "Actor/src/object/GameObjRegistry.h"
#include "Actor/src/world/CTaskObjManager.h"
#include "Actor/src/world/STaskObjInit.h"
#include "GameSystem/src/player/IPlayerBattle.h"
#include "GameSystem/src/player/aim/CAimSystem.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/system/queries/SceneQueries.h"
#include "GameSystem_gl/system/DepotBattleTest.h"
#include "UI/src/hud/HudScales.h"
#include "UI/src/scene/GameUI_fightScene.h"
#include "UI/src/widgets/CFightInfoBars.h"
#include "UI/src/widgets/CGameUI_PlayerInfo.h"
#include "UI/src/widgets/CGameUI_ProtectedObjInfo.h"
#include "UI/src/widgets/CGameUI_UAVInfo.h"
#include "UI_gl/scene/BattleDirector.h"
#include "ai/manager/CAIManager.h"
#include "ai/monster/CMonster.h"
#include "ai/player/CAIActorPlayer.h"
#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/gl/ccGLStateCache.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "platform/app/CManualClock.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_progress.h"
#include "support/Quietly.h"

namespace {

using cocos2d::CCDirector;

constexpr int kWide = 480;
constexpr int kHigh = 320;
// World units to a metre: PointAhead multiplies its metre arguments by this, so a bot asked for 6
// metres ahead stands 384 units away.
constexpr float kMetre = 64.0f;
constexpr int32_t kMeleeCompound = 3010;
constexpr int32_t kDemoCrate = 7;  // low at half its hit points, marked

// An object of the world that is not a living one.
class CPlainObject : public CGameObj {};

// Each test puts its own bots, UAVs or crates into the running battle, then calls the update steps
// of a CFightInfoBars by hand and reads the cards back. The places are worked out from where the
// fighter stands and looks, so nothing depends on coordinates of the level. The last test lets the
// battle scene run the steps instead.
class InfoBarsBattleTest : public DepotMonsterBattleTest {
 protected:
  InfoBarsBattleTest() : DepotMonsterBattleTest(kWide, kHigh) {}

  void SetUp() override {
    DepotMonsterBattleTest::SetUp();
    // A fatal assertion in the base only leaves the base's own SetUp, so this check is what stops
    // the rest from running on a battle that did not load.
    if (HasFatalFailure()) return;
    m_pFighter = CActorPlayer::GetLocalPlayer();
    ASSERT_NE(m_pFighter, nullptr);
    m_director.Start(m_gl.get());
    // create() returns an autoreleased node. Nothing else owns the host, so the retain below keeps
    // it past the pool drains; the release in TearDown is its counterpart.
    m_pHost = cocos2d::CCNode::create();
    m_pHost->retain();
    // Tests change the game mode freely; TearDown puts back the value read here.
    m_nMode = m_battle->System().GetGameMode();
    Frames(2);  // the camera follows the fighter
  }
  void TearDown() override {
    m_battle->System().SetGameMode(m_nMode);
    // SetUp may have returned before the host was made.
    if (m_pHost != nullptr) m_pHost->release();
    m_pHost = nullptr;
    // The director was started on the base fixture's m_gl, so it stops before the base takes its
    // own things down.
    m_director.Stop();
    DepotMonsterBattleTest::TearDown();
  }
  void DirectorFrame() { m_director.Frame(); }
  // The floor point the distance ahead of the fighter's view (behind when
  // negative), to his side by `side` metres; with `body` ahead of his body's
  // facing instead (what tags test).
  void PointAhead(float metres, float side, float* out, bool body = false) const {
    float look[3];
    m_pFighter->GetViewDirection(look);
    if (body) std::copy(m_pFighter->GetDirectionRef(), m_pFighter->GetDirectionRef() + 3, look);
    // The direction is flattened to the floor and made unit length, so looking up or down does not
    // shorten the distance; it needs some horizontal part to divide by. Ahead is then (fx, fz) and
    // the side (-fz, fx). Looking along +z with metres 5 and side 1 gives x - 64 and z + 320, at
    // the fighter's own height.
    const float flat = std::sqrt(look[0] * look[0] + look[2] * look[2]);
    const float fx = look[0] / flat;
    const float fz = look[2] / flat;
    const float* at = m_pFighter->GetPositionRef();
    out[0] = at[0] + (fx * metres - fz * side) * kMetre;
    out[1] = at[1];
    out[2] = at[2] + (fz * metres + fx * side) * kMetre;
  }
  // The seat also makes the user id: seat 40 becomes 4040, the number the tests look for on the
  // card. The bot is placed by the view, not the body, so a side of 0 puts him under the
  // crosshair.
  CAIActorPlayer* Bot(int32_t seat, float metres, float side, int team) {
    float point[3];
    PointAhead(metres, side, point);
    CAIActorPlayer* bot = m_neighbours.CreateAIPlayer(seat, InitAt(4000 + seat, point, 0.0f));
    EXPECT_NE(bot, nullptr);
    // EXPECT does not leave the function, so the null case has to be passed over here; callers
    // assert on the result themselves.
    if (bot != nullptr) bot->SetTeam(team);
    return bot;
  }
  // A demo melee monster of the fighter's team, called by him, taken as a
  // UAV of the kind.
  CMonster* UAV(int kind, float metres, float side) {
    float point[3];
    PointAhead(metres, side, point);
    // The fighter's team and object id are handed over at creation, which is what makes the
    // monster an allied one called by him.
    auto* monster = dynamic_cast<CMonster*>(CAIManager::GetSingleton()->CreateMonster(
        point, 0.0f, kMeleeCompound, GetLocalPSID(), m_pFighter->GetTeam(), m_pFighter->GetObjectId()));
    EXPECT_NE(monster, nullptr);
    if (monster == nullptr || monster->GetMonsterDesc() == nullptr) return nullptr;
    // The kind is written straight into the monster's descriptor, since both kinds are made from
    // the same compound. The test with two UAVs gives them different kinds, which needs a
    // descriptor for each.
    const_cast<SMonsterDesc*>(monster->GetMonsterDesc())->m_nMonsterType = kind;
    return monster;
  }
  CTaskObj* Crate(float metres) {
    STaskObjInit init;
    init.m_nTaskObjID = kDemoCrate;
    // Tags test the body's facing, hence the last argument: a negative distance must land behind
    // the body even if the view is turned away from it.
    PointAhead(metres, 0.0f, init.m_vPos, true);
    CTaskObjManager* manager = CTaskObjManager::GetSingleton();
    // Create reports only a status, 0 for success. The new crate is found as the one whose id was
    // not in the manager before, which also works when the level has task objects of its own.
    std::vector<int32_t> before;
    for (const auto& entry : manager->GetObjects()) before.push_back(entry.first);
    EXPECT_EQ(manager->Create(&init), 0);
    for (const auto& entry : manager->GetObjects()) {
      if (std::find(before.begin(), before.end(), entry.first) == before.end()) return entry.second;
    }
    return nullptr;
  }
  // Where a card over the object goes, or false off screen.
  bool ExpectedPlace(CLivingObj* object, float correction, cocos2d::CCPoint* out) const {
    const float* at = object->GetPositionRef();
    // The card hangs at 1.2 times the corrected height. For an object 100 units high, a correction
    // of 32 gives 158.4 above its position and one of -115.2 gives 18.24 below it.
    const float point[3] = {at[0], at[1] + (object->GetHeight() + correction) * 1.2f, at[2]};
    float screen[2];
    // Zero means the point has no place on the screen. Otherwise the card starts 0.4 of its 174
    // width to the left, 69.6 at a UI scale of 1, and y is turned over because the node counts
    // from the bottom: screen y 100 in a height of 320 becomes 220.
    if (ProjectToScreen(screen, point) == 0) return false;
    *out = cocos2d::CCPoint(screen[0] - 0.4f * 174.0f * GetUIScale(), GetLandscapeWinSize().height - screen[1]);
    return true;
  }
  // A list keeps an empty slot for a player who gets no card, so its size is not the number of
  // cards.
  static int CountCards(const std::vector<CGameUI_PlayerInfo*>& cards) {
    return static_cast<int>(std::count_if(cards.begin(), cards.end(), [](auto* card) { return card != nullptr; }));
  }

  CActorPlayer* m_pFighter = nullptr;
  cocos2d::CCNode* m_pHost = nullptr;
  CBattleDirector m_director;
  int m_nMode = 0;
};

TEST_F(InfoBarsBattleTest, TheBotUnderTheCrosshairGetsAnEnemyCardAndTheFighterNone) {
  EXPECT_EQ(CFightInfoBars::AimedPlayerOf(m_pFighter), nullptr) << "type 2";
  EXPECT_EQ(CFightInfoBars::AimedPlayerOf(nullptr), nullptr);
  CFightInfoBars bars(m_pHost);
  bars.UpdateAimedPlayerBar();
  EXPECT_EQ(bars.GetAimedPlayerBar(), nullptr) << "nothing aimed at, no card";

  // Straight ahead with no side offset, so that the line of the crosshair meets him; the frames
  // that follow let the aim system pick him up.
  CAIActorPlayer* foe = Bot(40, 6.0f, 0.0f, 1);
  ASSERT_NE(foe, nullptr);
  Frames(2);
  // The card is filled from the aimed target, so without this the checks below would fail for a
  // reason that has nothing to do with the card.
  ASSERT_EQ(CAimSystem::GetSingleton()->GetAimedTarget(false), foe);
  EXPECT_EQ(CFightInfoBars::AimedPlayerOf(foe), foe);
  bars.UpdateAimedPlayerBar();
  CGameUI_PlayerInfo* card = bars.GetAimedPlayerBar();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->getParent(), m_pHost);
  EXPECT_EQ(card->getZOrder(), 10);
  EXPECT_TRUE(card->isVisible());
  EXPECT_EQ(card->GetUserId(), 4040);
  const cocos2d::ccColor3B colour = card->GetNameLabel()->getColor();
  EXPECT_TRUE(colour.r == 255 && colour.g == 0);
  // The bot, made on this device, takes the scene camera along: the card's
  // place is checked over the UAVs instead.
  foe->Suicide(0);
  Frames(1);
  ASSERT_TRUE(foe->IsDead());
  // The card is hidden rather than dropped when its target dies, so the pointer taken above is
  // still the one to look at.
  bars.UpdateAimedPlayerBar();
  EXPECT_FALSE(card->isVisible()) << "a dead target";
}

// A record carries only a user id here; whose side it is on has to come from the player in the
// battle with that id. Hence 4041 shows the green mark, 4042 the red one, and 999, whom nobody in
// the battle has, neither.
TEST_F(InfoBarsBattleTest, TheVipMarkFollowsTheCampOfTheRecordsPlayer) {
  CAIActorPlayer* mate = Bot(41, 4.0f, 3.0f, m_pFighter->GetTeam());
  CAIActorPlayer* foe = Bot(42, 4.0f, -3.0f, 1);
  ASSERT_TRUE(mate != nullptr && foe != nullptr);
  CGameUI_PlayerInfo* card = CGameUI_PlayerInfo::create(cocos2d::CCSize(174, 40), nullptr, nullptr, nullptr, nullptr,
                                                        nullptr, 1, {255, 0, 0}, false, -1.0f, 0, {255, 255, 0},
                                                        false, 0);
  struct SCase {
    int64_t uid;
    int showVip;
    bool green, red;
  };
  const SCase cases[] = {{4041, 1, true, false}, {4042, 1, false, true}, {999, 1, false, false},
                         {4041, 0, false, false}};
  // One card serves all the cases in turn, so each must also clear what the last one left: 999
  // follows the foe and has to put the red mark out again, and 4041 without the VIP flag stays
  // unmarked.
  for (const SCase& c : cases) {
    SPlayerRoomRecord record;
    record.m_nUid = c.uid;
    card->SetFromRoomPlayer(&record, c.showVip, nullptr);
    EXPECT_EQ(card->GetFriendlyVipMark()->isVisible(), c.green) << c.uid;
    EXPECT_EQ(card->GetHostileVipMark()->isVisible(), c.red) << c.uid;
  }
}

TEST_F(InfoBarsBattleTest, AllyCardsOnlyInTheTeamModesAndNoneForTheFighterHimself) {
  CAIActorPlayer* mate = Bot(43, 5.0f, 1.0f, m_pFighter->GetTeam());
  ASSERT_NE(mate, nullptr);
  for (const int mode : {0, 101, 201, 202, 203, 301, 302}) {
    m_battle->System().SetGameMode(mode);
    // New bars for each mode, so cards of the mode before are not counted.
    CFightInfoBars bars(m_pHost);
    bars.UpdateAllyBars();
    const bool team = mode == 201 || mode == 202 || mode == 301;
    // A copy of the list, because ClearAllyInfoBars empties the one inside the bars while the card
    // is looked at once more afterwards.
    const std::vector<CGameUI_PlayerInfo*> cards = bars.GetAllyBars();
    EXPECT_EQ(CountCards(cards), team ? 1 : 0) << mode;
    if (!team) continue;
    ASSERT_EQ(cards.size(), 2u) << "the fighter and the mate";
    // Which of the two slots is the fighter's is not fixed by the test; the mate's is the one that
    // is filled.
    CGameUI_PlayerInfo* card = cards[0] != nullptr ? cards[0] : cards[1];
    EXPECT_EQ(card->GetUserId(), 4043);
    EXPECT_FALSE(card->GetNameLabel()->isVisible()) << "portrait only";
    EXPECT_TRUE(card->isVisible());
    bars.ClearAllyInfoBars();
    EXPECT_TRUE(bars.GetAllyBars().empty());
    EXPECT_EQ(card->getParent(), nullptr);
  }
}

TEST_F(InfoBarsBattleTest, AUCAVsCardHangsLowAndOtherUAVsHigh) {
  // The two stand 1.5 metres to either side, so their cards differ in x, and the x tells below
  // which card belongs to which monster.
  CMonster* ucav = UAV(3, 6.0f, 1.5f);
  CMonster* ublv = UAV(0, 6.0f, -1.5f);
  ASSERT_TRUE(ucav != nullptr && ublv != nullptr);
  CFightInfoBars bars(m_pHost);
  bars.UpdateAllyUAVBars();
  std::vector<CLivingObj*> order;
  int made = 0;
  for (CGameUI_UAVInfo* card : bars.GetAllyUAVBars()) made += card != nullptr ? 1 : 0;
  EXPECT_EQ(made, 2) << "one per allied monster";
  const auto& cards = bars.GetAllyUAVBars();
  int checked = 0;
  for (CGameUI_UAVInfo* card : cards) {
    if (card == nullptr) continue;
    EXPECT_FALSE(card->GetFirstLabel()->isVisible()) << "picture only";
    const cocos2d::CCPoint at = card->getPosition();
    for (CMonster* monster : {ucav, ublv}) {
      cocos2d::CCPoint place;
      ASSERT_TRUE(ExpectedPlace(monster, CFightInfoBars::UAVHeightCorrection(monster->GetMonsterType()), &place));
      // The cards do not name their monster. An x that does not fit means the card is the other
      // one's; only the fitting pair is compared in height.
      if (std::fabs(at.x - place.x) > 0.01f) continue;
      EXPECT_NEAR(at.y, place.y, 0.01f) << monster->GetMonsterType();
      ++checked;
    }
  }
  // Guards the loop above, which would pass without comparing anything if no x fitted.
  EXPECT_EQ(checked, 2);
  // In metres of 64 units the UCAV's card is taken down by 1.8 and the others' up by 0.5, before
  // the factor of 1.2 that ExpectedPlace applies.
  EXPECT_FLOAT_EQ(CFightInfoBars::UAVHeightCorrection(3), -115.2f);
  EXPECT_FLOAT_EQ(CFightInfoBars::UAVHeightCorrection(0), 32.0f);
  EXPECT_FLOAT_EQ(CFightInfoBars::UAVHeightCorrection(2), 32.0f);
}

TEST_F(InfoBarsBattleTest, ALowCrateShowsItsPercentAndBlinksAndNoTagBehindThePlayer) {
  CTaskObj* low = Crate(5.0f);
  CTaskObj* behind = Crate(-5.0f);
  ASSERT_TRUE(low != nullptr && behind != nullptr);
  // One point under the half at which this crate counts as low; the other is later set one point
  // above it, so the two pin the limit from both sides.
  low->SetHP(low->GetMaxHP() * 0.49f);
  CFightInfoBars bars(m_pHost);
  bars.UpdateTaskObjectTags();
  ASSERT_EQ(bars.GetTaskTags().count(low->GetCRID()), 1u);
  // The crate behind the player has a tag too; it is hidden, not left out.
  ASSERT_EQ(bars.GetTaskTags().count(behind->GetCRID()), 1u);
  CGameUI_ProtectedObjInfo* tag = bars.GetTaskTags().at(low->GetCRID());
  EXPECT_TRUE(tag->isVisible());
  EXPECT_EQ(tag->getZOrder(), 6);
  EXPECT_STREQ(tag->GetPercentLabel()->getString(), "49%");
  ASSERT_NE(tag->GetHealthBar(), nullptr);
  EXPECT_NEAR(tag->GetHealthBar()->getValue(), 49.0f, 0.01f);
  EXPECT_EQ(tag->GetAlarmMarker()->numberOfRunningActions(), 1u) << "blinking";
  // The step runs each frame, so a second run on a crate that is still low must not stack another
  // blink on the first.
  bars.UpdateTaskObjectTags();
  EXPECT_EQ(tag->GetAlarmMarker()->numberOfRunningActions(), 1u) << "one blink at a time";
  EXPECT_FALSE(bars.GetTaskTags().at(behind->GetCRID())->isVisible());

  behind->SetHP(behind->GetMaxHP() * 0.51f);
  // Moved to the low crate's place, and so in front of the player, the same object's tag must come
  // back into view.
  behind->SetPosition(low->GetPositionRef());
  bars.UpdateTaskObjectTags();
  CGameUI_ProtectedObjInfo* healthy = bars.GetTaskTags().at(behind->GetCRID());
  EXPECT_TRUE(healthy->isVisible());
  EXPECT_STREQ(healthy->GetPercentLabel()->getString(), "51%");
  EXPECT_EQ(healthy->GetAlarmMarker()->numberOfRunningActions(), 0u);
}

TEST_F(InfoBarsBattleTest, TwoCratesGoneInOneFrameLoseTheirTagsInTwoFrames) {
  ASSERT_NE(Crate(5.0f), nullptr);
  ASSERT_NE(Crate(6.0f), nullptr);
  CTaskObjManager* manager = CTaskObjManager::GetSingleton();
  CFightInfoBars bars(m_pHost);
  bars.UpdateTaskObjectTags();
  // At least two, not exactly two, so task objects of the level itself do no harm.
  const size_t tags = bars.GetTaskTags().size();
  ASSERT_GE(tags, 2u);
  const int count = manager->GetCount();
  manager->KillAll();
  // KillAll does not empty the manager at once: the objects leave over the following frames. The
  // limit keeps a crate that never goes from hanging the test.
  for (int i = 0; i < 600 && manager->GetCount() > 0; ++i) Frames(1);
  ASSERT_EQ(manager->GetCount(), 0) << count;
  bars.UpdateTaskObjectTags();
  // One update takes away one stale tag, whatever number went: with two tags the size goes 2, 1, 0
  // over two calls.
  EXPECT_EQ(bars.GetTaskTags().size(), tags - 1);
  bars.UpdateTaskObjectTags();
  EXPECT_EQ(bars.GetTaskTags().size(), tags - 2);
}

TEST_F(InfoBarsBattleTest, AnIdOfAnObjectThatDoesNotLiveIsLoggedOnce) {
  CPlainObject plain;
  // The object gets a real id, so the lookup finds it, yet it is no living object: a different
  // failure from an id that finds nothing, which is tried at the end.
  const CRID id = GameObj_AddGenID(&plain, 1);
  ASSERT_NE(id, kNoCRID);
  CGameUI_ProtectedObjInfo* tag = CGameUI_ProtectedObjInfo::create(cocos2d::CCSize(62, 75), id);
  const std::string log = Quietly([&] {
    for (int i = 0; i < 5; ++i) tag->UpdateTag();
  });
  // The object lives on this function's stack, so it must leave the registry before the function
  // ends. It also makes the tag's id stale for the last check.
  GameObj_Remove(&plain);
  EXPECT_FALSE(tag->isVisible());
  // The game log echoes each line to the console: count the plain ones.
  size_t lines = 0;
  // The leading line break counts only lines that begin with the message, not echoes with
  // something before it. A break is put before the log as well, so a message on its very first
  // line counts.
  const std::string line = "\nError: GetLivingObj()";
  for (size_t at = ("\n" + log).find(line); at != std::string::npos; at = ("\n" + log).find(line, at + 1)) ++lines;
  EXPECT_EQ(lines, 1u) << log;
  tag->UpdateTag();
  EXPECT_FALSE(tag->isVisible()) << "a stale id";
}

TEST_F(InfoBarsBattleTest, TheBattleSceneRunsTheCardAndTagStepsEachFrame) {
  // One of the modes with ally cards; in mode 0, say, the count of one below could not be reached.
  m_battle->System().SetGameMode(301);
  ASSERT_NE(Bot(44, 5.0f, 1.0f, m_pFighter->GetTeam()), nullptr);
  CTaskObj* crate = Crate(5.0f);
  ASSERT_NE(crate, nullptr);
  cocos2d::CCScene* scene = GameUI_fightScene::scene();
  ASSERT_NE(scene, nullptr);
  CCDirector::sharedDirector()->runWithScene(scene);
  // The test calls no update step itself, so whatever the bars hold below was put there by the
  // scene's own frames.
  DirectorFrame();
  DirectorFrame();
  auto* layer = static_cast<GameUI_fightScene*>(scene->getChildren()->objectAtIndex(0));
  CFightInfoBars& bars = layer->GetInfoBars();
  EXPECT_EQ(bars.GetTaskTags().count(crate->GetCRID()), 1u);
  EXPECT_EQ(CountCards(bars.GetAllyBars()), 1);
  // The enemy VIP's card exists although no foe is a VIP; it is only kept hidden.
  ASSERT_NE(bars.GetEnemyVIPBar(), nullptr);
  EXPECT_FALSE(bars.GetEnemyVIPBar()->isVisible()) << "no VIP among the foes";
  EXPECT_EQ(bars.GetEnemyVIPBar()->getParent(), layer);
}

}  // namespace
