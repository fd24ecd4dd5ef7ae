#pragma once
// The news tab: the server's items as pages swiped sideways, each with its
// subject, body and picture, and a go-to button in the dialog's bar for an
// item's link. The list comes with entering; the details are asked one at
// a time from drawing, so loading runs only while the tab is shown.
#include <cstdint>
#include <string>
#include <vector>

#include "cocos2d/core/CCSize.h"
#include "net/requests/news/SNewsItem.h"
#include "screens/rewards/notice/CNoticBaseLayer.h"

namespace cocos2d {
class CCSprite;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class GameUI_customBtn;
class GameUI_picker;

class CBoardLayer : public CNoticBaseLayer {
 public:
  // The dialog's page size and the node that holds the link button (its bar
  // layer). Autoreleased; null on failure.
  static CBoardLayer* create(const cocos2d::CCSize& pageSize, cocos2d::CCNode* hostNode);

  void onEnter() override;
  void onExit() override;
  // Loads the next detail; runs only while the tab is drawn.
  void draw() override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  void Show() override;
  void Hide() override;

  void SelectNews(int index);
  void BuildNewsPage(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);
  void OnLinkButton(cocos2d::CCObject* sender, unsigned int event);
  // Opens the link's screen over the root scene; false (the console told)
  // for a type the board does not know.
  static bool JumpToUi(int32_t linkType);
  static std::string MakeLinkLabel(int32_t linkType);

  const std::vector<SNewsItem>& GetItems() const { return m_vecItems; }
  const SNewsItem& GetCurrentItem() const { return m_CurrentItem; }
  int32_t GetCurrentIndex() const { return m_nCurrentIndex; }
  bool IsFirstPageShown() const { return m_bFirstPageShown; }
  bool IsAllLoaded() const { return m_bAllLoaded; }
  GameUI_picker* GetPageList() const { return m_pPageList; }
  GameUI_customBtn* GetLinkButton() const { return m_pLinkButton; }
  cocos2d::CCSprite* GetPreviousMarker() const { return m_pPreviousMarker; }
  cocos2d::CCSprite* GetNextMarker() const { return m_pNextMarker; }

 private:
  CBoardLayer() = default;
  bool InitBoard(const cocos2d::CCSize& pageSize, cocos2d::CCNode* hostNode);
  void RequestNewsList();
  void TakeNewsList();
  void LoadNextDetail();
  void RequestNewsDetail(int32_t newsId);
  void ShowFirstPage(int cellCount);
  // Every completion, answered or lost: the next item may be asked.
  void FinishDetail();
  void ShowFailureOnce(const char* titleKey, int32_t code);

  void OnNewsList(cocos2d::CCObject* request);
  void OnNewsListFailed(cocos2d::CCObject* request);
  void OnNewsContent(cocos2d::CCObject* request);
  void OnNewsContentFailed(cocos2d::CCObject* request);

  GameUI_picker* m_pPageList = nullptr;
  std::vector<SNewsItem> m_vecItems;
  SNewsItem m_CurrentItem;
  GameUI_customBtn* m_pLinkButton = nullptr;
  cocos2d::CCNode* m_pHostNode = nullptr;
  bool m_bFirstPageShown = false;
  cocos2d::CCSprite* m_pPreviousMarker = nullptr;
  cocos2d::CCSprite* m_pNextMarker = nullptr;
  int32_t m_nCurrentIndex = 0;
  bool m_bListReady = false;
  bool m_bDetailInFlight = false;
  int32_t m_nDetailReplies = 0;
  bool m_bAllLoaded = false;
  // One box per board: the details load in the background.
  bool m_bFailureShown = false;
  bool m_bObserving = false;
  cocos2d::CCSize m_PageSize;
};
