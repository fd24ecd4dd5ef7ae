// The battle scene's revive-now and pick-weapon widgets on the depot
// level's running battle, drawn by a headless director: the battle HUD's
// "PickWeaponUI" element and its key, the battle's dropped weapons, the
// fighter's real death and revive, my record's credits and the revive
// purchase on the real game server in this process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Actor/src/damage/SDamagePara.h"
#include "GameSystem/records/RecordFixture.h"
#include "GameSystem/src/player/IPlayerBattle.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/fighter/ReviveNowOffer.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "UI/src/hud/HudScales.h"
#include "UI/src/input/BattleActions.h"
#include "UI/src/input/CPickWeaponUI.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/scene/FightWidgetSlots.h"
#include "UI/src/scene/GameUI_fightScene.h"
#include "UI/src/widgets/GameUI_PickWeaponInfo.h"
#include "UI/src/widgets/GameUI_RightNowReviveInfo.h"
#include "UI_gl/hud/HudOnDepotBattle.h"
#include "UI_gl/scene/BattleDirector.h"
#include "ai/room/CPlayerLifeServices.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttp_Account_BackLogin.h"
#include "net/requests/CGameHttp_Account_Register.h"
#include "net/requests/player/CGameHttp_BuyRevive.h"
#include "net_requests/GameServerBed.h"
#include "net_requests/InProcessGameServer.h"
#include "screens/framework/base/InterfaceFlags.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "server/store/CRecordStore.h"

namespace {

using cocos2d::CCDirector;

constexpr int kWidth = 480;
constexpr int kHeight = 320;
// The listener uses this one literal for both adding and removing itself, because the centre finds
// observers by target and name.
const char kPopSignClose[] = "GAME_EVENT_UI_POP_SIGN_CLOSE";

// Counts "GAME_EVENT_UI_POP_SIGN_CLOSE" while it lives.
class CPopSignListener : public cocos2d::CCObject {
 public:
  // Registers the bare object. The centre does not retain its observers, so a test can keep the
  // listener on the stack.
  CPopSignListener() {
    cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(CPopSignListener::Heard), kPopSignClose, nullptr);
  }
  // Needed because the centre would otherwise keep calling a listener that has left its scope.
  ~CPopSignListener() override {
    cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kPopSignClose);
  }
  void Heard(cocos2d::CCObject*) { ++heard; }
  int heard = 0;
};

// Posting calls the observers before it returns, so a test can check the effect of a key on the
// next line without running a frame.
void PressKey(int32_t code) {
  cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->postNotification(kUIKeyDownEvent,
                                                                                         CUIKeyEvent::create(code));
}

// The battle and the drawn scene advance separately here: the inherited Frames moves the battle,
// DirectorFrame moves the widgets. A test that changes the battle and then looks at a widget needs
// both, in that order.
class ReviveAndPickWeaponOnDepotTest : public HudOnDepotBattle {
 protected:
  ReviveAndPickWeaponOnDepotTest() : HudOnDepotBattle(kWidth, kHeight, ZORVO_CONTENT_DIR) {}
  void BeforeLoad() override {
    HudOnDepotBattle::BeforeLoad();
    // Set in the hook before the load, so that the battle finds the life services in place from
    // its start. The pointer is to a member and must not be used after the fixture is gone.
    g_PlayerNeighbours.life = &m_life;
  }
  void SetUp() override {
    // Saved before anything can fail, because TearDown runs after a failed SetUp too and writes
    // this copy back. The copy also holds the price in force when the widgets were made, which one
    // test compares with the price label.
    m_config = g_RecordServerConfig;
    HudOnDepotBattle::SetUp();
    // A fatal failure in the base only returns from the base's own SetUp, so it has to be asked
    // for here before the battle is used.
    if (HasFatalFailure()) return;
    g_GameNeighbours.serverRequests = &m_requests;
    ResetInterfaceFlags();
    m_kit.texts["GAMEUI_REVIVE_TIMER"] = "Revive %d";
    m_kit.texts["GAME_UI_GLOBAL_PICK_WEAPON"] = "Pick up";
    m_director.Start(m_gl.get());
    CWebSaveSystem* store = m_battle->System().GetWebSaveSystem();
    ASSERT_NE(store, nullptr);
    // The revive is sold in online battles: my record is the logged-in one.
    store->AddPlayerData(4294967301LL, true);
    // The id added above is 2^32 + 5, so code that cut it to 32 bits would look for 5 and miss the
    // record.
    m_pMine = store->GetMyPlayerDataPtr();
    ASSERT_NE(m_pMine, nullptr);
    // Both factories go in before the scene is made, since the casts below are unchecked and rely
    // on these two slots holding exactly these types.
    SetFightWidgetFactory(EFightWidget::PickWeaponInfo, &GameUI_PickWeaponInfo::CreateForFightScene);
    SetFightWidgetFactory(EFightWidget::ReviveNow, &GameUI_RightNowReviveInfo::CreateForFightScene);
    cocos2d::CCScene* scene = GameUI_fightScene::scene();
    ASSERT_NE(scene, nullptr);
    CCDirector::sharedDirector()->runWithScene(scene);
    // runWithScene only names the scene to run next; this frame makes it the running one.
    DirectorFrame();
    // The fight layer is taken to be the scene's first child. The cast is static, so another child
    // put in front of it would be misread without any error.
    m_pScene = static_cast<GameUI_fightScene*>(scene->getChildren()->objectAtIndex(0));
    m_pRevive = static_cast<GameUI_RightNowReviveInfo*>(m_pScene->GetWidget(EFightWidget::ReviveNow));
    m_pPick = static_cast<GameUI_PickWeaponInfo*>(m_pScene->GetWidget(EFightWidget::PickWeaponInfo));
    ASSERT_NE(m_pRevive, nullptr);
    ASSERT_NE(m_pPick, nullptr);
  }
  void TearDown() override {
    // A purchase left waiting ends before its double goes.
    m_requests.CompleteAll(false);
    // The scene goes while the battle it draws still exists; the base's TearDown takes the battle
    // down afterwards. The widget pointers are not to be used from here on.
    m_director.Stop();
    // The widgets read the battle device's HUD scales, which are kept.
    ResetHudScales();
    ResetInterfaceFlags();
    HudOnDepotBattle::TearDown();
    // Tests write prices straight into the global configuration, so the saved copy is put back for
    // the tests that follow.
    g_RecordServerConfig = m_config;
    // The offer is a flag of the whole process and not part of the battle object, so a standing
    // one would reach the next test.
    ClearReviveNowOffer();
  }

  void DirectorFrame() { m_director.Frame(); }
  // Sent and not yet dispatched: in flight, or already answered on the
  // worker while the test ran on (the purchase's own IsPending stops at the
  // answer, which a loaded machine may bring before the next line).
  static bool Sent(const CGameHttpBase* request) { return request->CGameHttpBase::IsPending(); }
  // Looked up anew at each call, so a test reads the key's state after its latest frame and keeps
  // no pointer across mode changes.
  const CVirtualInput::SVirtualKey* PickKey() { return Key("PickWeaponUI_PickWeapon_btn"); }
  // The fighter killed by a hit he cannot survive.
  void Kill() {
    // Asserts inside a void helper only leave the helper. Callers wrap it in
    // ASSERT_NO_FATAL_FAILURE so that a fighter who survived stops the test as well.
    SDamagePara hit;
    hit.m_fDamage = 1.0e6f;
    hit.m_dwFlags = 0;
    hit.m_nHitPart = SDamagePara::kHitTrunk;
    hit.m_nAttackerLevel = 1;
    Quietly([&] { m_pFighter->TakeDamage(hit); });
    ASSERT_EQ(m_pFighter->GetLifeState(), CActorPlayer::kDead);
  }
  // Dead in arena versus, the offer standing, the price 20.
  void DieWithOffer(int32_t credits) {
    // The mode has to be set before the hit, because the death itself decides whether an offer is
    // made. The credits must be above 20 or the last check fails: 100 shows the widget, 20 would
    // not.
    m_battle->System().SetGameMode(202);
    g_RecordServerConfig.m_nRevivePrice = 20;
    m_pMine->m_Role.SetCredits(credits);
    ASSERT_NO_FATAL_FAILURE(Kill());
    // The flag stands as soon as he is dead. The widget follows it only in its next frame, which
    // is why the visibility is checked after DirectorFrame.
    ASSERT_EQ(GetReviveNowOffer(), 1);
    DirectorFrame();
    ASSERT_TRUE(m_pRevive->isVisible());
  }
  // Asks for the widget and an enabled button together, since a visible widget whose button is off
  // cannot be taken up.
  bool Offered() const { return m_pRevive->isVisible() && m_pRevive->GetButton()->isEnabled(); }
  const CTableMng* Tables() const { return g_PlayerNeighbours.battle->GetTables(); }
  static bool SameColour(const cocos2d::ccColor3B& a, const cocos2d::ccColor3B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
  }
  // addImage hands back the cached texture for a file already loaded, so comparing pointers tells
  // whether a sprite shows that very picture.
  cocos2d::CCTexture2D* Texture(const char* file) const {
    return cocos2d::CCTextureCache::sharedTextureCache()->addImage(file);
  }

  CPlayerLifeServices m_life{&m_room};
  // Declared before the recorder that holds its address, so it is built first and destroyed last.
  CallList m_calls;
  CRecordingRequests m_requests{&m_calls};
  SRecordServerConfig m_config;
  CBattleDirector m_director;
  // Owned by the battle's save system. The tests change its credits directly to steer what the
  // widget sees.
  SWebSavePlayerData* m_pMine = nullptr;
  GameUI_fightScene* m_pScene = nullptr;
  GameUI_RightNowReviveInfo* m_pRevive = nullptr;
  GameUI_PickWeaponInfo* m_pPick = nullptr;
};

// The revive bought from the real server: a guest logged in, its stored
// record in zone 1 holding `StoredCredits` credits.
class ReviveOnServerTest : public ReviveAndPickWeaponOnDepotTest {
 protected:
  void SetUp() override {
    // The battle comes up first with the recording double for its other requests; only then does
    // the real server start and the account get its addresses.
    ReviveAndPickWeaponOnDepotTest::SetUp();
    if (HasFatalFailure()) return;
    m_server.Start(ZORVO_CONTENT_DIR);
    if (HasFatalFailure()) return;
    g_AccountInfo.m_strApiBaseUrl = m_server.BaseUrl() + CRequestPipeline::kApiBase;
    // Zone 1 here has to match the zone that StoreCredits saves under, or the purchase would be
    // judged on another record.
    g_AccountInfo.m_strGameServerUrl = m_server.ZoneUrl(1);
    CGameHttp_Account_Register* guest = CGameHttp_Account_Register::GetSharedInstance();
    guest->SetDeviceUniqueId("device-revive");
    guest->SetAccountType(0);
    guest->SetUserName("");
    guest->SetPassword("");
    // Send and Deliver tell only that the request went out and was answered. Whether the server
    // agreed is in the code, so it is checked apart, with the server's message printed on a
    // refusal.
    ASSERT_TRUE(guest->Send() && Deliver(guest));
    ASSERT_EQ(guest->GetCode(), 0) << guest->GetMsg();
    CGameHttp_Account_BackLogin* back = CGameHttp_Account_BackLogin::GetSharedInstance();
    back->SetDeviceUniqueId("device-revive");
    back->SetAccountType(0);
    // The second login uses the name and token that the registration returned, so the order of the
    // two requests is fixed.
    back->SetUserName(guest->GetLoginValues().m_strUserName);
    back->SetLoginToken(guest->GetLoginValues().m_strLoginToken);
    ASSERT_TRUE(back->Send() && Deliver(back));
    ASSERT_EQ(back->GetCode(), 0) << back->GetMsg();
  }
  void TearDown() override {
    // A purchase still under way is finished while the server runs. Its answer can change my
    // record and the fighter, so the battle has to be there too, and the base's TearDown therefore
    // comes last.
    Deliver(CGameHttp_BuyRevive::GetSharedInstance());
    m_server.Stop();
    g_AccountInfo.m_strApiBaseUrl.clear();
    g_AccountInfo.m_strGameServerUrl.clear();
    g_AccountInfo.m_nUid = 0;
    g_AccountInfo.m_strLoginToken.clear();
    ReviveAndPickWeaponOnDepotTest::TearDown();
  }

  // Writes the server's copy only; my record in the battle is set apart from it by DieWithOffer.
  // For 100 credits the body is {"role_info":{"level":1,"point":100}}. It saves under the
  // account's current uid, so the login in SetUp must have gone through.
  void StoreCredits(int32_t credits) {
    CRecordStore::SRow row;
    row.body = "{\"role_info\":{\"level\":1,\"point\":" + std::to_string(credits) + "}}";
    row.level = 1;
    std::string error;
    CGameServer& server = m_server.Server();
    // The lambda runs inside the store's write, and only COMMITTED means the row is there for the
    // purchase to read.
    ASSERT_EQ(server.Store().Write(
                  [&](CDatabase& db) {
                    return CRecordStore(db).Save(g_AccountInfo.m_nUid, 1, row, server.Clock().NowSeconds());
                  },
                  error),
              CStore::COMMITTED)
        << error;
  }
  // Waits for the worker, then runs the frame's dispatch.
  static bool Deliver(CGameHttpBase* request) { return GameServerBed::Deliver(request); }

  InProcessGameServer m_server;
};

// Revive now.

TEST_F(ReviveAndPickWeaponOnDepotTest, OnlyDeathsInTheVersusModesOfferTheReviveAndARevivalEndsTheOffer) {
  struct SCase {
    int mode;
    uint8_t offer;
  };
  // The first digit does not decide it: 301 makes an offer and 302 does not.
  const SCase cases[] = {{101, 0}, {302, 0}, {0, 0}, {201, 1}, {202, 1}, {301, 1}};
  for (const SCase& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    // Set anew before each death, since the death reads the mode in force at that moment.
    m_battle->System().SetGameMode(c.mode);
    ASSERT_NO_FATAL_FAILURE(Kill());
    EXPECT_EQ(GetReviveNowOffer(), c.offer);
    // An offer not taken ends with the death it was made for.
    Quietly([] { CActorPlayer::ResetAndReviveLocalPlayer(); });
    ASSERT_NE(m_pFighter->GetLifeState(), CActorPlayer::kDead);
    EXPECT_EQ(GetReviveNowOffer(), 0);
    // Each round needs a fighter who can be hit again. Protection left from the revival could
    // swallow the next round's hit, and Kill asserts that he dies.
    m_pFighter->SetReviveProtection(-1.0f);
  }
}

TEST_F(ReviveAndPickWeaponOnDepotTest, TheOfferShowsOnlyWhileTheCreditsExceedAPriceAboveZero) {
  struct SCase {
    int32_t price;
    int32_t credits;
    bool shown;
  };
  // Equal is not enough: 20 credits against a price of 20 show nothing, 21 do. The row with -5
  // would pass a bare comparison, as 1000 is above -5, so it proves the separate check for a price
  // above zero.
  const SCase cases[] = {{0, 1000, false}, {-5, 1000, false}, {20, 20, false}, {20, 21, true}, {20, 0, false}};
  m_battle->System().SetGameMode(201);
  ASSERT_NO_FATAL_FAILURE(Kill());
  for (const SCase& c : cases) {
    SCOPED_TRACE("price " + std::to_string(c.price) + ", credits " + std::to_string(c.credits));
    g_RecordServerConfig.m_nRevivePrice = c.price;
    m_pMine->m_Role.SetCredits(c.credits);
    // One death serves all the rows, because the widget compares price and credits again in each
    // frame and can go from hidden to shown and back.
    DirectorFrame();
    EXPECT_EQ(Offered(), c.shown);
    EXPECT_EQ(m_pRevive->GetButton()->isVisible(), c.shown);
  }
  // The timer counts what is left of the death camera and the count-down.
  const int32_t seconds =
      GameUI_RightNowReviveInfo::SecondsToRevive(m_pFighter->GetDeathCameraTimer(), m_pFighter->GetReviveCountdown());
  // No battle frame runs between the last drawn frame and this reading, so both sides use the same
  // two timers.
  EXPECT_STREQ(m_pRevive->GetTimerLabel()->getString(), ("Revive " + std::to_string(seconds)).c_str());
  // The price label keeps the price of the widget's making.
  EXPECT_STREQ(m_pRevive->GetPriceLabel()->getString(), std::to_string(m_config.m_nRevivePrice).c_str());
  // Alive again, no offer.
  Quietly([] { CActorPlayer::ResetAndReviveLocalPlayer(); });
  DirectorFrame();
  EXPECT_FALSE(Offered());
}

TEST(RightNowReviveTimer, CountsTheWholeSecondsLeftPlusOne) {
  struct SCase {
    float deathCamera, countdown;
    int32_t seconds;
  };
  // The two times are added before the fraction is dropped: 0.5 + 0.4 is 0.9, whose whole part 0
  // gives 1, and 2 + 5 gives 8. Two times below zero still give 1, so the text does not reach 0.
  const SCase cases[] = {{0.0f, 3.4f, 4}, {2.0f, 5.0f, 8}, {-1.0f, 0.01f, 1}, {-0.016f, -1.0f, 1}, {0.5f, 0.4f, 1}};
  for (const SCase& c : cases) {
    EXPECT_EQ(GameUI_RightNowReviveInfo::SecondsToRevive(c.deathCamera, c.countdown), c.seconds)
        << c.deathCamera << " + " << c.countdown;
  }
}

TEST_F(ReviveOnServerTest, TheShoulderKeyTakesTheOfferOnceButNotOverAMessageBox) {
  // Both copies hold 100 here: mine lets the widget make the offer, the server's pays for it.
  ASSERT_NO_FATAL_FAILURE(StoreCredits(100));
  ASSERT_NO_FATAL_FAILURE(DieWithOffer(100));
  CGameHttp_BuyRevive* purchase = CGameHttp_BuyRevive::GetSharedInstance();
  CPopSignListener listener;
  // Marks a message box as open without building one. It is paired with the exit below; until then
  // the shoulder key must leave the offer untouched.
  OnMessageBoxEntered();
  PressKey(GameUI_RightNowReviveInfo::kShoulderKey);
  EXPECT_FALSE(Sent(purchase));
  EXPECT_TRUE(Offered());
  OnMessageBoxExited();
  PressKey(9000);  // another key
  EXPECT_FALSE(Sent(purchase));
  PressKey(GameUI_RightNowReviveInfo::kShoulderKey);
  // All of this happens within the key press, with no frame run: the request is sent, the sign is
  // told to close, the flag falls and the widget hides. The flag does not wait for the server's
  // answer, which is what stops a second purchase.
  EXPECT_TRUE(Sent(purchase));
  EXPECT_EQ(listener.heard, 1);
  EXPECT_EQ(GetReviveNowOffer(), 0);
  EXPECT_FALSE(m_pRevive->isVisible());
  // The second press finds the button hidden.
  PressKey(GameUI_RightNowReviveInfo::kShoulderKey);
  PressKey(GameUI_RightNowReviveInfo::kShoulderKeyAlt);
  EXPECT_EQ(listener.heard, 1);
  DirectorFrame();
  EXPECT_FALSE(Offered()) << "the flag is down";
  // The server takes it: 20 credits paid, and he is back at once.
  ASSERT_TRUE(Deliver(purchase));
  EXPECT_EQ(purchase->GetCode(), 0) << purchase->GetMsg();
  // My credits change when the answer is dispatched, 100 - 20 = 80.
  EXPECT_EQ(m_pMine->m_Role.GetCredits(), 80);
  EXPECT_FALSE(purchase->IsPending());
  // The revival shows in the battle's own frames, and three are allowed for it, so he is not
  // simply waiting out the count-down.
  EXPECT_GT(FramesUntil(3, [&] { return m_pFighter->GetLifeState() != CActorPlayer::kDead; }), 0);
}

TEST_F(ReviveOnServerTest, ARefusedPurchaseKeepsTheCreditsAndTheOfferDoesNotComeBack) {
  // The server's record cannot pay, whatever mine says.
  ASSERT_NO_FATAL_FAILURE(StoreCredits(10));
  // My 100 passes the widget's check against 20, so the request does go out; the server then finds
  // only 10.
  ASSERT_NO_FATAL_FAILURE(DieWithOffer(100));
  m_pRevive->OnReviveClicked(m_pRevive->GetButton(), 0);
  CGameHttp_BuyRevive* purchase = CGameHttp_BuyRevive::GetSharedInstance();
  ASSERT_TRUE(Sent(purchase));
  // A refusal is still a delivered answer, hence true here and the reason in the code below.
  ASSERT_TRUE(Deliver(purchase));
  EXPECT_EQ(purchase->GetCode(), ApiNames::kCodeCreditsShort);
  EXPECT_EQ(m_pMine->m_Role.GetCredits(), 100);
  EXPECT_EQ(m_pFighter->GetLifeState(), CActorPlayer::kDead);
  // He is still dead and my 100 credits still exceed the price, so only the spent offer keeps the
  // widget away.
  DirectorFrame();
  EXPECT_FALSE(Offered());
}

// Price and credits would allow a purchase; being alive is the only obstacle. The handler is
// called directly, past the hidden button, so it has to make this check itself.
TEST_F(ReviveAndPickWeaponOnDepotTest, ATapOrKeyWhileAliveSendsNothing) {
  m_battle->System().SetGameMode(201);
  g_RecordServerConfig.m_nRevivePrice = 20;
  m_pMine->m_Role.SetCredits(100);
  m_pRevive->OnReviveClicked(m_pRevive->GetButton(), 0);
  PressKey(GameUI_RightNowReviveInfo::kShoulderKey);
  EXPECT_FALSE(Sent(CGameHttp_BuyRevive::GetSharedInstance()));
}

TEST_F(ReviveAndPickWeaponOnDepotTest, AnOfferNotTakenEndsWithTheBattle) {
  ASSERT_NO_FATAL_FAILURE(DieWithOffer(100));
  // The flag is read before TearDown, whose own clearing would hide a battle that left the offer
  // standing.
  m_battle->State()->Exit();
  EXPECT_EQ(GetReviveNowOffer(), 0);
}

// An offer left standing before the battle loads.
class ReviveOfferBeforeBattleTest : public ReviveAndPickWeaponOnDepotTest {
 protected:
  void BeforeLoad() override {
    ReviveAndPickWeaponOnDepotTest::BeforeLoad();
    // Runs after the base hook and before the load, so the battle starts with a flag that no death
    // in it has raised.
    OfferReviveNow();
    ASSERT_EQ(GetReviveNowOffer(), 1);
  }
};

TEST_F(ReviveOfferBeforeBattleTest, IsGoneWhenTheBattleBegins) {
  // Nothing in the fixture's SetUp clears the flag, so it was the start of the battle that did.
  EXPECT_EQ(GetReviveNowOffer(), 0);
  EXPECT_FALSE(m_pRevive->isVisible());
}

// Pick weapon.

TEST_F(ReviveAndPickWeaponOnDepotTest, WithNoDropInReachThePanelAndThePickKeyAreOff) {
  ASSERT_FALSE(IsWeaponPickable());
  // Repeated over three frames to show that the state is steady and not just that of the first
  // drawing. The battle moves first, then the widget draws what it finds.
  for (int i = 0; i < 3; ++i) {
    Frames(1);
    DirectorFrame();
    EXPECT_FALSE(m_pPick->IsIdle());
    EXPECT_EQ(GameUI_PickWeaponInfo::GetNearDropItemId(), -1);
    EXPECT_FALSE(m_pPick->GetBackground()->isVisible());
    EXPECT_FALSE(m_pPick->GetPicture()->isVisible());
    EXPECT_FALSE(m_pPick->GetNameLabel()->isVisible());
    EXPECT_EQ(PickKey()->m_bEnabled, 0);
  }
  EXPECT_EQ(m_pPick->GetKeyIcon(), nullptr) << "no controller attached";
}

TEST_F(ReviveAndPickWeaponOnDepotTest, TwoWeaponsInTurnSwapPictureNameAndColour) {
  // The middle of the plate, which hangs below the element's corner.
  const float ss = GetHudSpriteScale();
  // The offsets are in the plate's own units and grow with the HUD scale. The same pixel is read
  // before and after the drop, so only a change at that place counts.
  const int x = static_cast<int>(m_pPick->getPositionX() + 72 * ss);
  const int y = static_cast<int>(m_pPick->getPositionY() - 10 * ss);
  DirectorFrame();
  const SPixel before = gl_test::PixelAt(m_director.Pixels(), kWidth, x, y);
  ASSERT_NO_FATAL_FAILURE(DropAtHisFeet(kDroppedRifle, kRifle));
  DirectorFrame();
  const SPixel after = gl_test::PixelAt(m_director.Pixels(), kWidth, x, y);
  // The three channel differences are summed: a change of 10 in each gives 30 and fails, 11 in
  // each gives 33 and passes.
  EXPECT_GT(std::abs(after.r - before.r) + std::abs(after.g - before.g) + std::abs(after.b - before.b), 30)
      << "the plate is drawn";
  EXPECT_EQ(m_pPick->GetShownId(), static_cast<int32_t>(kRifle));
  EXPECT_TRUE(m_pPick->GetBackground()->isVisible());
  EXPECT_TRUE(m_pPick->GetPicture()->isVisible());
  EXPECT_EQ(m_pPick->GetPicture()->getTexture(), Texture("FightUI_gun_rifle.png"));
  EXPECT_STREQ(m_pPick->GetNameLabel()->getString(), "Rifle AR-7");
  EXPECT_TRUE(SameColour(m_pPick->GetNameLabel()->getColor(),
                         GetItemQualityColor(GetMerchandiseQuality(Tables(), static_cast<int32_t>(kRifle)))));
  EXPECT_EQ(PickKey()->m_bEnabled, 1);
  // He takes it; the laser rifle he let go of lies in reach now.
  BattleActionDown(kActionPickOrBulletTime);
  // Both waits run battle frames only. The panel still shows the old weapon until the
  // DirectorFrame after them.
  ASSERT_GT(FramesUntil(90, [&] { return HeldGun() == kRifle; }), 0);
  ASSERT_GT(FramesUntil(90, [] { return GameUI_PickWeaponInfo::GetNearDropItemId() == 10007; }), 0)
      << "drop " << kDroppedLaserRifle;
  DirectorFrame();
  EXPECT_EQ(m_pPick->GetShownId(), static_cast<int32_t>(kLaserRifle));
  EXPECT_EQ(m_pPick->GetPicture()->getTexture(), Texture("FightUI_gun_rg5.png"));
  EXPECT_STREQ(m_pPick->GetNameLabel()->getString(), "Rifle RG5 Laser");
  EXPECT_TRUE(SameColour(m_pPick->GetNameLabel()->getColor(),
                         GetItemQualityColor(GetMerchandiseQuality(Tables(), static_cast<int32_t>(kLaserRifle)))));
}

TEST_F(ReviveAndPickWeaponOnDepotTest, CustomisationShowsTheSampleInWhiteWithThePickKeyOff) {
  ASSERT_NO_FATAL_FAILURE(DropAtHisFeet(kDroppedRifle, kRifle));
  DirectorFrame();
  ASSERT_EQ(m_pPick->GetShownId(), static_cast<int32_t>(kRifle));
  CUIManagerSystem* registry = m_hud.GetRegistry();
  // The rifle stays at his feet throughout, so the sample has to win over a weapon that is in
  // reach.
  registry->SetMode(CUIManagerSystem::kModeCustomise);
  Frames(1);
  DirectorFrame();
  EXPECT_EQ(m_pPick->GetShownId(), GameUI_PickWeaponInfo::kSampleGun);
  EXPECT_TRUE(m_pPick->GetPicture()->isVisible());
  EXPECT_EQ(m_pPick->GetPicture()->getTexture(), Texture("FightUI_gun_pistol.png"));
  EXPECT_STREQ(m_pPick->GetNameLabel()->getString(), "Pick up");
  EXPECT_TRUE(SameColour(m_pPick->GetNameLabel()->getColor(), cocos2d::ccColor3B{255, 255, 255}));
  // The key is off even though a pick would succeed, so arranging the HUD cannot take the weapon.
  EXPECT_EQ(PickKey()->m_bEnabled, 0);
  // Back in play the weapon in reach returns.
  registry->SetMode(CUIManagerSystem::kModeNormal);
  // Nothing is dropped again: the panel and the key find the same rifle by themselves once the
  // mode is back.
  Frames(1);
  DirectorFrame();
  EXPECT_EQ(m_pPick->GetShownId(), static_cast<int32_t>(kRifle));
  EXPECT_STREQ(m_pPick->GetNameLabel()->getString(), "Rifle AR-7");
  EXPECT_EQ(PickKey()->m_bEnabled, 1);
}

}  // namespace
