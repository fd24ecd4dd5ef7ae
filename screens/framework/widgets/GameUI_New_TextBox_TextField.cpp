/*
 * Acts as its own text field delegate, so text from the keyboard passes through the callbacks here
 * instead of the base class's editing. Each callback works out the complete new string and hands
 * it to ShowStored, which sets it and lets the box refit its scroll bar.
 */
#include "screens/framework/widgets/GameUI_New_TextBox_TextField.h"

#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/scene/CCDirector.h"
#include "screens/framework/widgets/GameUI_New_TextBox.h"

using namespace cocos2d;

GameUI_New_TextBox_TextField* GameUI_New_TextBox_TextField::create(const char* placeholder, const char* fontName,
                                                                   float fontSize, int maxLength) {
  auto* field = new GameUI_New_TextBox_TextField();
  // A null font name falls back to Helvetica.
  if (!field->initWithString("", fontName != nullptr ? fontName : "Helvetica", fontSize)) {
    delete field;
    return nullptr;
  }
  field->autorelease();
  field->setPlaceHolder(placeholder);
  field->m_nMaxLength = maxLength;
  return field;
}

void GameUI_New_TextBox_TextField::onEnter() {
  CCTextFieldTTF::onEnter();
  CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
  // Without this the insert and delete callbacks below would not be asked, and the byte limit
  // would not apply.
  setDelegate(this);
}

void GameUI_New_TextBox_TextField::onExit() {
  // Closes the keyboard before the field leaves the stage, so no further typing is directed at it.
  detachWithIME();
  CCTextFieldTTF::onExit();
  CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

// The text is set first, because the box measures the field's new height.
void GameUI_New_TextBox_TextField::ShowStored(const std::string& stored) {
  setString(stored.c_str());
  if (m_pBox != nullptr) m_pBox->UpdateScrollBar();
}

bool GameUI_New_TextBox_TextField::onTextFieldDetachWithIME(CCTextFieldTTF*) {
  ShowStored(getString());
  return false;
}

// Returning true tells the base class not to insert the text itself, both when it was stored here
// and when it was refused.
bool GameUI_New_TextBox_TextField::onTextFieldInsertText(CCTextFieldTTF*, const char* text, int len) {
  if (text == nullptr || len <= 0) return true;
  const std::string stored = getString();
  const size_t limit = m_nMaxLength > 0 ? static_cast<size_t>(m_nMaxLength) : 0;
  // With a limit of 1024 and 1020 bytes stored, a piece of 4 bytes fits and one of 6 is dropped. A
  // limit of zero or less refuses all typing.
  if (stored.size() + static_cast<size_t>(len) > limit) return true;  // dropped whole
  ShowStored(stored + std::string(text, static_cast<size_t>(len)));
  return true;
}

bool GameUI_New_TextBox_TextField::onTextFieldDeleteBackward(CCTextFieldTTF*, const char*, int len) {
  std::string stored = getString();
  const size_t cut = len > 0 ? static_cast<size_t>(len) : 0;
  // Cuts len bytes off the end: 10 stored bytes less a 3-byte character leave 7. A cut as long as
  // the text or longer empties it.
  stored.resize(cut < stored.size() ? stored.size() - cut : 0);
  ShowStored(stored);
  return true;
}
