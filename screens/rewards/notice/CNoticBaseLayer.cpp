#include "screens/rewards/notice/CNoticBaseLayer.h"

namespace {
// Made and destroyed on the main thread only.
int g_nLiveNoticeLayers = 0;
}  // namespace

CNoticBaseLayer::CNoticBaseLayer() { ++g_nLiveNoticeLayers; }

CNoticBaseLayer::~CNoticBaseLayer() { --g_nLiveNoticeLayers; }

int CNoticBaseLayer::LiveLayers() { return g_nLiveNoticeLayers; }

bool CNoticBaseLayer::init() { return cocos2d::CCLayer::init(); }

void CNoticBaseLayer::onEnter() { cocos2d::CCLayer::onEnter(); }

void CNoticBaseLayer::onEnterTransitionDidFinish() { cocos2d::CCLayer::onEnterTransitionDidFinish(); }

void CNoticBaseLayer::onExit() { cocos2d::CCLayer::onExit(); }
