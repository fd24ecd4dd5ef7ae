#pragma once
#include "cocos2d/core/ccTypes.h"

namespace cocos2d {

// The blend function a drawable node draws with.
class CCBlendProtocol {
 public:
  virtual ~CCBlendProtocol() = default;
  virtual void setBlendFunc(ccBlendFunc blendFunc) = 0;
  virtual ccBlendFunc getBlendFunc() = 0;
};

}  // namespace cocos2d
