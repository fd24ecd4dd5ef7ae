// The kill feed, battle notices, quest list, reload and invincibility
// count-downs and coin plate over a headless director, fed by the offline
// room core's notice lists, the real fighter on the depot map (its rifle's
// reload, its revive protection) and a logged-in player record; tables and
// texts are the built demo content's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "GameSystem/player/PlayerOnDepot.h"
#include "GameSystem/player/WithDemoTables.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/chat/SChatCache.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "UI/src/hud/HudScales.h"
#include "UI/src/scene/BattleTexts.h"
#include "UI/src/widgets/CGameUI_KillInfo.h"
#include "UI/src/widgets/GameUI_GameInfo.h"
#include "UI/src/widgets/GameUI_GodTimeInfo.h"
#include "UI/src/widgets/GameUI_KillerInfo.h"
#include "UI/src/widgets/GameUI_QuestInfo.h"
#include "UI/src/widgets/GameUI_ReloadInfo.h"
#include "UI/src/widgets/GameUI_RollLabelFrameInfo.h"
#include "UI/src/widgets/GameUI_VXCoinInfo.h"
#include "ai/room/CNetRoomManager.h"
#include "ai/room/CPlayerLifeServices.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_RollFrame.h"
#include "tests/screens/support/ScreensTestBed.h"

namespace {

constexpr uint32_t kRifle = 10002;
constexpr int32_t kRifleIcon = 102;  // "FightUI_gun_rifle"
constexpr int32_t kRed = 1;
constexpr int32_t kBlue = 2;

// The director and UI kit of the screens' tests, set up inside the
// fighter's fixture.
class CWidgetBed : public screens_test::ScreensTest {
 public:
  // Set in the constructor so that the flag already holds when SetUp runs; the reload test reads
  // pixels back from the drawn frame.
  CWidgetBed() { m_readsFrames = true; }
  // The bed is a member of another fixture, not a test of its own. TestBody is pure virtual in
  // gtest, so an empty one is needed to create the object, and the using lines open the protected
  // helpers to the fixture.
  void TestBody() override {}
  using ScreensTest::SetUp;
  using ScreensTest::TearDown;
  using ScreensTest::Pixel;
  using ScreensTest::WriteSolid;
  // Steps the director by one frame. The fighter and the room do not move with it: tests advance
  // those with Frames and RoomBattleUpdate and then draw to see the result.
  void Draw() { Frame(1.0 / 60); }
  cocos2d::CCScene* Scene() const { return m_scene; }
  void SetText(const std::string& key, const std::string& text) { m_kit->texts[key] = text; }
};

SKillNotice Kill(const char* killer, int32_t killerTeam, const char* victim, int32_t victimTeam) {
  SKillNotice notice;
  // strncpy fills the rest of the copied range with zeros, so the short names used here are
  // terminated. The copy stops one byte short of the field.
  std::strncpy(notice.m_szKillerNickname, killer, sizeof notice.m_szKillerNickname - 1);
  std::strncpy(notice.m_szVictimNickname, victim, sizeof notice.m_szVictimNickname - 1);
  notice.m_nKillerTeam = killerTeam;
  notice.m_nVictimTeam = victimTeam;
  notice.m_nKillIcon = kRifleIcon;
  // Three seconds on show, so a single room update of 3.5 s is enough to make the notice due.
  notice.m_fDisplayTime = 3.0f;
  return notice;
}

// A null node counts as hidden, so tests that need the node to exist must check that separately.
// The flag read is the node's own; a hidden parent is not noticed.
bool Shown(cocos2d::CCNode* node) { return node != nullptr && node->isVisible(); }

bool SameColour(cocos2d::CCLabelTTF* label, cocos2d::ccColor3B colour) {
  const cocos2d::ccColor3B own = label->getColor();
  return own.r == colour.r && own.g == colour.g && own.b == colour.b;
}

// The cache hands back the same texture object for the same file, so a sprite's picture can be
// checked by comparing pointers.
cocos2d::CCTexture2D* Texture(const char* file) {
  return cocos2d::CCTextureCache::sharedTextureCache()->addImage(file);
}

// Joins two set-ups: the base builds the fighter on the depot map with the demo tables, and m_bed
// supplies the director and UI kit. The widgets find the room through g_GameNeighbours and the
// fighter as the local player.
class BattleFeedWidgetsTest : public WithDemoTables<PlayerOnDepot> {
 protected:
  void SetUp() override {
    WithDemoTables::SetUp();
    Quietly([] { s_pTables->LoadLanguageTables(ZORVO_CONTENT_DIR "/", 0); });
    // The options are global. They start from defaults here and are reset again in TearDown,
    // because a quest list test switches the language.
    g_GameOption = SGameOption();
    m_bed.SetUp();
    const unsigned char grey[3] = {120, 120, 120};
    // Every picture starts out the same grey, which is enough where tests compare textures. The
    // reload test overwrites its fill picture with amber before creating its widget.
    for (const char* picture :
         {"FightUI_gun_rifle.png", "silhouette_S_M95.png", "silhouette_UBLV.png", "silhouette_M9.png",
          "FightUI_icon_head_shot.png", CGameUI_KillInfo::kNoPicture, "GameUI_frame_reload_0.png",
          "GameUI_frame_reload_1.png", "FightUI_icon_money_bg.png", "GameUI_icon_coin.png"})
      m_bed.WriteSolid(picture, grey);
    g_GameNeighbours.room = &m_room;
    // The nickname holds a "%s" so that the kill feed test can show that a name is printed as it
    // stands and not used as a format.
    std::strcpy(m_battle.m_Record.m_szNickname, "Lin%s");
    SPlayerInit init = PersonAt(7.0f, 3.0f);
    GiveGuns(&init, {UsableGun(kRifle)}, 0, 0);
    ASSERT_EQ(Build(init), 0) << m_log;
    // The fighter runs for twenty frames before its current weapon is required, since the reload
    // test works on that rifle.
    Frames(20);
    ASSERT_NE(m_player->GetCurrentWeapon(), nullptr);
  }
  void TearDown() override {
    // The bed is torn down before the fighter and its tables, the reverse of SetUp, so the widgets
    // do not outlast the data they read.
    m_bed.TearDown();
    g_GameOption = SGameOption();
    WithDemoTables::TearDown();
  }
  // Creates a widget and hands it to the bed's scene, which then holds it. The result is null when
  // create fails, so callers assert on it before use.
  template <class TWidget>
  TWidget* Add() {
    TWidget* widget = TWidget::create();
    if (widget != nullptr) m_bed.Scene()->addChild(widget, 5);
    return widget;
  }
  // My record, logged in.
  SWebSavePlayerData* LogIn() {
    m_store.Init();
    // The id is 2^32 + 5, too large for 32 bits. The record has to be added as my own before
    // GetMyOnlinePlayerDataPtr can return it.
    m_store.AddPlayerData(4294967301LL, true);
    return m_store.GetMyOnlinePlayerDataPtr();
  }

  CWidgetBed m_bed;
  CNetRoomManager m_room;
  CWebSaveSystem m_store;
};

// Row 0 is the lowest and holds the newest kill; older ones move to row 1 and up. The same player
// is killer in one notice and victim in the next, so a mixed-up name or team colour would show.
TEST_F(BattleFeedWidgetsTest, KillsFillTheLowestRowFirstAndMoveUpAsNewerOnesCome) {
  GameUI_KillerInfo* feed = Add<GameUI_KillerInfo>();
  ASSERT_NE(feed, nullptr);
  m_bed.Draw();
  for (int row = 0; row < GameUI_KillerInfo::kRows; ++row) {
    EXPECT_FALSE(Shown(feed->GetRow(row)->GetKillerLabel())) << "an empty list hides row " << row;
    EXPECT_FALSE(Shown(feed->GetRow(row)->GetPictureA()));
  }
  m_room.AddKillNotice(Kill("Ada", kRed, "Bo", kBlue));
  m_bed.Draw();
  EXPECT_STREQ(feed->GetRow(0)->GetKillerLabel()->getString(), "Ada");
  EXPECT_STREQ(feed->GetRow(0)->GetVictimLabel()->getString(), "Bo");
  EXPECT_TRUE(SameColour(feed->GetRow(0)->GetKillerLabel(), {80, 0, 0}));
  EXPECT_TRUE(SameColour(feed->GetRow(0)->GetVictimLabel(), {0, 55, 80}));
  EXPECT_FALSE(Shown(feed->GetRow(1)->GetKillerLabel()));
  EXPECT_FALSE(Shown(feed->GetRow(2)->GetKillerLabel()));

  m_room.AddKillNotice(Kill("Cy", kBlue, "Ada", kRed));
  m_bed.Draw();
  EXPECT_STREQ(feed->GetRow(0)->GetKillerLabel()->getString(), "Cy");
  EXPECT_STREQ(feed->GetRow(1)->GetKillerLabel()->getString(), "Ada");
  EXPECT_FALSE(Shown(feed->GetRow(2)->GetKillerLabel()));
  EXPECT_GT(feed->GetRow(1)->getPositionY(), feed->GetRow(0)->getPositionY());

  // The notices age out in the room, one a frame; the feed follows in the
  // same frame.
  m_room.RoomBattleUpdate(3.5f, 3.5f);
  m_bed.Draw();
  // Both notices have outlived their 3 s after the first update, but one leaves per update, the
  // newest first: "Cy" goes, and "Ada" drops back to row 0 until the second update.
  EXPECT_STREQ(feed->GetRow(0)->GetKillerLabel()->getString(), "Ada");
  EXPECT_FALSE(Shown(feed->GetRow(1)->GetKillerLabel()));
  m_room.RoomBattleUpdate(3.5f, 3.5f);
  m_bed.Draw();
  EXPECT_FALSE(Shown(feed->GetRow(0)->GetKillerLabel()));
  EXPECT_FALSE(Shown(feed->GetRow(1)->GetKillerLabel()));
}

TEST_F(BattleFeedWidgetsTest, AFightersKillReachesTheFeedThroughTheLifeServicesWithItsNames) {
  GameUI_KillerInfo* feed = Add<GameUI_KillerInfo>();
  ASSERT_NE(feed, nullptr);
  CPlayerLifeServices life(&m_room);
  SPlayerKillReport report;
  // The fighter is both killer and victim, so one nickname must turn up on both sides of the row,
  // looked up from the object id.
  report.m_nKillerId = report.m_nVictimId = m_player->GetObjectId();
  report.m_bHeadShot = 1;
  report.m_nKillIcon = kRifleIcon;
  ASSERT_TRUE(life.AddKillNotice(report));
  m_bed.Draw();
  EXPECT_STREQ(feed->GetRow(0)->GetKillerLabel()->getString(), "Lin%s");
  EXPECT_STREQ(feed->GetRow(0)->GetVictimLabel()->getString(), "Lin%s");
  EXPECT_TRUE(Shown(feed->GetRow(0)->GetHeadShotIcon()));
  // The console's kill message takes the same way.
  g_PlayerNeighbours.life = &life;
  // This message reaches the feed through g_PlayerNeighbours.life, which is set just around the
  // call because it points at a local object. The new row shows the special label and pushes the
  // first kill up to row 1.
  m_room.AddKillMessage(m_player.get(), m_player.get(), 1);
  g_PlayerNeighbours.life = nullptr;
  m_bed.Draw();
  EXPECT_TRUE(Shown(feed->GetRow(0)->GetSpecialLabel()));
  EXPECT_STREQ(feed->GetRow(1)->GetKillerLabel()->getString(), "Lin%s");
  // "f_KillInfo_ShowTime" later they are gone, one a frame.
  for (int frame = 0; frame < 2; ++frame) m_room.RoomBattleUpdate(g_GameSettings.f_KillInfo_ShowTime + 0.01f, 0.0f);
  m_bed.Draw();
  EXPECT_FALSE(Shown(feed->GetRow(0)->GetKillerLabel()));
}

TEST_F(BattleFeedWidgetsTest, TheKindOfKillPicksItsPictureOrTheSpecialText) {
  struct SCase {
    const char* name;
    int32_t kind, icon, melee, headShot;
    const char* texture;  // null: no picture shown
    bool pictureB, headShotIcon, special;
  };
  // A melee kill overrides the icon given, and an icon without a row (9999) or a negative one
  // falls back to kNoPicture. A head shot moves the picture from A to B. The special kind beats
  // the head shot and shows text in place of pictures.
  const SCase cases[] = {
      {"ordinary", 0, kRifleIcon, 0, 0, "FightUI_gun_rifle.png", false, false, false},
      {"head shot", 0, kRifleIcon, 0, 1, "FightUI_gun_rifle.png", true, true, false},
      {"melee", 0, kRifleIcon, 1, 0, "silhouette_M9.png", false, false, false},
      {"no icon row", 0, 9999, 0, 0, CGameUI_KillInfo::kNoPicture, false, false, false},
      {"no icon", 0, -1, 0, 0, CGameUI_KillInfo::kNoPicture, false, false, false},
      {"special", 1, kRifleIcon, 0, 1, nullptr, false, false, true},
  };
  GameUI_KillerInfo* feed = Add<GameUI_KillerInfo>();
  ASSERT_NE(feed, nullptr);
  CGameUI_KillInfo* row = feed->GetRow(0);
  const float w = GetHudSpriteScale();
  EXPECT_FLOAT_EQ(row->GetPictureA()->getPositionX(), row->getContentSize().width * 0.5f - 52 * w);
  EXPECT_FLOAT_EQ(row->GetHeadShotIcon()->getPositionX(), row->getContentSize().width * 0.5f);
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the room makes the next notice the sole entry, so every case lands in row 0 and
    // nothing carries over from the case before.
    m_room.ResetRoom();
    SKillNotice notice = Kill("Ada", kRed, "Bo", kBlue);
    notice.m_nKind = c.kind;
    notice.m_nKillIcon = c.icon;
    notice.m_bMelee = c.melee;
    notice.m_bHeadShot = c.headShot;
    m_room.AddKillNotice(notice);
    m_bed.Draw();
    EXPECT_TRUE(Shown(row->GetKillerLabel()));
    EXPECT_TRUE(Shown(row->GetVictimLabel()));
    EXPECT_EQ(Shown(row->GetSpecialLabel()), c.special);
    EXPECT_EQ(Shown(row->GetHeadShotIcon()), c.headShotIcon);
    EXPECT_EQ(Shown(row->GetPictureB()), c.pictureB);
    // Pictures A and B exclude each other: B goes with the head shot icon, A with the other
    // pictured kills, and the special kind hides both.
    EXPECT_EQ(Shown(row->GetPictureA()), c.texture != nullptr && !c.pictureB);
    if (c.texture != nullptr) {
      cocos2d::CCSprite* picture = c.pictureB ? row->GetPictureB() : row->GetPictureA();
      EXPECT_EQ(picture->getTexture(), Texture(c.texture));
    }
  }
  // Read after the loop because the special case comes last and leaves its text in the label.
  EXPECT_STREQ(row->GetSpecialLabel()->getString(), "assist") << "string 39003";
}

TEST_F(BattleFeedWidgetsTest, NamesAndNoticesFromOtherPlayersShowAsTheyCame) {
  GameUI_KillerInfo* feed = Add<GameUI_KillerInfo>();
  GameUI_GameInfo* notices = Add<GameUI_GameInfo>();
  ASSERT_NE(feed, nullptr);
  ASSERT_NE(notices, nullptr);
  m_room.AddKillNotice(Kill("%s%n%d", kRed, "100%", kBlue));
  // The notice's text contains "%s%n" and a bare percent sign. It must reach both the label and
  // its shadow unchanged, in row 3, where the newest notice stands.
  m_room.AddBattleNotice(39009, "%s%n took 50% of the flag");
  m_bed.Draw();
  EXPECT_STREQ(feed->GetRow(0)->GetKillerLabel()->getString(), "%s%n%d");
  EXPECT_STREQ(feed->GetRow(0)->GetVictimLabel()->getString(), "100%");
  EXPECT_STREQ(notices->GetText(3)->getString(), "%s%n took 50% of the flag");
  EXPECT_STREQ(notices->GetShadow(3)->getString(), "%s%n took 50% of the flag");
}

TEST_F(BattleFeedWidgetsTest, NoticesStackUpwardsFromTheLowestRowOverBlackShadows) {
  GameUI_GameInfo* notices = Add<GameUI_GameInfo>();
  ASSERT_NE(notices, nullptr);
  m_bed.Draw();
  for (int row = 0; row < GameUI_GameInfo::kRows; ++row) EXPECT_STREQ(notices->GetText(row)->getString(), "");
  m_room.AddGeneralMessage("older");
  m_room.AddBattleNotice(2, "newer");
  m_bed.Draw();
  // Rows count from the top here, unlike the kill feed: the newest text is in the last row and
  // unused rows above it are empty.
  const char* expected[GameUI_GameInfo::kRows] = {"", "", "older", "newer"};
  for (int row = 0; row < GameUI_GameInfo::kRows; ++row) {
    EXPECT_STREQ(notices->GetText(row)->getString(), expected[row]) << "row " << row;
    EXPECT_STREQ(notices->GetShadow(row)->getString(), expected[row]) << "row " << row;
  }
  EXPECT_GT(notices->GetText(2)->getPositionY(), notices->GetText(3)->getPositionY());
  EXPECT_TRUE(SameColour(notices->GetShadow(3), {0, 0, 0}));
  EXPECT_GT(notices->GetShadow(3)->getPositionX(), notices->GetText(3)->getPositionX());
  // The room keeps four; they leave after "f_GameInfoString_ShowTime".
  for (const char* text : {"c", "d", "e"}) m_room.AddBattleNotice(3, text);
  m_bed.Draw();
  // Five notices have been added and four are kept, so "older" has dropped out and the rows read
  // newer, c, d, e from top to bottom.
  EXPECT_STREQ(notices->GetText(0)->getString(), "newer");
  EXPECT_STREQ(notices->GetText(3)->getString(), "e");
  // One leaves a frame, the newest first.
  m_room.RoomBattleUpdate(g_GameSettings.f_GameInfoString_ShowTime + 0.1f, 0.0f);
  m_bed.Draw();
  EXPECT_STREQ(notices->GetText(3)->getString(), "d");
  // The first update removed "e"; three more take "d", "c" and "newer", which empties the list.
  for (int frame = 0; frame < 3; ++frame) {
    m_room.RoomBattleUpdate(g_GameSettings.f_GameInfoString_ShowTime + 0.1f, 0.0f);
  }
  m_bed.Draw();
  EXPECT_STREQ(notices->GetText(3)->getString(), "");
}

class QuestListTest : public BattleFeedWidgetsTest {
 protected:
  // An unfinished quest of the goal type named by string 30001 + n % 7.
  static SWebSaveQuestInfo Quest(int32_t id, int32_t goalType, int32_t stored, int32_t target) {
    SWebSaveQuestInfo quest;
    quest.m_nQuestId = id;
    quest.m_Desc.m_nNameTextId = 30001 + id % 7;
    quest.m_Desc.m_Target.m_eType = goalType;
    quest.m_Desc.m_Target.m_nTarget = target;
    quest.m_Stored.Set(stored);
    return quest;
  }
};

TEST_F(QuestListTest, TheEightLowestUnfinishedQuestsOfListedTypesAreListed) {
  SWebSaveQuestList quests;
  for (int32_t id = 4001; id <= 4010; ++id) quests.m_Main[id] = Quest(id, 103, 1, 5);
  // Its id is the lowest, so it would head the list if its type were allowed. The stored 0 makes
  // its line end in (0/5), which no other quest here has.
  quests.m_Main[4000] = Quest(4000, 200, 0, 5);  // type 200 is never listed
  const std::string text = GameUI_QuestInfo::ListQuests(quests);
  EXPECT_EQ(text.find(GetBattleUIText(30001 + 4000 % 7) + " (0/5)"), std::string::npos);
  std::string expected;
  // Ids 4001 to 4008 make up the eight lines, in rising order; 4009 and 4010 are over the limit.
  // For 4001 the name is text 30005, as 4001 % 7 is 4.
  for (int32_t id = 4001; id <= 4008; ++id) expected += GetBattleUIText(30001 + id % 7) + " (1/5)\r\n";
  EXPECT_EQ(text, expected);
  // A finished quest leaves room for the ninth.
  quests.m_Main[4003].m_Stored.Set(5);
  const std::string after = GameUI_QuestInfo::ListQuests(quests);
  EXPECT_NE(after.find(GetBattleUIText(30001 + 4009 % 7) + " (1/5)\r\n"), std::string::npos);
  EXPECT_EQ(after.find("(5/5)"), std::string::npos);
  // A daily quest of a main quest's id takes its place.
  quests.m_Daily[4001] = Quest(4001, 301, 2, 9);
  // rfind from position 0 asks whether the text starts with this line: the daily quest's 2/9
  // stands where the main quest's 1/5 was, and 4001 is still first.
  EXPECT_EQ(GameUI_QuestInfo::ListQuests(quests).rfind(GetBattleUIText(30001 + 4001 % 7) + " (2/9)\r\n", 0), 0u);
}

TEST_F(QuestListTest, ALongListIsCutAtTheLimitOnACharacterBoundary) {
  g_GameOption.SetLanguage(3);
  ASSERT_STREQ(ActiveGameSystem()->GetLanguageCode(), "ja_JP");
  SWebSaveQuestList quests;
  for (int32_t id = 4001; id <= 4008; ++id) quests.m_Main[id] = Quest(id, 502, 0, 3);
  // The larger limit yields the uncut list, against which the shorter ones are compared.
  const std::string whole = GameUI_QuestInfo::ListQuests(quests, 4096);
  ASSERT_NE(whole.find("ライフル"), std::string::npos);
  // Every limit inside the text gives a prefix that ends on a whole character.
  for (size_t limit = 1; limit < whole.size(); limit += 7) {
    const std::string cut = GameUI_QuestInfo::ListQuests(quests, limit);
    ASSERT_LE(cut.size(), limit);
    EXPECT_EQ(whole.compare(0, cut.size(), cut), 0);
    // Kana take three bytes in UTF-8, so backing off to a boundary costs at most two. In a run of
    // them, a limit of 8 gives a cut of 6.
    EXPECT_GE(cut.size() + 3, limit) << "at most one character dropped";
    // Looks at the first byte left out. UTF-8 continuation bytes have the form 10xxxxxx, so a
    // match with 0x80 under the mask 0xC0 would mean the cut split a character. The index is valid
    // because the limit is below the full size.
    EXPECT_NE(static_cast<unsigned char>(whole[cut.size()]) & 0xC0, 0x80) << "cut inside a character at " << limit;
  }
  EXPECT_LE(GameUI_QuestInfo::ListQuests(quests).size(), GameUI_QuestInfo::kMaxTextBytes);
}

TEST_F(QuestListTest, TheWidgetFollowsMyRecordAndKeepsItsTextWithoutOne) {
  GameUI_QuestInfo* widget = Add<GameUI_QuestInfo>();
  ASSERT_NE(widget, nullptr);
  m_bed.Draw();
  EXPECT_STREQ(widget->GetLabel()->getString(), "") << "no record";
  SWebSavePlayerData* mine = LogIn();
  ASSERT_NE(mine, nullptr);
  mine->m_Quests.m_Main[4001] = Quest(4001, 104, 2, 4);
  m_bed.Draw();
  EXPECT_EQ(std::string(widget->GetLabel()->getString()), GetBattleUIText(30001 + 4001 % 7) + " (2/4)\r\n");
  // Logging out takes the record away, and the widget then leaves its label alone instead of
  // clearing it.
  m_store.LogOut();
  m_bed.Draw();
  EXPECT_NE(std::string(widget->GetLabel()->getString()), "") << "kept without a record";
}

TEST_F(BattleFeedWidgetsTest, AReloadCountsDownWhileItsFillGrowsAndAllHidesAtTheEnd) {
  const unsigned char amber[3] = {250, 200, 0};
  // Written before the widget is created, so that the fill loads as amber and can be told from the
  // grey frame when pixels are read back.
  m_bed.WriteSolid("GameUI_frame_reload_1.png", amber);
  GameUI_ReloadInfo* reload = Add<GameUI_ReloadInfo>();
  ASSERT_NE(reload, nullptr);
  m_bed.Draw();
  EXPECT_FALSE(Shown(reload->GetTimeLabel()));
  EXPECT_FALSE(Shown(reload->GetFramePicture()));
  EXPECT_EQ(reload->GetReloadProgress(), 0.0f);

  CBaseWeapon* rifle = m_player->GetCurrentWeapon();
  // The clip is lowered before the reload is requested. Reload has to return 0 here, or there
  // would be no running time for the widget to show.
  rifle->SetClip(3);
  ASSERT_EQ(rifle->Reload(1, 2.5f), 0);
  ASSERT_FLOAT_EQ(rifle->GetRemainingReloadTime(), 2.5f);
  m_bed.Draw();
  EXPECT_STREQ(reload->GetTimeLabel()->getString(), "2.50");
  EXPECT_TRUE(Shown(reload->GetTimeLabel()));
  EXPECT_TRUE(Shown(reload->GetFramePicture()));
  ASSERT_NE(reload->GetFillPicture(), nullptr);
  // The fill grows by widening the part of the texture that is drawn, not by scaling, so at the
  // start that part has no width.
  EXPECT_EQ(reload->GetFillPicture()->getTextureRect().size.width, 0.0f) << "an empty fill";

  // Half the time later the fill covers half the picture.
  const int half = static_cast<int>(std::lround(1.25f / kFrame));
  Frames(half);
  m_bed.Draw();
  const float full = reload->GetFillPicture()->getTexture()->getContentSize().width;
  // The tolerance is two fighter frames expressed as a share of the 2.5 s reload; the label below
  // is compared in seconds and so allows two frames directly.
  EXPECT_NEAR(reload->GetFillPicture()->getTextureRect().size.width / full, 0.5f, 2 * kFrame / 2.5f);
  EXPECT_NEAR(reload->GetReloadProgress(), 0.5f, 2 * kFrame / 2.5f);
  EXPECT_NEAR(std::stof(reload->GetTimeLabel()->getString()), 1.25f, 2 * kFrame);
  // On screen: the left half of the box is filled, the right half not.
  const cocos2d::CCSize window = GetLandscapeWinSize();
  const float s = GetUIScale();
  const int y = static_cast<int>(window.height * 0.5f - 60 * s - 30 * s);
  // The samples lie 30 scaled units to either side of the window's middle, where a half-full box
  // has its edge. Amber is 250, 200, 0, so the limits accept it and refuse the grey of 120.
  const SPixel left = m_bed.Pixel(static_cast<int>(window.width * 0.5f - 30 * s), y);
  const SPixel right = m_bed.Pixel(static_cast<int>(window.width * 0.5f + 30 * s), y);
  EXPECT_TRUE(left.r > 200 && left.g > 150 && left.b < 60) << int(left.r) << "," << int(left.g) << "," << int(left.b);
  EXPECT_FALSE(right.r > 200 && right.g > 150 && right.b < 60);

  // The remaining time turns negative once the reload is over; 200 frames is the most the test
  // waits for that.
  FramesUntil(200, [&] { return rifle->GetRemainingReloadTime() < 0.0f; });
  m_bed.Draw();
  EXPECT_FALSE(Shown(reload->GetTimeLabel()));
  EXPECT_FALSE(Shown(reload->GetFramePicture()));
  EXPECT_FALSE(Shown(reload->GetFillPicture()));
  EXPECT_EQ(reload->GetReloadProgress(), 0.0f);
}

TEST_F(BattleFeedWidgetsTest, InvincibilityShowsTheWholeSecondsLeftCountedUpThroughTheLanguageFormat) {
  char format[CUITexts::kBufferSize] = {};
  // The wording is read from the demo tables and handed to the bed's kit, which serves the widgets
  // its own texts. The assert pins the format the expected strings rely on.
  CUITexts(s_pTables, "en_US").GetUITextByKey(format, sizeof format, "GAME_UI_FIGHT_INVINCIBLE_HINT_FMT");
  ASSERT_STREQ(format, "Invincible for %s s");
  m_bed.SetText("GAME_UI_FIGHT_INVINCIBLE_HINT_FMT", format);
  GameUI_GodTimeInfo* god = Add<GameUI_GodTimeInfo>();
  ASSERT_NE(god, nullptr);
  struct SCase {
    float seconds;
    const char* text;  // null: hidden
  };
  // The number is the whole part plus one: 2.3 gives 3, 0.2 gives 1 and exactly 1.0 gives 2, where
  // rounding up would give 1. Zero and below hide the label, and the last case shows it again for
  // the colour check.
  const SCase cases[] = {{2.3f, "Invincible for 3 s"}, {0.2f, "Invincible for 1 s"}, {0.0f, nullptr},
                         {-1.0f, nullptr},              {1.0f, "Invincible for 2 s"}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.seconds);
    // Drawing does not step the fighter, so the protection is still exactly the value set when the
    // widget reads it.
    m_player->SetReviveProtection(c.seconds);
    m_bed.Draw();
    EXPECT_EQ(Shown(god->GetTimeLabel()), c.text != nullptr);
    if (c.text != nullptr) {
      EXPECT_STREQ(god->GetTimeLabel()->getString(), c.text);
    }
  }
  EXPECT_TRUE(SameColour(god->GetTimeLabel(), {0, 200, 0}));
  // Without a local player the label hides.
  m_player->SetReviveProtection(2.0f);
  // Two seconds of protection are left, so the missing local player is what hides the label. The
  // pointer is put back for the tear-down.
  CActorPlayer::SetLocalPlayer(nullptr);
  m_bed.Draw();
  EXPECT_FALSE(Shown(god->GetTimeLabel()));
  CActorPlayer::SetLocalPlayer(m_player.get());
}

// The format comes from a language table, so it is used when it takes exactly one "%s". Another
// conversion, an extra one or a second "%s" gives the bare number.
TEST(GodTimeFormatTest, AFormatThatDoesNotTakeOneTextShowsTheNumberAlone) {
  EXPECT_EQ(GameUI_GodTimeInfo::FormatSeconds("%s s", 2.3f), "3 s");
  EXPECT_EQ(GameUI_GodTimeInfo::FormatSeconds("%n%s", 2.3f), "3");
  EXPECT_EQ(GameUI_GodTimeInfo::FormatSeconds("%d", 2.3f), "3");
  EXPECT_EQ(GameUI_GodTimeInfo::FormatSeconds("%s %s", 0.2f), "1");
  // 3.0e38 does not fit an integer, so the time is held at 1000000000 before the usual one is
  // added.
  EXPECT_EQ(GameUI_GodTimeInfo::FormatSeconds("%s", 3.0e38f), "1000000001") << "a damaged timer stays in range";
}

TEST_F(BattleFeedWidgetsTest, TheCoinLabelShowsTheBattleCoinsOfMyRecordAndZeroWithoutOne) {
  GameUI_VXCoinInfo* coins = Add<GameUI_VXCoinInfo>();
  ASSERT_NE(coins, nullptr);
  // The label is created with this ten-digit text and keeps it until the first frame writes the
  // real amount.
  EXPECT_STREQ(coins->GetValueLabel()->getString(), "1234567890");
  m_bed.Draw();
  EXPECT_STREQ(coins->GetValueLabel()->getString(), "0") << "no record";
  SWebSavePlayerData* mine = LogIn();
  ASSERT_NE(mine, nullptr);
  m_bed.Draw();
  EXPECT_STREQ(coins->GetValueLabel()->getString(), "0") << "before the first coin";
  // The label follows the role's pending coins, which read as 0 until something is set.
  mine->m_Role.m_PendingCoins.Set(42);
  m_bed.Draw();
  EXPECT_STREQ(coins->GetValueLabel()->getString(), "42");
  // The value's box ends 2 zs left of the coin icon.
  const float zs = GetHudSizeScale();
  const float boxRight = coins->GetValueLabel()->getPositionX() + coins->GetValueLabel()->getDimensions().width;
  // The coin icon's left edge lies 22 sprite units from the widget's right side, and the box must
  // end 2 zs before it. The label's position is taken as its left edge, so its width is added.
  EXPECT_NEAR(boxRight, coins->getContentSize().width - 22 * GetHudSpriteScale() - 2 * zs, 0.01f);
}

TEST_F(BattleFeedWidgetsTest, TheRollingLineRunsTheChatCachesNoticesNearTheTop) {
  // The chat cache is shared by the whole program, so it is emptied before and after the test to
  // keep notices from crossing between tests.
  GetChatCache().Reset();
  GameUI_RollLabelFrameInfo* rolling = Add<GameUI_RollLabelFrameInfo>();
  ASSERT_NE(rolling, nullptr);
  ASSERT_NE(rolling->GetFrame(), nullptr);
  const cocos2d::CCSize window = GetLandscapeWinSize();
  EXPECT_FLOAT_EQ(rolling->GetFrame()->getPositionX(), window.width * 0.5f);
  EXPECT_FLOAT_EQ(rolling->GetFrame()->getPositionY(), window.height - 65 * GetUIScale());
  SChatMessage notice;
  notice.m_sBody = "server restarts soon";
  GetChatCache().ApplyNewList({notice}, {});
  // The widget steps the frame itself: its poll takes the cache's line.
  for (int i = 0; i < 300 && rolling->GetFrame()->GetCurrentLabel() == nullptr; ++i) m_bed.Draw();
  // The loop gives the widget up to 300 draws, 5 s at 60 frames a second, to fetch its line; this
  // assert tells success from running out of tries.
  ASSERT_NE(rolling->GetFrame()->GetCurrentLabel(), nullptr);
  EXPECT_STREQ(rolling->GetFrame()->GetCurrentLabel()->getString(), "server restarts soon");
  EXPECT_TRUE(rolling->GetFrame()->GetBackground()->isVisible());
  GetChatCache().Reset();
}

}  // namespace
