#include "screens/rewards/notice/CNoticBaseLayer.h"

bool CNoticBaseLayer::init() { return cocos2d::CCLayer::init(); }

void CNoticBaseLayer::onEnter() { cocos2d::CCLayer::onEnter(); }

void CNoticBaseLayer::onEnterTransitionDidFinish() { cocos2d::CCLayer::onEnterTransitionDidFinish(); }

void CNoticBaseLayer::onExit() { cocos2d::CCLayer::onExit(); }
