/*
 * Builds a layer for one half of the window, holding a background, hint labels and an animated
 * picture of the control gesture. UpdateInSlot is the switch for a host: it makes the movie
 * through CreateTrainningThumbMovie or removes it. The input mode is read once while building and
 * chooses both the texts and the picture, so a later change of the option shows only in a newly
 * made movie.
 */
#include "UI/src/effects/CGameUI_TrainningThumbMovie.h"

#include <cstring>

#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "cocos2d/actions/CCAnimate.h"
#include "cocos2d/actions/CCAnimation.h"
#include "cocos2d/actions/CCFadeIn.h"
#include "cocos2d/actions/CCFadeOut.h"
#include "cocos2d/actions/CCMoveTo.h"
#include "cocos2d/actions/CCRepeat.h"
#include "cocos2d/actions/CCRepeatForever.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/UIUtilities.h"

using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::CCSprite;

namespace {

// Every step of the thumb's loop is stretched by this much.
constexpr float kTimeFactor = 1.2f;
// A finite count that is endless in practice: one loop lasts 1.2 seconds, which makes over three
// years.
constexpr unsigned int kThumbLoops = 99999999;

// Text keys for one input mode; the left half uses one of them, the right half the other two.
struct SMovieTexts {
  const char* left;
  const char* right;
  const char* hold;
};
const SMovieTexts kTouchTexts = {"GAME_UI_TRAINNING_THUMB_LEFT", "GAME_UI_TRAINNING_THUMB_RIGHT",
                                 "GAME_UI_TRAINNING_THUMB_RIGHT_HOLD"};
const SMovieTexts kRemoteTexts = {"GAME_UI_TRAINNING_THUMB_LEFT_MOUSE", "GAME_UI_TRAINNING_THUMB_RIGHT_MOUSE",
                                  "GAME_UI_TRAINNING_THUMB_RIGHT_HOLD_MOUSE"};
const SMovieTexts kStickTexts = {"GAME_UI_TRAINNING_THUMB_LEFT_STICK", "GAME_UI_TRAINNING_THUMB_RIGHT_STICK",
                                 "GAME_UI_TRAINNING_THUMB_RIGHT_HOLD_STICK"};

// The television box's controller has its own fire key, drawn and named apart.
bool IsAtetBuild() {
  // Without a platform bridge or a channel name the answer is false, which leaves the ordinary
  // stick pictures and text.
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  const char* channel = platform != nullptr ? platform->GetChannelName() : nullptr;
  return channel != nullptr && std::strcmp(channel, "CHANNEL_Android_ATET_TV") == 0;
}

// Touch is the fallback for every mode other than remote and gamepad.
const SMovieTexts& TextsOf(int inputMode) {
  if (inputMode == SGameOption::kInputRemote) return kRemoteTexts;
  if (inputMode == SGameOption::kInputGamepad) return kStickTexts;
  return kTouchTexts;
}

// The anchor decides which edge of the text is pinned to the position, and so which way longer
// text grows. A label that cannot be made is left out.
void AddLabel(cocos2d::CCNode* parent, const std::string& text, const CCPoint& anchor, const CCPoint& position,
              int zOrder) {
  cocos2d::CCLabelTTF* label = CreateUILabel(text.c_str(), 0, GetUIFontSize(0));
  if (label == nullptr) return;
  label->setHorizontalAlignment(cocos2d::kCCTextAlignmentCenter);
  label->setVerticalAlignment(cocos2d::kCCVerticalTextAlignmentTop);
  label->setColor(cocos2d::ccColor3B{255, 255, 255});
  label->setAnchorPoint(anchor);
  label->setPosition(position);
  parent->addChild(label, zOrder);
}

// A sprite cycling through the whole pictures, `delay` seconds each, for ever.
CCSprite* CreateFlipBook(const char* first, const char* second, float delay) {
  // The sprite starts with the first picture, so it already has a size that the caller can scale
  // before the animation runs.
  CCSprite* sprite = CreateUIPicture("frame", first);
  if (sprite == nullptr) return nullptr;
  cocos2d::CCAnimation* animation = cocos2d::CCAnimation::create();
  animation->addSpriteFrameWithFileName(CheckImageFile("frame", first).c_str());
  animation->addSpriteFrameWithFileName(CheckImageFile("frame", second).c_str());
  // At 0.5 seconds for each of the two pictures a full cycle takes one second.
  animation->setDelayPerUnit(delay);
  sprite->runAction(cocos2d::CCRepeatForever::create(cocos2d::CCAnimate::create(animation)));
  return sprite;
}

}  // namespace

CGameUI_TrainningThumbMovie* CGameUI_TrainningThumbMovie::create() {
  auto* movie = new CGameUI_TrainningThumbMovie();
  if (!movie->init()) {
    // No autorelease has happened yet, so this is the only release.
    delete movie;
    return nullptr;
  }
  movie->autorelease();
  return movie;
}

// The slot doubles as the "already showing" flag: repeated non-zero calls leave an existing movie
// alone, even when they name another kind.
void CGameUI_TrainningThumbMovie::UpdateInSlot(cocos2d::CCNode* host, CGameUI_TrainningThumbMovie** slot, int value,
                                               int kind) {
  if (value == 0) {
    // Removal may drop the last reference to the movie, so the slot has to be emptied straight
    // after it.
    if (*slot != nullptr) (*slot)->removeFromParentAndCleanup(true);
    *slot = nullptr;
    return;
  }
  if (*slot != nullptr || host == nullptr) return;
  *slot = CreateTrainningThumbMovie(kind);
  // The host takes its own reference here, before the autorelease pool can drop the new movie.
  if (*slot != nullptr) host->addChild(*slot, 100);
}

CGameUI_TrainningThumbMovie::~CGameUI_TrainningThumbMovie() {
  if (m_pDemonstration != nullptr) m_pDemonstration->stopAllActions();
}

bool CGameUI_TrainningThumbMovie::init() {
  m_pDemonstration = nullptr;
  return cocos2d::CCLayer::init();
}

CGameUI_TrainningThumbMovie* CGameUI_TrainningThumbMovie::CreateTrainningThumbMovie(int kind) {
  CGameUI_TrainningThumbMovie* movie = create();
  if (movie == nullptr) return nullptr;
  const CCSize win = GetLandscapeWinSize();
  // Half the width and the full height: a window of 960 by 640 gives 480 by 640, with the right
  // half placed at x 480.
  const CCSize size(win.width * 0.5f, win.height);
  movie->setContentSize(size);
  movie->setAnchorPoint(CCPoint(0, 0));
  movie->setPosition(kind == kKindLeft ? CCPoint(0, 0) : CCPoint(win.width * 0.5f, 0));
  if (CCSprite* background = CreateUIPicture("frame", "GameUI_frame_drag_screen.png")) {
    ScaleNodeToSize(background, size);
    background->setAnchorPoint(CCPoint(0, 0));
    background->setPosition(CCPoint(0, 0));
    movie->addChild(background);
  }
  const int inputMode = g_GameOption.GetInputMode();
  movie->AddTexts(kind, inputMode, size, win.height);
  movie->AddDemonstration(kind, inputMode, size);
  return movie;
}

// The first hint hangs down from 80 percent of the height and the hold hint stands up from 60
// percent. At a height of 640 their facing edges are at 512 and 384 before the text fills the
// space: the first grows downwards, the second upwards.
void CGameUI_TrainningThumbMovie::AddTexts(int kind, int inputMode, const CCSize& size, float height) {
  const SMovieTexts& texts = TextsOf(inputMode);
  const bool left = kind == kKindLeft;
  AddLabel(this, GetUITextByKey(left ? texts.left : texts.right), CCPoint(0.5f, 1),
           CCPoint(size.width * 0.5f, height * 0.8f), 990);
  if (left) return;
  const char* hold = texts.hold;
  // Only the hold text has a separate key for this channel; the first hint stays that of the
  // stick.
  if (inputMode == SGameOption::kInputGamepad && IsAtetBuild()) hold = "GAME_UI_TRAINNING_THUMB_RIGHT_HOLD_STICK_ATET";
  AddLabel(this, GetUITextByKey(hold), CCPoint(0.5f, 0), CCPoint(size.width * 0.5f, height * 0.6f), 992);
}

// Each early return leaves m_pDemonstration null, which the destructor checks; the movie then
// keeps its texts without a picture.
void CGameUI_TrainningThumbMovie::AddDemonstration(int kind, int inputMode, const CCSize& size) {
  const float s = GetUIScale();
  const bool left = kind == kKindLeft;
  const CCPoint centre(size.width * 0.5f, size.height * 0.5f);
  CCSprite* sprite = nullptr;
  if (inputMode == SGameOption::kInputRemote) {
    sprite = CreateUIPicture("frame", left ? "GameUI_frame_mouse_left.png" : "GameUI_frame_mouse_right.png");
    if (sprite == nullptr) return;
    ScaleNodeToSize(sprite, left ? CCSize(236 * s, 136 * s) : CCSize(132 * s, 240 * s));
    sprite->setPosition(centre);
  } else if (inputMode == SGameOption::kInputGamepad) {
    if (left) {
      sprite = CreateFlipBook("GameUI_frame_stick_left_01.png", "GameUI_frame_stick_left_02.png", 0.5f);
    } else if (IsAtetBuild()) {
      sprite = CreateFlipBook("GameUI_frame_stick_right_01_ATET.png", "GameUI_frame_stick_right_02_ATET.png", 0.5f);
    } else {
      sprite = CreateFlipBook("GameUI_frame_stick_right_01.png", "GameUI_frame_stick_right_02.png", 0.5f);
    }
    if (sprite == nullptr) return;
    ScaleNodeToSize(sprite, CCSize(250 * s, 150 * s));
    sprite->setPosition(centre);
  } else {
    sprite = CreateUIPicture("frame", left ? "GameUI_frame_thumb_left.png" : "GameUI_frame_thumb_right.png");
    if (sprite == nullptr) return;
    ScaleNodeToSize(sprite, CCSize(241 * s, 241 * s));
    // Fractions of the layer, not pixels: on a half of 480 by 640 the left thumb slides from (96,
    // 128) to about (134, 205).
    const CCPoint from = left ? CCPoint(0.2f, 0.2f) : CCPoint(0.74f, 0.35f);
    const CCPoint to = left ? CCPoint(0.28f, 0.32f) : CCPoint(0.9f, 0.3f);
    const CCPoint a(size.width * from.x, size.height * from.y);
    const CCPoint b(size.width * to.x, size.height * to.y);
    sprite->setPosition(a);
    // Fades in at a, slides to b, fades out and returns to a while invisible. Without the last
    // move the next round would fade in at b and stand still.
    auto* loop = cocos2d::CCSequence::create(
        cocos2d::CCFadeIn::create(0.1f * kTimeFactor), cocos2d::CCMoveTo::create(0.7f * kTimeFactor, b),
        cocos2d::CCFadeOut::create(0.1f * kTimeFactor), cocos2d::CCMoveTo::create(0.1f * kTimeFactor, a), nullptr);
    sprite->runAction(cocos2d::CCRepeat::create(loop, kThumbLoops));
  }
  sprite->setAnchorPoint(CCPoint(0.5f, 0.5f));
  addChild(sprite, 9);
  // Borrowed from the child list and kept so that the destructor can stop its actions.
  m_pDemonstration = sprite;
}
