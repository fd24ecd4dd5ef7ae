#pragma once
// An item's name in the colour of its quality (0 to 5), optionally led by
// the quality as "+N " when it is above 0. Nothing for a null label.
#include <string>

namespace cocos2d {
class CCLabelTTF;
}

void SetItemNameLabel(cocos2d::CCLabelTTF* label, const std::string& name, int quality, bool prefix);
