#pragma once
// A screen's first-use hint, shown once per installation in a guide-style
// box: the option record's flag remembers it and is saved at once.
namespace cocos2d {
class CCNode;
}

// Shows the hint of `key` over `parent` unless the flag is set (or out of
// range), then sets and saves the flag; true when shown.
bool ShowFirstVisitHintOnce(int flag, const char* key, cocos2d::CCNode* parent);
