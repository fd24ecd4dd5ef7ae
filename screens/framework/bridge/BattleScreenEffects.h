#pragma once
// The director's post-processing node under a battle screen: the screen
// takes it as its bottom child and, every frame, hands it the game system's
// screen effects (flash, map overlay, rage grey, bloom luminance). Main
// thread only.
namespace cocos2d {
class CCNode;
class CCPostProcessing;
}  // namespace cocos2d
class CGameSystem;

// Makes the director's node a child of `parent` at z-order 0 (leaving its
// old parent without cleanup) when it is not one already; the node's
// targets already cover the window, so it is scaled by the parent's share
// of the window and placed at its origin. The node, or null without one.
cocos2d::CCPostProcessing* TakePostProcessingNode(cocos2d::CCNode* parent);
// Added colour and alpha = the flash; overlay = the map overlay's bytes
// times its strength, truncated into 0..255, or mid grey (no change) when
// the strength is 0 or less; grey = the rage level;
// luminance = the bloom luminance. Nothing for a null node or game system.
void ApplyBattleScreenEffects(cocos2d::CCPostProcessing* post, CGameSystem* game);
// The picture as drawn, for a menu showing the 3D view: white added at alpha
// 0, the neutral mid-grey overlay, no grey, luminance 0. Nothing for null.
void SetNeutralScreenEffects(cocos2d::CCPostProcessing* post);
