#pragma once
// The card lottery after a won campaign battle, shown while the battle
// state is still on: nine face-down cards in three rows, the first row
// free, the second and third paid in credits. One card is drawn through the
// game server ("event/fight_gift"); its gift goes into my record, the card
// opens, a box shows the gift, and then every card turns over with the won
// gift on the chosen one. Only then (or after the server refused the draw)
// may the player close the screen, which leads to the campaign lobby and
// leaves the battle.
//
// From the send until the reveal or a failure no card can be drawn, and the
// price is taken from my record only when the server answered code 0 (the
// reply's balances then stand). A refusal or a failed transfer gives the
// cards back; credits are never lost without a gift. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "cocos2d/core/CCPoint.h"
#include "cocos2d/core/CCSize.h"
#include "cocos2d/extensions/CCControl.h"
#include "screens/framework/base/GameUI_normalScene.h"
#include "screens/report/SLotteryGift.h"

namespace cocos2d {
class CCAction;
class CCLabelTTF;
class CCNode;
class CCScene;
class CCSprite;
}  // namespace cocos2d
class GameUI_customBtn;

class CGameUI_Scene_BattleReport_Lottery : public GameUI_normalScene {
 public:
  static constexpr int kNodeTag = 6;
  static constexpr int kCardCount = SLotteryGift::kMaxGifts;
  static constexpr int kCardsPerRow = 3;
  // The result box, and the reveal's pictures (1000 + card index).
  static constexpr int kResultBoxTag = 1;
  static constexpr int kFirstRevealTag = 1000;
  // Controller keys: draw the card under the cursor, close.
  static constexpr int kDrawKey = 9011;
  static constexpr int kConfirmKey = 9010;
  static constexpr int kTriggerKey = 9060;
  static constexpr const char* kGiftEvent = "GAME_EVENT_RESPONSE_FIGHT_GIFT";
  static constexpr const char* kGiftFailedEvent = "GAME_EVENT_RESPONSE_FIGHT_GIFT_TIMEOUT";

  enum EState {
    kChoosing,   // cards usable
    kWaiting,    // the draw sent, no card usable
    kAnimating,  // the chosen card opening
    kResultBox,  // the gift's box open
    kRevealed,   // every card turned over; only close is left
  };

  // A scene holding the lottery for the battle's game mode; without the
  // layer when it cannot be built.
  static cocos2d::CCScene* scene(int mode);
  static CGameUI_Scene_BattleReport_Lottery* create();
  // The way out: the campaign lobby, then the battle left (modes 101 and
  // 302 only).
  static void ReturnToLobby(int mode);

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  // The close button is the only way out.
  void OnBack() override {}
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;

  // Card 1..9 (left to right, top row first).
  void DrawCard(int card);
  void OnBtnCard(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnBtnClose(cocos2d::CCObject* sender = nullptr,
                  cocos2d::extension::CCControlEvent event = cocos2d::extension::CCControlEventTouchUpInside);
  void GetGiftInfoCallback(cocos2d::CCObject* request);
  void GetGiftInfoTimeout(cocos2d::CCObject* request);
  // The card's opening animation (not yet running) and, through `action`,
  // what runs it to its end and then PlayDone.
  cocos2d::CCSprite* CreateCardAnimation(int card, cocos2d::CCAction** action);
  void PlayDone();
  void PlaceWonGiftAtCard();
  void ShowAllGifts();
  void UpdateGamepadCursor();

  // State for tests.
  EState GetState() const { return m_eState; }
  bool CanDraw() const { return m_bCanDraw; }
  int GetMode() const { return m_nMode; }
  int GetChosenCard() const { return m_nChosenCard; }
  int GetCursor() const { return m_nCursor; }
  int32_t GetWonMerchandise() const { return m_nWonMerchandise; }
  const std::vector<SLotteryGift>& GetGiftList() const { return m_vecGifts; }
  GameUI_customBtn* GetCardButton(int index) const;
  GameUI_customBtn* GetCloseButton() const { return m_pCloseButton; }
  cocos2d::CCLabelTTF* GetTitleLabel() const { return m_pTitleLabel; }
  cocos2d::CCLabelTTF* GetCardLabel(int index) const;
  cocos2d::CCSprite* GetCardBackground(int index) const;
  cocos2d::CCSprite* GetWonIcon() const { return m_pWonIcon; }
  cocos2d::CCSprite* GetCardAnimation() const { return m_pCardAnimation; }
  const std::vector<cocos2d::CCSprite*>& GetSelectionFrames() const { return m_vecSelectionFrames; }
  const std::vector<cocos2d::CCNode*>& GetKeyIcons() const { return m_vecKeyIcons; }

 private:
  CGameUI_Scene_BattleReport_Lottery();

  void BuildRowTips(float s);
  void BuildCards(float s);
  void BuildCloseButton(float s);
  // Card buttons usable or not, as a draw may start or not.
  void SetCardsEnabled(bool enabled);
  // A refused or failed draw: the cards usable again, the chosen one shown.
  void BackToChoosing();
  void ShowCloseButton();
  // The credit price of the card's row (0 for the free row).
  static int32_t CardPrice(int card);
  static int CardRow(int card) { return (card - 1) / kCardsPerRow; }

  int m_nMode = 0;
  GameUI_customBtn* m_pCloseButton = nullptr;
  cocos2d::CCSprite* m_pWonIcon = nullptr;
  cocos2d::CCSprite* m_pCardAnimation = nullptr;
  cocos2d::CCPoint m_aCardPositions[kCardCount];
  GameUI_customBtn* m_apCardButtons[kCardCount] = {};
  int m_nChosenCard = 0;
  bool m_bCanDraw = true;
  cocos2d::CCSize m_CardSize;
  cocos2d::CCLabelTTF* m_pTitleLabel = nullptr;
  std::vector<cocos2d::CCSprite*> m_vecRevealSprites;
  std::vector<SLotteryGift> m_vecGifts;
  std::vector<cocos2d::CCSprite*> m_vecCardBackgrounds;
  std::vector<cocos2d::CCLabelTTF*> m_vecCardLabels;
  std::string m_strWonIconFile;
  int32_t m_nWonMerchandise = 0;
  int m_nCursor = 4;
  int m_nCursorRow = 1;
  int m_nCursorColumn = 1;
  std::vector<cocos2d::CCNode*> m_vecKeyIcons;
  std::vector<cocos2d::CCSprite*> m_vecSelectionFrames;
  EState m_eState = kChoosing;
  // The price of the draw in flight, taken once the server gave the gift.
  int32_t m_nPendingPrice = 0;
};
