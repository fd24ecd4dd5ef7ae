#pragma once
// The game's one log call: printf-style, one line on standard output with the
// prefix "Cocos2d: ". Secrets must never be passed to it.

namespace cocos2d {

void CCLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace cocos2d

#define CCLOG(...) ::cocos2d::CCLog(__VA_ARGS__)
