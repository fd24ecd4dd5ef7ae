// The player and UAV cards over a headless director with the screens' test
// kit: their layouts, selection, the VIP marks' absence for players not in
// a battle, portraits from the loopback HTTP fixture server and other
// players' texts shown as they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "GameSystem/src/player/IPlayerBattle.h"
#include "UI/src/widgets/CGameUI_PlayerInfo.h"
#include "UI/src/widgets/CGameUI_UAVInfo.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/CCSpriteUrl.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "tests/screens/support/ScreensTestBed.h"
#include "tests/support/CHttpFixtureServer.h"

using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::ccColor3B;

namespace {

const ccColor3B kWhiteText = {255, 255, 255};
const ccColor3B kYellow = {255, 255, 0};

// Compares channel by channel for the EXPECT_TRUE checks below.
bool Same(const ccColor3B& a, const ccColor3B& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// SetUp writes small single-coloured pictures under the names the cards ask for, so a pixel read
// back tells which picture is drawn. Portraits go through a real downloader to a server inside the
// test process, and the tests drive frames until the answer has arrived.
class InfoCardsTest : public screens_test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    ASSERT_TRUE(m_server.IsListening());
    // The downloader is set for the whole sprite class, not for one sprite, and is a member of
    // this fixture. TearDown therefore has to clear it before the member goes.
    cocos2d::CCSpriteUrl::SetDownloader(&m_downloader);
    // The default portrait is blue and the served one red, which is how the portrait test tells
    // them apart.
    const unsigned char blue[3] = {0, 0, 200};
    const unsigned char grey[3] = {90, 90, 90};
    for (const char* name : {"GameUI_icon_portrait_default.png", "GameUI_icon_rank_1.png", "GameUI_icon_rank_3.png",
                             "GameUI_components_userBtn_0.png", "GameUI_components_userBtn_1.png",
                             "GameUI_icon_portrait_UCAV_g.png", "GameUI_icon_portrait_UBLV_r.png"}) {
      // Wrapped in a std::string because comparing two character pointers would compare addresses,
      // not texts.
      WriteSolid(name, name == std::string("GameUI_icon_portrait_default.png") ? blue : grey);
    }
    picture_fixture::WritePicture(m_folder / "GameUI_icon_portrait_vip_green.png", "size 6 18\nfill 0 200 0 255\n");
    picture_fixture::WritePicture(m_folder / "GameUI_icon_portrait_vip_red.png", "size 6 18\nfill 200 0 0 255\n");
    // The served picture is written to disk first and read back as bytes, since the server answers
    // with a body; binary mode keeps the bytes unchanged.
    const std::string file = m_folder / "served.png";
    picture_fixture::WritePicture(file, "size 40 40\nfill 220 0 0 255\n");
    std::ifstream in(file, std::ios::binary);
    CHttpFixtureServer::SAnswer answer;
    answer.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    answer.delayMs = 300;  // so that the default portrait is still up at the first frame
    m_server.Answer("/face.png", answer);
  }
  void TearDown() override {
    // The downloader stops while the server its requests go to is still up, then the sprites lose
    // their pointer to it, and the server goes last.
    m_downloader.Shutdown();
    cocos2d::CCSpriteUrl::SetDownloader(nullptr);
    m_server.Stop();
    ScreensTest::TearDown();
  }
  // A card of level 3 whose optional arguments leave out the given place, the address and the
  // button. The width is taken as it is, so callers scale it themselves, while the height is
  // scaled here. The 7 is the value the button hands back as its user data.
  static CGameUI_PlayerInfo* Card(float width, int layout, float portraitX = -1.0f, const char* url = nullptr,
                                  bool button = false) {
    return CGameUI_PlayerInfo::create(CCSize(width, 40 * GetUIScale()), nullptr, nullptr, url, "Ann", "Scout", 3,
                                      kWhiteText, button, portraitX, 7, kYellow, false, layout);
  }
  // Downloads take real time while Frame only advances the scene, hence the sleep in each round.
  // The limit of 2000 rounds of at least 5 ms gives up after some ten seconds. One more frame at
  // the end draws the picture that has come in.
  void Settle(cocos2d::CCSpriteUrl* sprite) {
    for (int i = 0; i < 2000 && sprite->IsDownloading(); ++i) {
      Frame(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Frame(1.0 / 60);
  }

  CHttpFixtureServer m_server;
  // Declared after the server and so destroyed before it.
  platform::CUrlDownloader m_downloader{2};
};

TEST_F(InfoCardsTest, PortraitPlaceAndWhatEachLayoutShows) {
  const float U = GetUIScale();
  struct SCase {
    float width;
    int layout;
    // A negative value means no place is given, and the card chooses one by its layout; 9 is taken
    // as it stands, without the UI scale.
    float given;
    float portraitX;
    bool texts;
  };
  // In the first case 12 on either side of a width of 60 leaves 36 for the portrait: (60 - 36) / 2
  // = 12.
  const SCase cases[] = {
      {60 * U, 1, -1.0f, 12 * U, false},  // portrait only, centred
      {174 * U, 0, -1.0f, 2 * U, true},   // default place
      {174 * U, 0, 9.0f, 9.0f, true},     // the given place
  };
  for (const SCase& c : cases) {
    CGameUI_PlayerInfo* card = Card(c.width, c.layout, c.given);
    ASSERT_NE(card->GetPortrait(), nullptr);
    EXPECT_FLOAT_EQ(card->GetPortrait()->getPosition().x, c.portraitX) << c.width;
    ASSERT_NE(card->GetRankIcon(), nullptr);
    EXPECT_EQ(card->GetRankIcon()->isVisible(), c.texts);
    EXPECT_EQ(card->GetLevelLabel()->isVisible(), c.texts);
    EXPECT_EQ(card->GetNameLabel()->isVisible(), c.texts);
    EXPECT_EQ(card->GetTitleLabel()->isVisible(), c.texts);
    // Checked for the portrait-only card too: its texts are made and filled, merely hidden.
    EXPECT_STREQ(card->GetLevelLabel()->getString(), "3");
    EXPECT_STREQ(card->GetNameLabel()->getString(), "Ann");
    EXPECT_FALSE(card->GetFriendlyVipMark()->isVisible());
    EXPECT_FALSE(card->GetHostileVipMark()->isVisible());
    // No player has been set yet; the id changes only with SetFromRoomPlayer.
    EXPECT_EQ(card->GetUserId(), -1);
  }
}

TEST_F(InfoCardsTest, SelectingWithoutAControllerPulsesAndRecoloursWithoutAKeyIcon) {
  CGameUI_PlayerInfo* card = Card(174 * GetUIScale(), 0);
  m_scene->addChild(card, 3);
  EXPECT_EQ(card->GetKeyIcon(), nullptr);
  card->SetSelected(true);
  EXPECT_TRUE(card->IsSelected());
  // The pulse is an action on the card itself, so the number of running actions shows whether it
  // is on.
  EXPECT_GT(card->numberOfRunningActions(), 0u);
  EXPECT_TRUE(Same(card->GetNameLabel()->getColor(), kYellow));
  EXPECT_TRUE(Same(card->GetTitleLabel()->getColor(), kYellow));
  // Lets the pulse run for a while, so that deselecting has to stop an action in progress.
  Run(0.3);
  card->SetSelected(false);
  EXPECT_EQ(card->numberOfRunningActions(), 0u);
  EXPECT_TRUE(Same(card->GetNameLabel()->getColor(), kWhiteText));
}

TEST_F(InfoCardsTest, TheButtonHoldsItsCardOnlyWhileTheCardIsShown) {
  CGameUI_PlayerInfo* card = Card(174 * GetUIScale(), 0, -1.0f, nullptr, true);
  // Keeps the card readable after it leaves the scene, and makes the count at the end exact.
  card->retain();
  ASSERT_NE(card->GetButton(), nullptr);
  EXPECT_EQ(card->GetButton()->getUserData(), reinterpret_cast<void*>(7));
  m_scene->addChild(card, 3);
  // The button takes hold of its card only once the card is on the scene. The card owns the
  // button, so a hold that lasted any longer would be a circle in which neither is ever freed.
  Frame(1.0 / 60);
  EXPECT_EQ(card->GetButton()->getUserObject(), card);
  card->removeFromParentAndCleanup(true);
  // References waiting in the autorelease pool would still be in the count, so the pool is emptied
  // before it is read.
  DrainPool();
  EXPECT_EQ(card->GetButton()->getUserObject(), nullptr);
  // The one reference left is the test's own retain.
  EXPECT_EQ(card->retainCount(), 1u) << "button and card do not keep each other";
  card->release();
}

TEST_F(InfoCardsTest, PortraitsComeOverHttpAndOtherPlayersTextsStayPlain) {
  DrawWholeFrames();
  // The string returned by Url ends with this statement, so whatever the card keeps of the address
  // must be a copy.
  CGameUI_PlayerInfo* card = Card(174 * GetUIScale(), 0, 100.0f, m_server.Url("/face.png").c_str());
  card->setPosition(CCPoint(0, 100));
  m_scene->addChild(card, 3);
  Frame(1.0 / 60);
  const cocos2d::CCRect box = card->GetPortrait()->boundingBox();
  // The bounding box is in the card's coordinates, so its middle goes through the card to reach
  // the window's, where Pixel reads.
  const CCPoint middle = card->convertToWorldSpace(CCPoint(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2));
  const int x = static_cast<int>(middle.x);
  const int y = static_cast<int>(middle.y);
  EXPECT_EQ(Pixel(x, y).b, 200) << "the default portrait first";
  Settle(card->GetPortrait());
  EXPECT_EQ(Pixel(x, y).r, 220);

  SPlayerRoomRecord record;
  record.m_nUid = 77;
  record.m_nLevel = 1;
  // Format signs in a name come from other players. They are copied in through a plain %s, and
  // must reach the label without being taken as a format on the way.
  std::snprintf(record.m_szNickname, sizeof record.m_szNickname, "%s", "%s%n%x");
  std::snprintf(record.m_szTitle, sizeof record.m_szTitle, "%s", "100% %d");
  // An address that is not http or https must start no download.
  std::snprintf(record.m_szAvatarUrl, sizeof record.m_szAvatarUrl, "%s", "file:///etc/passwd");
  const ccColor3B green = {0, 255, 0};
  card->SetFromRoomPlayer(&record, 1, &green);
  EXPECT_STREQ(card->GetNameLabel()->getString(), "%s%n%x");
  EXPECT_STREQ(card->GetTitleLabel()->getString(), "100% %d");
  EXPECT_STREQ(card->GetLevelLabel()->getString(), "1");
  EXPECT_TRUE(Same(card->GetNameLabel()->getColor(), green));
  EXPECT_EQ(card->GetUserId(), 77);
  EXPECT_FALSE(card->GetPortrait()->IsDownloading()) << "only http and https";
  // No battle: no VIP mark either way.
  EXPECT_FALSE(card->GetFriendlyVipMark()->isVisible());
  EXPECT_FALSE(card->GetHostileVipMark()->isVisible());
  // A null record leaves the card as it was, here still with user 77.
  card->SetFromRoomPlayer(nullptr, 1, nullptr);
  EXPECT_EQ(card->GetUserId(), 77);
  const auto requests = m_server.Requests();
  // Neither the frames nor the refills asked for the picture a second time.
  EXPECT_EQ(std::count(requests.begin(), requests.end(), "GET /face.png"), 1);
}

TEST_F(InfoCardsTest, RefillingACardWithAnUnchangedRankKeepsItsPictureAndLevelText) {
  CGameUI_PlayerInfo* card = Card(174 * GetUIScale(), 0);
  m_scene->addChild(card, 3);
  SPlayerRoomRecord record;
  record.m_nUid = 5;
  record.m_nLevel = 1;
  card->SetFromRoomPlayer(&record, 0, nullptr);
  ASSERT_NE(card->GetRankIcon(), nullptr);
  // A bare pointer for comparing. The icon's own reference keeps the texture alive once the cache
  // has let go of it, so a picture loaded again would be a different object.
  cocos2d::CCTexture2D* rankOne = card->GetRankIcon()->getTexture();
  ASSERT_NE(rankOne, nullptr);
  // Out of the cache, the picture would be loaded anew by any look-up.
  cocos2d::CCTextureCache::sharedTextureCache()->removeTexture(rankOne);
  // Counts the text drawings of all labels, so it may only stay equal if the refills below draw no
  // text anew.
  const unsigned long renders = cocos2d::CCLabelTTF::getRenderCount();
  for (int frame = 0; frame < 3; ++frame) card->SetFromRoomPlayer(&record, 0, nullptr);
  EXPECT_EQ(card->GetRankIcon()->getTexture(), rankOne);
  EXPECT_EQ(cocos2d::CCLabelTTF::getRenderCount(), renders);
  // The counterpart: a changed level has to replace both, or the checks above would also pass on a
  // card that never updates.
  record.m_nLevel = 3;
  card->SetFromRoomPlayer(&record, 0, nullptr);
  EXPECT_NE(card->GetRankIcon()->getTexture(), rankOne);
  EXPECT_STREQ(card->GetLevelLabel()->getString(), "3");
}

TEST_F(InfoCardsTest, UAVCardsPictureTableLayoutAndHiddenTexts) {
  struct SCase {
    int kind, relation;
    const char* picture;
  };
  // Only relation 1 gives the green picture; 0 and 2 give the red one. A kind outside 0 to 3 falls
  // back to the red UBLV picture, even for relation 1.
  const SCase cases[] = {{0, 1, "GameUI_icon_portrait_UBLV_g.png"},    {1, 2, "GameUI_icon_portrait_MINIGUN_r.png"},
                         {2, 1, "GameUI_icon_portrait_UCLV_g.png"},    {3, 0, "GameUI_icon_portrait_UCAV_r.png"},
                         {3, 1, "GameUI_icon_portrait_UCAV_g.png"},    {7, 1, "GameUI_icon_portrait_UBLV_r.png"},
                         {-1, 1, "GameUI_icon_portrait_UBLV_r.png"}};
  for (const SCase& c : cases) EXPECT_STREQ(CGameUI_UAVInfo::KindPicture(c.kind, c.relation), c.picture) << c.kind;

  const float U = GetUIScale();
  const ccColor3B red = {255, 0, 0};
  CGameUI_UAVInfo* small =
      CGameUI_UAVInfo::create(CCSize(40 * U, 40 * U), nullptr, nullptr, 3, 1, "Ann", "Scout", 2, red, false, -1, 1);
  ASSERT_NE(small->GetKindPicture(), nullptr);
  // Centred like the player's portrait: (40 - 36) / 2 = 2.
  EXPECT_FLOAT_EQ(small->GetKindPicture()->getPosition().x, 2 * U);
  EXPECT_FALSE(small->GetNumberLabel()->isVisible());
  EXPECT_FALSE(small->GetFirstLabel()->isVisible());
  EXPECT_FALSE(small->GetSecondLabel()->isVisible());

  CGameUI_UAVInfo* card =
      CGameUI_UAVInfo::create(CCSize(174 * U, 40 * U), nullptr, nullptr, 3, 1, "%n%s", "Scout", 2, red, false, -1, 0);
  EXPECT_STREQ(card->GetFirstLabel()->getString(), "%n%s");
  EXPECT_STREQ(card->GetNumberLabel()->getString(), "2");
  EXPECT_TRUE(Same(card->GetFirstLabel()->getColor(), red));
  cocos2d::CCTexture2D* friendly = card->GetKindPicture()->getTexture();
  // The size on screen is kept to compare, because a new texture must not change it.
  const float shownWidth = card->GetKindPicture()->boundingBox().size.width;
  // The last argument asks for the picture alone. An unknown kind goes with it, so the texture
  // changes to the fallback while the hidden texts keep their old strings.
  card->SetUAV(9, 2, "Bo", "Ace", 4, true);
  EXPECT_FALSE(card->GetFirstLabel()->isVisible());
  EXPECT_FALSE(card->GetSecondLabel()->isVisible());
  EXPECT_FALSE(card->GetNumberLabel()->isVisible());
  EXPECT_STREQ(card->GetFirstLabel()->getString(), "%n%s") << "hidden texts are not rewritten";
  EXPECT_NE(card->GetKindPicture()->getTexture(), friendly) << "the picture still changes";
  EXPECT_FLOAT_EQ(card->GetKindPicture()->boundingBox().size.width, shownWidth);
  card->SetUAV(1, 1, "Bo", "Ace", 4, false);
  EXPECT_TRUE(card->GetFirstLabel()->isVisible());
  EXPECT_STREQ(card->GetFirstLabel()->getString(), "Bo");
  EXPECT_STREQ(card->GetNumberLabel()->getString(), "4");
  // The colour given at creation was red; setting a UAV of relation 1 turns the text green.
  EXPECT_TRUE(Same(card->GetFirstLabel()->getColor(), ccColor3B{0, 255, 0}));
}

}  // namespace
