#pragma once

namespace cocos2d {

// A node that shows a text: lets callers (buttons, text fields) set the text
// without knowing which kind of label they hold.
class CCLabelProtocol {
 public:
  virtual ~CCLabelProtocol() = default;
  virtual void setString(const char* label) = 0;
  virtual const char* getString() = 0;
};

}  // namespace cocos2d
