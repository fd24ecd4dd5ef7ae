// An arena battle, headless, of a guest logged in to zorvo-server in this
// process: the arena's bot comes with his record from the server, sits in
// the room and fights; when he kills the local player his card shows his
// names, his portrait downloaded from the server, his kill text and the gun
// he killed with. Its weapon box holds the match and the revive countdown;
// Cancel closes the card, Buy buys the gun and the card goes with the toast.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Actor/src/damage/SDamagePara.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/CGameStateManager.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "UI/src/input/UIKeyInput.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionTypes.h"
#include "ios/headless/CHeadlessBattle.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttp_Server_Enter.h"
#include "net/requests/CGameServerRequests.h"
#include "net/requests/arena/CGameHttp_AIPlayerData.h"
#include "net/requests/prop/CGameHttp_prop_buy.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "net/wire/ApiNames.h"
#include "net_requests/CStoredRecord.h"
#include "net_requests/GameServerBed.h"
#include "net_requests/GuestLogin.h"
#include "screens/framework/base/PopSignFlags.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/widgets/CCSpriteUrl.h"
#include "screens/stores/CGameUI_popSign.h"
#include "screens/stores/StoreScreens.h"
#include "support/TempFolder.h"
#include "tests/screens/support/NodeFinders.h"

namespace arena_killer_card_test {

using Card = CGameUI_popSign;

// An arena versus level on the depot's map.
constexpr int kArenaLevel = 1040;
constexpr int kZone = 1;
// The arena bot of the content's settings with a kill signature, a gun of
// his own and a portrait on the server.
constexpr int64_t kSentinel = 1003;
constexpr int32_t kSentinelGun = 100201;  // "Marksman DM3", 1500 coins
constexpr int32_t kSentinelGunPrice = 1500;
constexpr const char* kSentinelKillText = "GAME_SIGN_TEXT_BULLSEYE";  // of merchandise 100540
// Keys Y and the buy box's answers.
constexpr int kKeyY = 9021;
constexpr int kBoxBuy = 1;
constexpr int kBoxCancel = -1;
// The portrait's colour (content/pictures/portrait1.txt).
constexpr int kPortraitRgb[3] = {214, 38, 160};

class ArenaKillerCardTest : public GameServerBed {
 protected:
  void SetUp() override {
    GameServerBed::SetUp();
    if (HasFatalFailure()) return;
    g_AccountInfo.m_strApiBaseUrl = BaseUrl() + CRequestPipeline::kApiBase;
    g_AccountInfo.m_strGameServerUrl = ZoneUrl(kZone);
    m_nKeptGore = g_GameOption.m_nGore;
    m_bKeptGoreSet = g_GameOption.m_bGoreSet;
  }
  void TearDown() override {
    if (Card::Current() != nullptr) Card::Current()->Close();
    ClearPopSignFlags();
    SetKillerCardShowFunction(nullptr);
    CBuyer::SetSharedInstance(nullptr);
    m_pBattle.reset();
    CGameHttp_AIPlayerData::GetSharedInstance()->Reset();
    g_GameNeighbours.serverRequests = nullptr;
    g_GameOption.m_nGore = m_nKeptGore;
    g_GameOption.m_bGoreSet = m_bKeptGoreSet;
    GameServerBed::TearDown();
    ClearAllHttpRequestCaches();
  }

  // The arena's level under the arena lobby's mode, a guest with coins for
  // the bot's gun entered, the shop's prices known, the killer's card and
  // the buyer installed as the program installs them.
  void StartArena() {
    CHeadlessBattle::SOptions options;
    options.resourceRoot = ZORVO_CONTENT_DIR;
    options.saveFolder = m_Save.path();
    options.level = kArenaLevel;
    options.gameMode = CGameSystem::kModeArenaVS;
    m_pBattle = std::make_unique<CHeadlessBattle>(options);
    std::string error;
    ASSERT_TRUE(m_pBattle->Start(&error)) << error;
    g_GameNeighbours.serverRequests = &m_Requests;
    LogInGuest("device-arena-card", SendAndDeliver);
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_NO_FATAL_FAILURE(GiveCoins(5000));
    ASSERT_NO_FATAL_FAILURE(Enter());
    CGameHttp_prop_shop_list* list = CGameHttp_prop_shop_list::GetSharedInstance();
    list->ClearClasses();
    for (int32_t merchClass : {1, 4, 5}) list->AddClass(merchClass);
    ASSERT_TRUE(SendAndDeliver(list));
    InstallStoreBuyer();
    InstallKillerCard();
    g_GameOption.SetGore(1);
    m_pBattle->SetScript([](CHeadlessBattle&) { DispatchAllHttpResponses(); });
  }

  void Enter() {
    CGameHttp_Server_Enter* enter = CGameHttp_Server_Enter::GetSharedInstance();
    enter->SetUid(g_AccountInfo.m_nUid);
    ASSERT_TRUE(SendAndDeliver(enter));
    ASSERT_EQ(enter->GetCode(), 0) << enter->GetMsg();
  }
  // My stored record holds the coins.
  void GiveCoins(int coins) {
    CStoredRecord(Server(), g_AccountInfo.m_nUid, kZone).Edit([coins](json_object* record) {
      json_object_object_add(json_object_object_get(record, ApiNames::Record::kRoleInfo), ApiNames::Record::kGold,
                             json_object_new_int(coins));
    });
  }

  // The bot's record from the server, and his fighter made from it as the
  // arena's start makes its opponents.
  CActorPlayer* BringInTheBot() {
    CGameHttp_AIPlayerData* files = CGameHttp_AIPlayerData::GetSharedInstance();
    files->Reset();
    files->AddUid(kSentinel);
    EXPECT_TRUE(SendAndDeliver(files));
    EXPECT_EQ(files->GetCode(), 0) << files->GetMsg();
    auto* state = dynamic_cast<CGameState*>(m_pBattle->System().GetStateManager()->GetCurrentState());
    if (state == nullptr) return nullptr;
    state->CreateAIPlayer(kSentinel);
    CPlayerManager* players = CPlayerManager::GetSingleton();
    return players != nullptr ? players->GetPlayerByUid(kSentinel) : nullptr;
  }

  // The bot's shot of his gun kills the local player.
  void KilledBy(CActorPlayer* bot) {
    CActorPlayer* fighter = m_pBattle->Fighter();
    ASSERT_NE(fighter, nullptr);
    ASSERT_NE(bot->GetCurrentWeapon(), nullptr);
    SDamagePara hit;
    hit.m_fDamage = 1.0e6f;
    hit.m_nHitPart = SDamagePara::kHitTrunk;
    hit.m_nWeaponID = static_cast<int32_t>(bot->GetCurrentWeapon()->GetEquipId());
    hit.m_AttackerCRID = static_cast<int32_t>(bot->GetCRID());
    hit.m_OwnerCRID = hit.m_AttackerCRID;
    hit.m_nAttackerLevel = 1;
    fighter->TakeDamage(hit);
    ASSERT_EQ(fighter->GetLifeState(), CActorPlayer::kDead);
  }

  void Run(double seconds) {
    const int frames = static_cast<int>(seconds / CHeadlessBattle::kStep + 0.5);
    for (int i = 0; i < frames; ++i) m_pBattle->Step();
  }
  bool Until(const std::function<bool()>& done, double seconds = 20.0) {
    return m_pBattle->RunUntil(
        [&] {
          usleep(200);
          return done();
        },
        static_cast<int>(seconds / CHeadlessBattle::kStep));
  }
  // A finger on the node's middle, as the window's touches come.
  void Tap(cocos2d::CCNode* node) {
    ASSERT_NE(node, nullptr);
    const cocos2d::CCSize size = node->getContentSize();
    const cocos2d::CCPoint middle = node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    const float y = static_cast<float>(m_pBattle->GetHeight()) - middle.y;
    m_pBattle->TouchDown(1, middle.x, y);
    m_pBattle->Step();
    m_pBattle->TouchUp(1, middle.x, y);
    m_pBattle->Step();
  }
  // The next frame's colour at a point of the scene (origin bottom left).
  std::vector<uint8_t> PixelAt(const cocos2d::CCPoint& point) {
    const std::vector<uint8_t> frame = m_pBattle->StepAndCapture();
    const int x = static_cast<int>(point.x);
    const int row = m_pBattle->GetHeight() - 1 - static_cast<int>(point.y);
    if (frame.empty() || x < 0 || x >= m_pBattle->GetWidth() || row < 0 || row >= m_pBattle->GetHeight()) return {};
    const size_t at = (static_cast<size_t>(row) * static_cast<size_t>(m_pBattle->GetWidth()) + x) * 4;
    return {frame[at], frame[at + 1], frame[at + 2]};
  }
  static CGameUI_messagebox* CardBox() {
    std::vector<CGameUI_messagebox*> boxes;
    if (Card::Current() != nullptr) shell_test::CollectOfKind(Card::Current(), &boxes);
    return boxes.empty() ? nullptr : boxes.back();
  }
  static bool Shows(const std::string& text) {
    return Card::Current() != nullptr && shell_test::ShowsText(Card::Current(), text);
  }
  int32_t Coins() { return GetWebSaveSystem()->GetMyOnlinePlayerDataPtr()->m_Role.GetCoins(); }

  CGameServerRequests m_Requests;
  TempFolder m_Save{"save"};
  std::unique_ptr<CHeadlessBattle> m_pBattle;
  int m_nKeptGore = 0;
  int m_bKeptGoreSet = 0;
};

TEST_F(ArenaKillerCardTest, TheBotsKillShowsHisCardWhoseBoxHoldsTheMatchAndWhoseGunIsBought) {
  ASSERT_NO_FATAL_FAILURE(StartArena());
  CActorPlayer* bot = BringInTheBot();
  ASSERT_NE(bot, nullptr) << Log();
  ASSERT_NE(bot->GetAI(), nullptr);
  EXPECT_STREQ(bot->GetPlayerInfo().m_szNickname, "Sentinel");
  EXPECT_NE(bot->GetCRID(), m_pBattle->Fighter()->GetCRID()) << "a person id of his own";
  CCompetitionRulesBase* rules = m_pBattle->Rules();
  ASSERT_NE(rules, nullptr);
  ASSERT_TRUE(Until([rules] { return rules->GetState() == kCompetitionPlaying; }));

  ASSERT_NO_FATAL_FAILURE(KilledBy(bot));
  Card* card = Card::Current();
  ASSERT_NE(card, nullptr) << "the arena death raises the killer's card";
  EXPECT_TRUE(Shows("Garrison Sentinel"));
  EXPECT_TRUE(Shows("8"));
  // His kill text, in the game's language.
  char killText[256];
  GetUITextByKey(killText, sizeof killText, kSentinelKillText);
  EXPECT_STRNE(killText, "");
  EXPECT_TRUE(Shows(killText)) << killText;
  EXPECT_TRUE(Shows("Marksman DM3"));
  EXPECT_EQ(card->GetWeaponMerchandise(), kSentinelGun);
  EXPECT_TRUE(card->CanBuyWeapon());
  // His portrait, downloaded from the server, over the default one.
  std::vector<cocos2d::CCSpriteUrl*> portraits;
  shell_test::CollectOfKind(card, &portraits);
  ASSERT_EQ(portraits.size(), 1u);
  cocos2d::CCSpriteUrl* portrait = portraits[0];
  EXPECT_EQ(portrait->GetUrl(), BaseUrl() + "/down/portrait/portrait1.png");
  ASSERT_TRUE(Until([portrait] { return !portrait->IsDownloading(); }, 5.0));
  Run(0.5);
  // Near its left edge, clear of the head.
  const cocos2d::CCSize side = portrait->getContentSize();
  const std::vector<uint8_t> pixel =
      PixelAt(portrait->convertToWorldSpace(cocos2d::CCPoint(side.width * 0.1f, side.height * 0.5f)));
  ASSERT_EQ(pixel.size(), 3u);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(pixel[c], kPortraitRgb[c], 12) << c;

  // Y, once the revive countdown runs: the box holds the match and the
  // countdown.
  CActorPlayer* fighter = m_pBattle->Fighter();
  ASSERT_TRUE(Until([fighter] { return fighter->GetReviveCountdown() < 4.5f; }, 5.0));
  PostUIKeyDown(kKeyY);
  PostUIKeyUp(kKeyY);
  m_pBattle->Step();
  CGameUI_messagebox* box = CardBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetTag(), Card::kWeaponBoxTag);
  EXPECT_TRUE(g_bPopSignBuyBoxOpen);
  const float countdown = fighter->GetReviveCountdown();
  const float matchTime = rules->GetTotalTime();
  Run(1.0);
  EXPECT_FLOAT_EQ(fighter->GetReviveCountdown(), countdown);
  EXPECT_FLOAT_EQ(rules->GetTotalTime(), matchTime);
  ASSERT_NO_FATAL_FAILURE(Tap(box->GetButton(kBoxCancel)));
  EXPECT_EQ(Card::Current(), nullptr);
  EXPECT_FALSE(g_bPopSignShown);
  EXPECT_FALSE(g_bPopSignBuyBoxOpen);
  EXPECT_FALSE(g_bPopSignBuying);
  Run(0.5);
  EXPECT_LT(fighter->GetReviveCountdown(), countdown);
  EXPECT_GT(rules->GetTotalTime(), matchTime);

  // Revived and killed again: Buy buys his gun; the card goes with the
  // purchase's toast.
  ASSERT_TRUE(Until(
      [fighter] { return fighter->GetLifeState() == CActorPlayer::kAlive && fighter->GetReviveProtection() <= 0.0f; },
      15.0));
  ASSERT_NO_FATAL_FAILURE(KilledBy(bot));
  ASSERT_NE(Card::Current(), nullptr);
  const int32_t coins = Coins();
  Run(0.5);
  PostUIKeyDown(kKeyY);
  PostUIKeyUp(kKeyY);
  m_pBattle->Step();
  ASSERT_NE(CardBox(), nullptr);
  ASSERT_NO_FATAL_FAILURE(Tap(CardBox()->GetButton(kBoxBuy)));
  EXPECT_TRUE(g_bPopSignBuying);
  EXPECT_FALSE(g_bPopSignBuyBoxOpen);
  ASSERT_TRUE(Until([] { return !CGameHttp_prop_buy::GetSharedInstance()->IsPending(); }, 5.0));
  EXPECT_EQ(CGameHttp_prop_buy::GetSharedInstance()->GetCode(), ApiNames::kCodeOk) << Log();
  EXPECT_EQ(Coins(), coins - kSentinelGunPrice);
  ASSERT_TRUE(Until([] { return Card::Current() == nullptr; }, 10.0)) << "closed with the purchase toast";
  EXPECT_FALSE(g_bPopSignBuying);
  EXPECT_FALSE(g_bPopSignShown);
}

}  // namespace arena_killer_card_test
