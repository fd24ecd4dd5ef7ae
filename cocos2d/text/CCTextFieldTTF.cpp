/*
 * Keeps the typed text apart from what the label shows. Typed bytes reach insertText and
 * deleteBackward, which ask the delegate first and then pass the whole new text to setString. That
 * method alone changes the input and its character count, and gives the base label either the
 * input or the placeholder. Attaching and detaching move the keyboard only after the base class
 * reports success.
 */
#include "cocos2d/text/CCTextFieldTTF.h"

#include "cocos2d/platform/CCEGLViewProtocol.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/text/CCTextFieldDelegate.h"

namespace cocos2d {

namespace {

// True when the top two bits are 10: 0xA9 & 0xC0 is 0x80, while the lead byte 0xC3 gives 0xC0.
bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

int CountCharacters(const std::string& text) {
  int count = 0;
  for (char byte : text) count += IsContinuationByte(byte) ? 0 : 1;
  return count;
}

void SetKeyboardOpen(bool open) {
  if (CCEGLViewProtocol* view = CCDirector::sharedDirector()->getOpenGLView()) view->setIMEKeyboardState(open);
}

}  // namespace

CCTextFieldTTF::CCTextFieldTTF() = default;

CCTextFieldTTF::~CCTextFieldTTF() = default;

CCTextFieldTTF* CCTextFieldTTF::textFieldWithPlaceHolder(const char* placeholder, const char* fontName,
                                                         float fontSize) {
  CCTextFieldTTF* field = new CCTextFieldTTF();
  field->m_pPlaceHolder = placeholder != nullptr ? placeholder : "";
  if (!field->initWithString("", fontName, fontSize)) {
    // Not yet autoreleased, so it is deleted by hand; once in the pool it would be released a
    // second time.
    delete field;
    return nullptr;
  }
  field->autorelease();
  return field;
}

bool CCTextFieldTTF::attachWithIME() {
  const bool attached = CCIMEDelegate::attachWithIME();
  if (attached) SetKeyboardOpen(true);
  return attached;
}

bool CCTextFieldTTF::detachWithIME() {
  const bool detached = CCIMEDelegate::detachWithIME();
  if (detached) SetKeyboardOpen(false);
  return detached;
}

bool CCTextFieldTTF::canAttachWithIME() {
  return m_pDelegate == nullptr || !m_pDelegate->onTextFieldAttachWithIME(this);
}

bool CCTextFieldTTF::canDetachWithIME() {
  return m_pDelegate == nullptr || !m_pDelegate->onTextFieldDetachWithIME(this);
}

void CCTextFieldTTF::insertText(const char* text, int len) {
  if (text == nullptr || len <= 0) return;
  std::string insert(text, static_cast<size_t>(len));
  const size_t lineFeed = insert.find('\n');
  const bool endsInput = lineFeed != std::string::npos;
  // Whatever follows the line feed is dropped: "ab\ncd" offers the delegate "ab", then "\n" on its
  // own.
  if (endsInput) insert.resize(lineFeed);

  if (!insert.empty()) {
    if (m_pDelegate != nullptr &&
        m_pDelegate->onTextFieldInsertText(this, insert.c_str(), static_cast<int>(insert.size()))) {
      // Refusing the text also skips a line feed behind it, so the keyboard stays open.
      return;
    }
    setString((m_pInputText + insert).c_str());
  }
  if (!endsInput) return;
  if (m_pDelegate != nullptr && m_pDelegate->onTextFieldInsertText(this, "\n", 1)) return;
  detachWithIME();
}

// In 61 C3 A9 the count grows from 1 to 2 at A9 and stops at C3, leaving 61.
void CCTextFieldTTF::deleteBackward() {
  const size_t length = m_pInputText.size();
  if (length == 0) return;
  // The last character: its final byte and the continuation bytes before it,
  // back to the byte that leads it.
  size_t count = 1;
  while (count < length && IsContinuationByte(m_pInputText[length - count])) ++count;
  if (m_pDelegate != nullptr &&
      m_pDelegate->onTextFieldDeleteBackward(this, m_pInputText.c_str() + length - count, static_cast<int>(count))) {
    return;
  }
  setString(m_pInputText.substr(0, length - count).c_str());
}

void CCTextFieldTTF::setPlaceHolder(const char* text) {
  m_pPlaceHolder = text != nullptr ? text : "";
  // Calls the base directly, since this class's setString would store the placeholder as input.
  if (m_pInputText.empty()) CCLabelTTF::setString(m_pPlaceHolder.c_str());
}

void CCTextFieldTTF::setString(const char* text) {
  m_pInputText = text != nullptr ? text : "";
  m_nCharCount = CountCharacters(m_pInputText);
  CCLabelTTF::setString(m_pInputText.empty() ? m_pPlaceHolder.c_str() : m_pInputText.c_str());
}

void CCTextFieldTTF::draw() {
  if (m_pDelegate != nullptr && m_pDelegate->onDraw(this)) return;
  if (!m_pInputText.empty()) {
    CCLabelTTF::draw();
    return;
  }
  // A copy, because getColor returns a reference that may follow the setColor below.
  const ccColor3B colour = getColor();
  setColor(m_ColorSpaceHolder);
  CCLabelTTF::draw();
  setColor(colour);
}

}  // namespace cocos2d
