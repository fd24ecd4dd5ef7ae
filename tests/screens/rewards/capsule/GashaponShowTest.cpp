// What the capsule machine shows of its prizes (see GashaponDialogBed.h):
// every prize flying in once, a page of eight every 3 s of server time,
// then the main view; the last three guns featured by their pictures; a
// draw's opening show, the won prize of a single draw, the toasts of a
// larger one with their sounds, and the controls given back at the end.
#include <map>
#include <set>

#include "cocos2d/core/CCArray.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "tests/screens/rewards/capsule/GashaponDialogBed.h"

namespace gashapon_dialog_test {

namespace {

// The machine's merchandise (Merchandise.txt) and the colours of their
// icons in the test's picture folder.
constexpr int32_t kGunA = 100700;
constexpr int32_t kGunB = 100701;
constexpr int32_t kGunC = 100702;
constexpr int32_t kGunD = 100703;
constexpr int32_t kArmorGun = 100704;
constexpr int32_t kSevenDays = 100705;
constexpr int32_t kMedkit = 100021;    // no icon: the quest card
constexpr int32_t kGrenades = 100020;  // no icon either
constexpr int32_t kNoRow = 999999;

struct SIcon {
  const char* file;
  unsigned char rgb[3];
};
const SIcon kIcons[] = {
    {"GameUI_capsule_carbine_a.png", {220, 0, 0}},       {"GameUI_capsule_carbine_b.png", {0, 220, 0}},
    {"GameUI_capsule_rifle_c.png", {0, 0, 220}},         {"GameUI_capsule_sniper_d.png", {220, 220, 0}},
    {"GameUI_capsule_armor_breaker.png", {220, 0, 220}}, {"GameUI_capsule_xp_boost.png", {0, 220, 220}}};

std::string Pool(std::initializer_list<int32_t> prizes) {
  std::string pool;
  for (int32_t prize : prizes) {
    if (!pool.empty()) pool += ",";
    pool += "{\"res_id\":" + std::to_string(prize) + ",\"cnt\":1,\"weight\":1}";
  }
  return pool.empty() ? " " : pool;
}

}  // namespace

class GashaponShowBed : public GashaponDialogBed {
 protected:
  void SetUp() override {
    GashaponDialogBed::SetUp();
    if (HasFatalFailure()) return;
    for (const SIcon& icon : kIcons) WriteSolid(icon.file, icon.rgb);
    m_kit->texts["GAME_UI_ITEM_FMT_NAME_x_TIME_DAY"] = "%s (%d days)";
    m_kit->texts["GAMEUI_PVE_LOTTEY_MSG_TITLE"] = "Won";
    ASSERT_NE(m_pOutput, nullptr);
  }
  // The dialog entered with its query answered, the frames' clock at the
  // reply noted; the carousel is left to run.
  Dialog* OpenUnanswered() {
    Seed(1000, kGashaponNow - 100);
    Dialog* dialog = ShowScreen<Dialog>(kScreenGashapon);
    EXPECT_NE(dialog, nullptr);
    if (dialog == nullptr || !Answered(Query())) return nullptr;
    m_fReplyAt = Now();
    return dialog;
  }
  double Now() const {
    platform::STimeValue now;
    platform::GetClock()->Now(&now);
    return static_cast<double>(now.seconds) + now.microseconds / 1e6;
  }
  // Frames until the condition holds, at most `seconds`; the time it took
  // from the reply, or -1.
  double RunUntil(double seconds, const std::function<bool()>& done) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      if (done()) return Now() - m_fReplyAt;
      Frame(1.0 / 60);
    }
    return done() ? Now() - m_fReplyAt : -1;
  }
  static cocos2d::CCNode* CarouselPicture(Dialog* dialog, int index) {
    return dialog->GetContentLayer()->getChildByTag(Dialog::kCarouselTagBase + index);
  }
  static bool Near(const SPixel& pixel, const unsigned char* rgb) {
    return std::abs(pixel.r - rgb[0]) <= 12 && std::abs(pixel.g - rgb[1]) <= 12 && std::abs(pixel.b - rgb[2]) <= 12;
  }
  SPixel PixelAtMiddle(cocos2d::CCNode* node) {
    const cocos2d::CCPoint middle = MiddleOf(node);
    return Pixel(static_cast<int>(middle.x), static_cast<int>(middle.y));
  }
  static float Scale() { return GetUIScale(); }

  double m_fReplyAt = 0;
};

// Sixteen prizes: four guns among props, a row the table lacks and one lent
// for days.
class GashaponSixteenTest : public GashaponShowBed {
 protected:
  GashaponSixteenTest() {
    m_strPool = Pool({kGunA, kMedkit, kGrenades, kMedkit, kGunB, kSevenDays, kNoRow, kMedkit, kGunC, kGrenades, kMedkit,
                      kGrenades, kGunD, kMedkit, kGrenades, kMedkit});
  }
};

TEST_F(GashaponSixteenTest, EveryPrizeFliesInOncePageByPageAndTheLastThreeGunsAreFeatured) {
  DrawWholeFrames();
  Dialog* dialog = OpenUnanswered();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->GetAllGifts().size(), 16u);
  EXPECT_FALSE(dialog->IsMainViewShown());
  // The first page at once; the row the table lacks never on the screen.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(CarouselPicture(dialog, i) != nullptr, i != 6) << i;
  EXPECT_EQ(CarouselPicture(dialog, 8), nullptr);
  EXPECT_EQ(dialog->GetCarouselCaption(0)->getString(), std::string("Capsule Carbine A x1"));
  EXPECT_EQ(dialog->GetCarouselCaption(5)->getString(), std::string("Capsule XP Boost (7 days)"));
  EXPECT_EQ(dialog->GetCarouselCaption(1)->getString(), std::string()) << "no icon, no caption";
  EXPECT_TRUE(dialog->GetCarouselCaption(0)->isVisible());
  Run(1.1);
  EXPECT_FALSE(dialog->GetCarouselCaption(0)->isVisible()) << "a page's captions go after 1 s";

  // Pages on whole server seconds: the second 2 to 3 s after the reply, the
  // third (empty) 3 s later, the main view 2 s after that.
  const double second = RunUntil(4, [&] { return CarouselPicture(dialog, 8) != nullptr; });
  EXPECT_GE(second, 2.0 - 1.0 / 60);
  EXPECT_LE(second, 3.0 + 2.0 / 60);
  const double shown = RunUntil(7, [&] { return dialog->IsMainViewShown(); });
  EXPECT_NEAR(shown - second, 5.0, 2.5 / 60);
  EXPECT_TRUE(PaidMode(dialog));

  // Every picture flew into the machine; one texture per picture file.
  std::set<cocos2d::CCTexture2D*> textures;
  cocos2d::CCArray* pictures = dialog->GetCarouselPictures();
  ASSERT_EQ(pictures->count(), 16u);
  for (unsigned int i = 0; i < pictures->count(); ++i) {
    auto* picture = static_cast<cocos2d::CCSprite*>(pictures->objectAtIndex(i));
    textures.insert(picture->getTexture());
    if (picture->getParent() == nullptr) continue;
    EXPECT_FLOAT_EQ(picture->getScaleX(), 0);
    EXPECT_TRUE(picture->getPosition().equals(dialog->GetMachine()->getPosition()));
  }
  EXPECT_EQ(textures.size(), 6u) << "four guns, the boost and the quest card";

  // Featured: D, C, B by their pictures, at the column's three sizes.
  const int featured[3] = {3, 2, 1};
  const float wide[3] = {240, 192, 144};
  const float high[3] = {100, 80, 60};
  const char* captions[3] = {"Capsule Sniper D x1", "Capsule Rifle C x1", "Capsule Carbine B x1"};
  Frame(1.0 / 60);
  for (int i = 0; i < 3; ++i) {
    cocos2d::CCSprite* picture = dialog->GetFeaturedPicture(i);
    EXPECT_TRUE(Near(PixelAtMiddle(picture), kIcons[featured[i]].rgb)) << i;
    EXPECT_NEAR(picture->boundingBox().size.width, wide[i] * Scale(), 0.5) << i;
    EXPECT_NEAR(picture->boundingBox().size.height, high[i] * Scale(), 0.5) << i;
    EXPECT_EQ(dialog->GetFeaturedCaption(i)->getString(), std::string(captions[i]));
  }
}

// Three prizes, one of them a gun whose icon is an "armor" picture.
class GashaponArmorTest : public GashaponShowBed {
 protected:
  GashaponArmorTest() { m_strPool = Pool({kGunA, kArmorGun, kGunB}); }
};

TEST_F(GashaponArmorTest, AShortListShowsTheMainView2sLaterAndAnArmorPictureIsFeaturedSmaller) {
  DrawWholeFrames();
  Dialog* dialog = OpenUnanswered();
  ASSERT_NE(dialog, nullptr);
  EXPECT_NEAR(RunUntil(3, [&] { return dialog->IsMainViewShown(); }), Dialog::kMainViewDelay, 2.5 / 60);
  const float expected[3][2] = {{240, 100}, {133 * 0.8f, 100 * 0.8f}, {144, 60}};
  const int icons[3] = {1, 4, 0};
  Frame(1.0 / 60);
  for (int i = 0; i < 3; ++i) {
    cocos2d::CCSprite* picture = dialog->GetFeaturedPicture(i);
    EXPECT_NEAR(picture->boundingBox().size.width, expected[i][0] * Scale(), 0.5) << i;
    EXPECT_NEAR(picture->boundingBox().size.height, expected[i][1] * Scale(), 0.5) << i;
    EXPECT_TRUE(Near(PixelAtMiddle(picture), kIcons[icons[i]].rgb)) << i;
  }
  // The machine wobbles every 3 s and comes to rest upright.
  float widest = 0;
  int restedAfterPeak = 0;
  for (int frame = 0; frame < 60 * 3.2; ++frame) {
    Frame(1.0 / 60);
    const float angle = std::abs(dialog->GetMachine()->getRotation());
    widest = std::max(widest, angle);
    if (widest > 20 && angle == 0) ++restedAfterPeak;
  }
  EXPECT_NEAR(widest, 25, 6);
  EXPECT_GT(restedAfterPeak, 60) << "at rest most of the 3 s";
}

TEST_F(GashaponArmorTest, DrawnGunsLandAsPiecesOfTheirOwnUnderTheServersIds) {
  Dialog* dialog = OpenUnanswered();
  ASSERT_NE(dialog, nullptr);
  ASSERT_GT(RunUntil(3, [&] { return dialog->IsMainViewShown(); }), 0);
  TapNode(dialog->GetDrawButton(1));
  ASSERT_TRUE(Answered(Draw()));
  ASSERT_EQ(Draw()->GetCode(), 0) << Draw()->GetMsg();
  std::set<int32_t> pieces;
  for (const Dialog::SDrawnPrize& prize : dialog->GetDrawnPrizes()) {
    const SWebSaveGunInfo* gun = Mine()->FindGun(prize.userPropId);
    ASSERT_NE(gun, nullptr) << prize.userPropId;
    EXPECT_EQ(gun->m_nMerchandiseId, prize.resId);
    pieces.insert(prize.userPropId);
  }
  EXPECT_EQ(pieces.size(), 10u) << "a new piece each draw";
  EXPECT_EQ(Mine()->m_Role.GetCredits(), 900);
}

class GashaponEmptyTest : public GashaponShowBed {
 protected:
  GashaponEmptyTest() { m_strPool = Pool({}); }
};

TEST_F(GashaponEmptyTest, AnEmptyMachineShowsNoPageAndTheMainView2sAfterTheReply) {
  DrawWholeFrames();
  Dialog* dialog = OpenUnanswered();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(CarouselPicture(dialog, 0), nullptr);
  EXPECT_NEAR(RunUntil(3, [&] { return dialog->IsMainViewShown(); }), Dialog::kMainViewDelay, 2.5 / 60);
  Frame(1.0 / 60);
  const unsigned char card[3] = {230, 230, 230};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Near(PixelAtMiddle(dialog->GetFeaturedPicture(i)), card)) << "the placeholder stays";
    EXPECT_EQ(dialog->GetFeaturedCaption(i)->getString(), std::string());
  }
}

// A machine of one prize lent for seven days.
class GashaponDrawShowTest : public GashaponShowBed {
 protected:
  GashaponDrawShowTest() { m_strPool = Pool({kSevenDays}); }

  Dialog* OpenToTheMainView() {
    Dialog* dialog = OpenUnanswered();
    if (dialog != nullptr) Run(Dialog::kMainViewDelay + 0.3);
    return dialog;
  }
  // The toasts on the dialog now, by their delegate tags.
  static std::map<CGameUI_popMessage*, int> ToastTags(Dialog* dialog) {
    std::map<CGameUI_popMessage*, int> tags;
    for (CGameUI_popMessage* toast : Toasts(dialog)) tags[toast] = toast->GetDelegateTag();
    return tags;
  }
};

TEST_F(GashaponDrawShowTest, OneDrawOpensTheMachineShowsThePrizeAt3sItsToastAt5sAndEndsWithIt) {
  Dialog* dialog = OpenToTheMainView();
  ASSERT_NE(dialog, nullptr);
  NewShortSounds();
  TapNode(dialog->GetDrawButton(0));
  ASSERT_TRUE(Answered(Draw()));
  ASSERT_EQ(Draw()->GetCode(), 0) << Draw()->GetMsg();
  m_fReplyAt = Now();
  cocos2d::CCLayer* show = dialog->GetAnimationLayer();
  EXPECT_TRUE(show->isVisible());
  EXPECT_EQ(show->getChildrenCount(), 3u) << "the opening pictures";
  EXPECT_GT(dialog->GetWheel(1)->numberOfRunningActions(), 0u);
  int looping = 0;
  EXPECT_EQ(PlayingSounds(&looping), 1);
  EXPECT_EQ(looping, 1) << "the rolling sound";

  // The won prize at 3 s, with its sound and the rolling one stopped.
  int shortSounds = 0;
  const double prize = RunUntil(4, [&] {
    shortSounds += NewShortSounds();
    return show->getChildByTag(Dialog::kEchoTags[0]) != nullptr;
  });
  EXPECT_NEAR(prize, Dialog::kOnePrizeViewDelay, 2.5 / 60);
  EXPECT_NE(show->getChildByTag(Dialog::kEchoTags[1]), nullptr);
  EXPECT_EQ(show->getChildrenCount(), 6u) << "the prize and its two echoes";
  Frame(1.0 / 60);
  shortSounds += NewShortSounds();
  EXPECT_EQ(shortSounds, 1) << "ui_levelup.ogg";
  PlayingSounds(&looping);
  EXPECT_EQ(looping, 0);

  // Its toast at 5 s, tag 0, silent; the end when it ends.
  const double toastAt = RunUntil(3, [&] {
    shortSounds += NewShortSounds();
    return !Toasts(dialog).empty();
  });
  EXPECT_NEAR(toastAt, Dialog::kOnePrizeToastDelay, 2.5 / 60);
  const std::map<CGameUI_popMessage*, int> tags = ToastTags(dialog);
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_EQ(tags.begin()->second, 0);
  EXPECT_EQ(tags.begin()->first->GetTextLabel()->getString(), std::string("Won   Capsule XP Boost (7 days)"));
  const double end = RunUntil(6, [&] {
    shortSounds += NewShortSounds();
    return !Blocked(dialog);
  });
  EXPECT_EQ(shortSounds, 1) << "the toast brings no sound of its own";
  EXPECT_NEAR(end, Dialog::kOnePrizeToastDelay + Dialog::kToastSeconds, 0.2);
  EXPECT_TRUE(PaidMode(dialog));
  EXPECT_FLOAT_EQ(dialog->GetMachine()->getRotation(), 0);
  Run(1.1);
  for (unsigned int i = 0; i < show->getChildrenCount(); ++i) {
    auto* faded = static_cast<cocos2d::CCSprite*>(show->getChildren()->objectAtIndex(i));
    EXPECT_EQ(faded->getOpacity(), 0) << i;
  }
}

TEST_F(GashaponDrawShowTest, TenDrawsToastTaggedNineToZeroEachWithItsSound) {
  Dialog* dialog = OpenToTheMainView();
  ASSERT_NE(dialog, nullptr);
  NewShortSounds();
  TapNode(dialog->GetDrawButton(1));
  ASSERT_TRUE(Answered(Draw()));
  ASSERT_EQ(Draw()->GetCode(), 0) << Draw()->GetMsg();
  m_fReplyAt = Now();
  int looping = 0;
  PlayingSounds(&looping);
  EXPECT_EQ(looping, 0) << "no rolling sound for many prizes";
  std::vector<int> tags;
  std::vector<double> times;
  int sounds = 0;
  // A toast's memory may serve a later one: told apart by their tags.
  std::set<std::pair<CGameUI_popMessage*, int>> seen;
  const double end = RunUntil(14, [&] {
    sounds += NewShortSounds();
    for (const auto& toast : ToastTags(dialog)) {
      if (!seen.insert(toast).second) continue;
      tags.push_back(toast.second);
      times.push_back(Now() - m_fReplyAt);
    }
    return !Blocked(dialog);
  });
  EXPECT_EQ(tags, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0})) << end;
  EXPECT_EQ(sounds, 10);
  ASSERT_EQ(times.size(), 10u);
  for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], 0.7 * (i + 1), 2.5 / 60) << i;
  EXPECT_NEAR(end, 0.7 * 10 + Dialog::kToastSeconds, 0.2);
  EXPECT_TRUE(PaidMode(dialog));
}

TEST_F(GashaponDrawShowTest, WhenTheFreeDrawFallsDueDuringTheShowItsButtonDrawsFree) {
  // A second of countdown left at the main view: a paid draw just before.
  Seed(1000, kGashaponNow - kGashaponHour + 3);
  Dialog* dialog = ShowScreen<Dialog>(kScreenGashapon);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(Answered(Query()));
  Run(Dialog::kMainViewDelay + 0.3);
  ASSERT_TRUE(PaidMode(dialog));
  TapNode(dialog->GetDrawButton(1));
  ASSERT_TRUE(Answered(Draw()));
  ASSERT_EQ(Draw()->GetCode(), 0) << Draw()->GetMsg();
  ASSERT_TRUE(dialog->IsFreeAfterDraw());
  for (int frame = 0; frame < 60 * 14 && Blocked(dialog); ++frame) Frame(1.0 / 60);
  ASSERT_FALSE(Blocked(dialog));
  EXPECT_TRUE(FreeMode(dialog));
  EXPECT_EQ(Mine()->m_Role.GetCredits(), 900);

  m_Server.Server().Clock().Set((kGashaponNow + 20) * 1000);
  TapNode(dialog->GetFreeButton());
  Frame(1.0 / 60);
  EXPECT_EQ(Draw()->GetFreeDraw(), 1) << "not a paid draw of the last count";
  EXPECT_EQ(Draw()->GetDrawCount(), 1);
  ASSERT_TRUE(Answered(Draw()));
  EXPECT_EQ(Draw()->GetCode(), 0) << Draw()->GetMsg();
  EXPECT_EQ(Mine()->m_Role.GetCredits(), 900);
}

TEST_F(GashaponDrawShowTest, LeavingDuringTheShowLeavesNoSoundPlaying) {
  Dialog* dialog = OpenToTheMainView();
  ASSERT_NE(dialog, nullptr);
  TapNode(dialog->GetDrawButton(0));
  ASSERT_TRUE(Answered(Draw()));
  Run(1.0);
  int looping = 0;
  PlayingSounds(&looping);
  ASSERT_EQ(looping, 1);
  cocos2d::CCDirector::sharedDirector()->replaceScene(cocos2d::CCScene::create());
  Run(0.2);
  EXPECT_EQ(PlayingSounds(), 0);
  Run(4.0);
  EXPECT_EQ(PlayingSounds(), 0) << "nothing scheduled outlives the dialog";
}

TEST_F(GashaponDrawShowTest, AQueryInFlightWhenTheDialogOpensIsFollowedByItsOwn) {
  Seed(1000, kGashaponNow - 100);
  Query()->SetSuccessNotification("TOOL_BAR_QUERY");
  Query()->SetFailNotification("TOOL_BAR_QUERY_TIMEOUT");
  ASSERT_TRUE(Query()->Send());
  Dialog* dialog = ShowScreen<Dialog>(kScreenGashapon);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return dialog->GetPrice() == kGashaponPrice && !Query()->IsPending(); }));
  Run(Dialog::kMainViewDelay + 0.3);
  EXPECT_TRUE(dialog->IsMainViewShown());
  EXPECT_TRUE(PaidMode(dialog));
}

}  // namespace gashapon_dialog_test
