/*
 * Builds the help page from a table: init puts one picture in the dialog's content layer and then
 * hangs a label on it for each table entry. Register ties scene() to the screen's id, and scene()
 * wraps a new dialog. A missing title label, content layer or picture does not fail init; the page
 * opens with less on it.
 */
#include "screens/lobby/gamepad/CGameUI_Dialog_GamePad.h"

#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;

namespace {

constexpr float kGamePadW = CGameUI_Dialog_GamePad::kPictureWide;
constexpr float kGamePadH = CGameUI_Dialog_GamePad::kPictureHigh;
// Picks both the face and the size of the captions.
constexpr int kGamePadCaptionFont = 0;
constexpr int kGamePadPictureZ = 100;

}  // namespace

// Left captions end 4 units left of their control, right ones start 4
// units right of it; the last sits below the picture.
const CGameUI_Dialog_GamePad::SCaption CGameUI_Dialog_GamePad::kCaptions[kCaptionCount] = {
    {"GAME_UI_GAMEPAD_LAB_MOVE", 1, 0.5f, -4, 0.57f * kGamePadH},
    {"GAMEU_GAMEPAD_LAB_CHOOSE_SCENE_LEFT", 1, 0.5f, -4, 0.37f * kGamePadH},
    {"GAME_UI_GAMEPAD_LAB_AIM", 1, 0.5f, 0.12f * kGamePadW - 4, 0.96f * kGamePadH},
    {"GAME_UI_GAMEPAD_LAB_MS", 1, 0.5f, 0.12f * kGamePadW - 4, 0.85f * kGamePadH},
    {"GAME_UI_GAMEPAD_LAB_FIRE", 0, 0.5f, 0.87f * kGamePadW + 4, 0.96f * kGamePadH},
    {"GAMEU_GAMEPAD_LAB_CHOOSE_SCENE_CROUCH", 0, 0.5f, 0.87f * kGamePadW + 4, 0.85f * kGamePadH},
    {"GAME_UI_GAMEPAD_LAB_START", 0, 0.5f, kGamePadW + 4, 0.78f * kGamePadH},
    {"GAME_UI_GAMEPAD_LAB_RELOAD", 0, 0.5f, kGamePadW + 4, 0.71f * kGamePadH},
    {"GAMEU_GAMEPAD_LAB_CHOOSE_SCENE_JUMP", 0, 0.5f, kGamePadW + 4, 0.65f * kGamePadH},
    {"GAME_UI_GAMEPAD_LAB_USE_ITEM", 0, 0.5f, kGamePadW + 4, 0.57f * kGamePadH},
    {"GAME_UI_GAMEPAD_LAB_BULLETTIME", 0, 0.5f, kGamePadW + 4, 0.48f * kGamePadH},
    {"GAME_UI_GAMEPAD_LAB_CAMRA", 0, 0.5f, kGamePadW + 4, 0.37f * kGamePadH},
    {"GAMEU_GAMEPAD_LAB_CHOOSE_SCENE_DOWN", 0.5f, 1, 0.34f * kGamePadW - 4, -4},
};

CCScene* CGameUI_Dialog_GamePad::scene() {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  if (CGameUI_Dialog_GamePad* dialog = create()) scene->addChild(dialog);
  return scene;
}

CGameUI_Dialog_GamePad* CGameUI_Dialog_GamePad::create() {
  auto* dialog = new CGameUI_Dialog_GamePad();
  // A failed dialog is deleted here because it has not been autoreleased; scene() then returns an
  // empty scene.
  if (!dialog->init()) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

void CGameUI_Dialog_GamePad::Register() {
  // The screen arguments are ignored, as the page takes no input.
  RegisterScreenBuilder(kScreenGamepadHelp, [](const SScreenArgs&) { return scene(); });
}

bool CGameUI_Dialog_GamePad::init() {
  // The base runs first, since the title label and content layer used below belong to it.
  if (!CGameUI_Dialog_normalDialog::init()) return false;
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setString(GetUITextByKey("GAME_UI_GAMEPAD_TITLE").c_str());
  CCLayer* panel = GetContentLayer();
  // Returning false would make create() delete the whole dialog, so a missing part ends the setup
  // with success.
  if (panel == nullptr) return true;
  const float s = GetUIScale();
  const CCSize size = panel->getContentSize();
  m_pPicture = PlaceUIPicture(panel, "frame", "GameUI_frame_gamepad_intro.png",
                              CCSize(kPictureWide * s, kPictureHigh * s), CCPoint(0.5f, 0.5f),
                              CCPoint(size.width / 2, size.height / 2), kGamePadPictureZ);
  if (m_pPicture == nullptr) return true;
  // The table's units are the picture file's pixels, which the sprite
  // counts in points of the content scale.
  const float unit = 1.0f / CCDirector::sharedDirector()->getContentScaleFactor();
  // With a content scale of 2 the unit is 0.5, so a caption at 462 + 4 = 466 lands at x = 233. The
  // UI scale is not applied here, because the labels inherit the scale of their parent picture.
  for (const SCaption& caption : kCaptions) {
    CCLabelTTF* label = CreateUILabel(GetUITextByKey(caption.key).c_str(), kGamePadCaptionFont,
                                      GetUIFontSize(kGamePadCaptionFont));
    // One failed label costs only its own caption.
    if (label == nullptr) continue;
    label->setHorizontalAlignment(kCCTextAlignmentLeft);
    // An x anchor of 1 makes the text end at its point and grow leftwards, and 0 makes it grow
    // rightwards, so a longer translation extends away from the picture.
    label->setAnchorPoint(CCPoint(caption.anchorX, caption.anchorY));
    label->setPosition(CCPoint(caption.x * unit, caption.y * unit));
    m_pPicture->addChild(label, 1);
  }
  return true;
}

void CGameUI_Dialog_GamePad::onEnterTransitionDidFinish() {
  CGameUI_Dialog_normalDialog::onEnterTransitionDidFinish();
  // Reporting is optional, so a null hook just skips the event. It is logged each time an entry
  // transition finishes, not when the dialog is created.
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent("ui_gamepad", nullptr);
}
