/*
 * Hands widgets real cocos2d nodes while leaving a test a trace of what was asked for. Every
 * picture name passes through CheckImageFile, and the image button is built by the custom button,
 * so both share one path. Scale and font sizes are worked out from the director's window size at
 * each call, so the window must be set up first. A test steers the answers through the public
 * fields and reads the logs, which this class only appends to.
 */
#pragma once
// The UI kit for tests: real sprites of the pictures in the test's
// resource folder (missing ones fall back to "GameUI_frame_Lucky_quest.png"),
// real TTF labels at the language's sizes times the scale of the window,
// real nine-slice control buttons; it records what the widgets ask of the
// rest of the framework (sounds, keyboards, player-bar boxes, waiting
// overlay, key hints).
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "UI/src/input/UIKeyInput.h"
#include "cocos2d/extensions/CCControlButton.h"
#include "cocos2d/extensions/CCScale9Sprite.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/widgets/GameUI_TextBox.h"

class CTestUIKit : public IUIKit {
 public:
  explicit CTestUIKit(std::string folder) : m_folder(std::move(folder)) {}

  const char* GetFontName(int) override { return "Helvetica"; }
  // Numbers outside 0 to 6 are clamped, and the scaled size is cut to a whole number: number 3 in
  // a 480x320 window gives 35 * 0.5 = 17.5, so 17.
  float GetFontSize(int number) override {
    static const int sizes[7] = {18, 20, 24, 35, 28, 30, 40};
    return static_cast<float>(static_cast<int>(sizes[std::clamp(number, 0, 6)] * GetUIScale()));
  }
  // A key without an entry comes back as itself, so a label then shows its key.
  std::string GetUIText(const char* key) override {
    const auto found = texts.find(key);
    return found != texts.end() ? found->second : std::string(key);
  }
  // The longer side counts as the width, so turning the window keeps the scale; 2048x1536 gives
  // min(2.13, 2.4) = 2.13.
  float GetUIScale() override {
    const cocos2d::CCSize size = cocos2d::CCDirector::sharedDirector()->getWinSize();
    const float w = std::max(size.width, size.height);
    const float h = std::min(size.width, size.height);
    return std::min(w / 960.0f, h / 640.0f);
  }
  // The sides are not sorted here: 1024x768 has ratio 0.75 and gives 50, 960x640 has 0.67 and
  // gives 66, and any portrait window gives 50.
  float GetTopBarHeight() override {
    const cocos2d::CCSize size = cocos2d::CCDirector::sharedDirector()->getWinSize();
    return size.height / size.width > 0.7f ? 50.0f : 66.0f;
  }
  // The category argument is ignored and the bare name is returned, so cocos2d must also be able
  // to find the test's folder by its own search. A name asked for twice while absent is logged
  // twice.
  std::string CheckImageFile(const char*, const char* name) override {
    if (std::filesystem::exists(m_folder + "/" + name)) return name;
    missing.push_back(name);
    return "GameUI_frame_Lucky_quest.png";
  }

  cocos2d::extension::CCControlButton* CreateCustomButton(const char* label, const char* normalPicture, const char*,
                                                          cocos2d::CCObject* target,
                                                          cocos2d::extension::SEL_CCControlHandler action,
                                                          const cocos2d::CCSize& size, const char* fontName,
                                                          float fontSize) override {
    auto* background = new cocos2d::extension::CCScale9Sprite();
    // The sprite is not in the autorelease pool yet, so a failed load has to delete it directly;
    // callers get null.
    if (!background->initWithFile(CheckImageFile("components", normalPicture).c_str())) {
      delete background;
      return nullptr;
    }
    background->autorelease();
    cocos2d::CCLabelTTF* text = cocos2d::CCLabelTTF::create(label, fontName, fontSize);
    cocos2d::extension::CCControlButton* button = cocos2d::extension::CCControlButton::create(text, background);
    button->setPreferredSize(size);
    button->addTargetWithActionForControlEvents(target, action, cocos2d::extension::CCControlEventTouchUpInside);
    return button;
  }
  cocos2d::extension::CCControl* CreateImageButton(const char* normalPicture, const char* pressedPicture,
                                                   cocos2d::CCObject* target,
                                                   cocos2d::extension::SEL_CCControlHandler action,
                                                   const cocos2d::CCSize& size) override {
    // With an empty label the font and its size have no visible effect.
    return CreateCustomButton("", normalPicture, pressedPicture, target, action, size, "Helvetica", 10);
  }

  // A label stands for the text box; "editing" is the test's to set.
  cocos2d::CCNode* CreateTextBox(const char* placeholder, const char* fontName, float fontSize, bool password,
                                 const cocos2d::CCSize& size, int maxLength) override {
    if (realTextBoxes) return GameUI_TextBox::create(placeholder, fontName, fontSize, password, size, maxLength);
    // The password flag and length limit are dropped here, so tests of either need realTextBoxes
    // set first.
    return cocos2d::CCLabelTTF::create(placeholder, size, 0, fontName, fontSize);
  }
  void AttachTextBoxKeyboard(cocos2d::CCNode*) override { events.push_back("keyboard opened"); }
  bool IsTextBoxEditing(cocos2d::CCNode*) override { return editing; }
  void DetachAllTextBoxKeyboards() override { events.push_back("keyboards closed"); }
  void OnPlayerBarMessageBoxResult(CGameUI_messagebox*, int button, int tag, int) override {
    // The tag is written before the button: button 1 with tag 20 logs "player bar 20 1".
    events.push_back("player bar " + std::to_string(tag) + " " + std::to_string(button));
  }
  bool IsWaitingShown() override { return waiting; }
  void ShowWaiting() override {
    waiting = true;
    events.push_back("waiting shown");
  }
  void HideWaiting() override {
    waiting = false;
    events.push_back("waiting hidden");
  }
  cocos2d::CCNode* CreateGamepadKeyIcon(int keyCode, cocos2d::CCNode* parent, const cocos2d::CCPoint& position,
                                        const cocos2d::CCPoint& anchor, const cocos2d::CCSize& size, int forced,
                                        const char*) override {
    if (IsGamepadConnected() == 0 && forced == 0) return nullptr;
    // Every key gets the same picture, so only keyIcons tells which key was asked for.
    cocos2d::CCSprite* icon = cocos2d::CCSprite::create(CheckImageFile("icon", "GameUI_icon_gamepad_A.png").c_str());
    if (icon == nullptr) return nullptr;
    const cocos2d::CCSize own = icon->getContentSize();
    // Each axis is scaled by itself, so the icon fills the size exactly even if its proportions
    // change.
    icon->setScaleX(size.width / own.width);
    icon->setScaleY(size.height / own.height);
    icon->setAnchorPoint(anchor);
    icon->setPosition(position);
    parent->addChild(icon, 49);
    // Logged only once the icon is attached, so a null return leaves no entry.
    keyIcons.push_back(keyCode);
    return icon;
  }
  void PlayUISound(const char* name) override { sounds.push_back(name); }

  std::map<std::string, std::string> texts;
  std::vector<std::string> missing;
  std::vector<std::string> events;
  std::vector<std::string> sounds;
  // Text boxes that take typing (the widget itself) instead of plain labels.
  bool realTextBoxes = false;
  std::vector<int> keyIcons;
  bool waiting = false;
  bool editing = false;

 private:
  std::string m_folder;
};
