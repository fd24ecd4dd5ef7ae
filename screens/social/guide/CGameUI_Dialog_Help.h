#pragma once
// The help book: a catalogue of the help pages on the left, the chosen
// page's title and text on the right, and a button that opens the product's
// home page in the browser (hidden on partner-store builds, which lead
// nowhere outside the store). The pages live in the language tables; the
// dialog only builds their keys from two formats. It always opens on the
// fourth page. Main thread only.
#include <string>

#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"

namespace cocos2d {
class CCLabelTTF;
class CCObject;
class CCScene;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class GameUI_customBtn;
class GameUI_picker;

class CGameUI_Dialog_Help : public CGameUI_Dialog_normalDialog {
 public:
  static constexpr int kNodeTag = 504;
  static constexpr int kPageCount = 49;
  static constexpr int kOpeningPage = 3;

  // A new scene with a new dialog; the scene empty when the dialog cannot
  // be built.
  static cocos2d::CCScene* scene();
  // The texts of page i (0..48): the keys the title and content formats
  // give with i + 1, looked up; a missing key reads as itself.
  static std::string GetPageTitle(int page);
  static std::string GetPageContent(int page);

  CGameUI_Dialog_Help() { setTag(kNodeTag); }
  ~CGameUI_Dialog_Help() override;

  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  // Shows page i and scrolls the catalogue to it; nothing outside 0..48.
  void SetPage(int page);
  // The catalogue's cells, the cell it rests on and a tap on a cell.
  void BuildCatalogRow(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);
  void OnCatalogRest(int index);
  void OnCatalogTouched(int index);
  // Opens the home page (the cover page address), plain http or https only.
  void OnHomePageButton(cocos2d::CCObject* sender, unsigned int event);

  GameUI_picker* GetCatalog() const { return m_pCatalog; }
  cocos2d::CCLabelTTF* GetPageTitleLabel() const { return m_pPageTitle; }
  cocos2d::CCLabelTTF* GetPageContentLabel() const { return m_pPageContent; }
  GameUI_customBtn* GetHomePageButton() const { return m_pHomePageButton; }
  // The page shown; -1 before the first.
  int GetShownPage() const { return m_nShownPage; }

 private:
  void BuildHomePageButton(float s, float centreX);
  void OpenHomePage();

  GameUI_picker* m_pCatalog = nullptr;
  cocos2d::CCLabelTTF* m_pPageTitle = nullptr;
  cocos2d::CCLabelTTF* m_pPageContent = nullptr;
  GameUI_customBtn* m_pHomePageButton = nullptr;
  int m_nCatalogCells = 0;
  int m_nShownPage = -1;
};
