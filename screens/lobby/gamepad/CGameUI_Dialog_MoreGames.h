#pragma once
// The more-games dialog: three picture tiles recommending other games.
// A tile's touch, or its controller key (X left, A centre, B right), opens
// the game's address from the language tables outside the application;
// only plain http and https addresses are opened, others are logged and
// refused. The tile pictures are downloaded from the resource host the
// platform names, indices 0, 1 and 2 from left to right. Main thread only.
#include "cocos2d/extensions/CCInvocation.h"
#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"

namespace cocos2d {
class CCScene;
class CCSpriteUrl;
}  // namespace cocos2d
class GameUI_customBtn;

class CGameUI_Dialog_MoreGames : public CGameUI_Dialog_normalDialog {
 public:
  static constexpr int kNodeTag = 516;
  static constexpr int kTileCount = 3;

  // A scene with a new dialog; without it when the dialog cannot be built.
  static cocos2d::CCScene* scene();
  static CGameUI_Dialog_MoreGames* create();
  // The builder of kScreenMoreGames.
  static void Register();

  CGameUI_Dialog_MoreGames() { setTag(kNodeTag); }
  bool init() override;
  // Builds the tiles on the first entry only: a screen pushed over the
  // dialog and popped enters it again.
  void onEnter() override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  void OnRecommend1Button(cocos2d::CCObject* sender, unsigned int event);
  void OnRecommend2Button(cocos2d::CCObject* sender, unsigned int event);
  void OnRecommend3Button(cocos2d::CCObject* sender, unsigned int event);

  // Tiles 0..2 from left to right; null before the first entry.
  GameUI_customBtn* GetTile(int index) { return m_apTiles[index]; }
  cocos2d::CCSpriteUrl* GetTilePicture(int index) { return m_apPictures[index]; }

 private:
  void BuildTile(int index);
  // Opens the address of the text key of tile 0..2.
  static void OpenRecommendation(int index);

  GameUI_customBtn* m_apTiles[kTileCount] = {};
  cocos2d::CCSpriteUrl* m_apPictures[kTileCount] = {};
  bool m_bTilesBuilt = false;
};
