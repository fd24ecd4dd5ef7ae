/*
 * Builds one of three demo pages as a scene and answers the controls on it. create runs
 * initWithPage, which makes the background, panel, title, navigation button and status line, then
 * calls the page's own builder to add its widgets and place the shared button and status line. The
 * scene registers itself as target or delegate of its widgets, and most handlers report through
 * SetStatus. A widget that cannot be made is left out, so its pointer is tested before use.
 * OnNavigate replaces the scene with a newly built one, so nothing entered on a page is carried to
 * the next.
 */
#include "ios/demo/CUIDemoScene.h"

#include <algorithm>
#include <cmath>

#include "cocos2d/extensions/CCControlButton.h"
#include "cocos2d/extensions/CCControlSlider.h"
#include "cocos2d/extensions/CCListView.h"
#include "cocos2d/extensions/CCListViewCell.h"
#include "cocos2d/extensions/CCScale9Sprite.h"
#include "cocos2d/extensions/CCTableView.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/input/CCTouch.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCLayerColor.h"
#include "cocos2d/scene/CCTransitionFade.h"
#include "cocos2d/text/CCLabelBMFont.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/text/CCTextFieldTTF.h"
#include "ios/demo/CMenuFrameDemo.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/CGameUI_CheckBox.h"
#include "screens/framework/widgets/GameUI_New_TextBox.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_progress.h"

using cocos2d::CCPoint;
using cocos2d::CCRect;
using cocos2d::CCSize;
using cocos2d::ccColor3B;
using cocos2d::extension::CCControlButton;
using cocos2d::extension::CCScale9Sprite;
using cocos2d::extension::CCTableView;
using cocos2d::extension::CCTableViewCell;

const char* const CUIDemoScene::kButtonPicture = "GameUI_components_button_0.png";
const char* const CUIDemoScene::kButtonPressedPicture = "GameUI_components_button_1.png";
const char* const CUIDemoScene::kPanelPicture = "GameUI_frame_panel_0.png";
// The track and progress pictures serve twice: for the slider on page 2 and for the progress bar
// on page 3. Changing one alters both widgets.
const char* const CUIDemoScene::kSliderTrackPicture = "GameUI_components_slider_0.png";
const char* const CUIDemoScene::kSliderProgressPicture = "GameUI_components_slider_1.png";
const char* const CUIDemoScene::kSliderThumbPicture = "GameUI_components_slider_2.png";
// Used for the page titles and, scaled down, for the zone names, so the font needs the glyphs of
// both.
const char* const CUIDemoScene::kTitleFont = "demo_title.fnt";
const char* const CUIDemoScene::kCheckOnPicture = "GameUI_components_checkbox_1.png";
const char* const CUIDemoScene::kCheckOffPicture = "GameUI_components_checkbox_0.png";

namespace {

const char kFont[] = "Arial";
// The pictures' cap insets: their frames keep their size.
const CCRect kButtonCaps(12, 12, 24, 24);
// The stretching middle starts 8 in from the left and top and ends at 24, so the corners outside
// it keep their size whatever the panel's size.
const CCRect kPanelCaps(8, 8, 16, 16);

struct SPageLook {
  const char* title;
  const char* navigation;
  cocos2d::ccColor4B background;
};
// Indexed with page - 1, so page 3 reads entry 2. Another page needs an entry here, a wider range
// check and builder choice in initWithPage, and a new modulus in OnNavigate.
const SPageLook kPages[3] = {{"Page 1", "Next page", {24, 30, 44, 255}},
                             {"Page 2", "Next page", {22, 46, 38, 255}},
                             {"Widgets", "Back", {40, 30, 46, 255}}};

// Children of a table cell.
enum { kCellStripeTag = 1, kCellLabelTag = 2 };
constexpr float kCellHigh = 36;
// Picked by row number modulo 2, for the table and the zone list alike: row 0 takes the lighter
// colour, row 1 the darker.
const cocos2d::ccColor4B kStripes[2] = {{40, 58, 88, 255}, {30, 44, 68, 255}};

// Above the controls, so a tap on the field is seen first; it does not
// swallow, so the other widgets still get their touches.
constexpr int kTextFieldTouchPriority = -129;

// Indexes count from zero but the captions from one: idx 0 gives "Cell 1".
std::string CellText(unsigned int idx) { return "Cell " + std::to_string(idx + 1); }
std::string ZoneText(unsigned int row) { return "Zone " + std::to_string(row + 1); }

// The zone rows: the table's stripes, a bitmap-font name at this scale.
constexpr float kZoneHigh = 36;
constexpr float kZoneNameScale = 0.6f;

}  // namespace

// Answers null for a page outside 1 to 3 or a failed base init. The scene is not yet autoreleased
// on that path, so it is deleted directly.
CUIDemoScene* CUIDemoScene::create(int page) {
  CUIDemoScene* scene = new CUIDemoScene();
  if (scene->initWithPage(page)) {
    scene->autorelease();
    return scene;
  }
  delete scene;
  return nullptr;
}

// Makes a button with the shared look but gives it no position, action or parent. The caller does
// all three, and has to test for null first.
CCControlButton* CUIDemoScene::MakeButton(const char* title) {
  cocos2d::CCLabelTTF* label = cocos2d::CCLabelTTF::create(title, kFont, 26);
  CCScale9Sprite* normal = CCScale9Sprite::create(kButtonPicture, CCRect(), kButtonCaps);
  CCControlButton* button = CCControlButton::create(label, normal);
  if (button == nullptr) return nullptr;
  // The pressed picture is optional: without it the button is still returned and only the
  // highlighted title colour marks a press.
  if (CCScale9Sprite* pressed = CCScale9Sprite::create(kButtonPressedPicture, CCRect(), kButtonCaps)) {
    button->setBackgroundSpriteForState(pressed, cocos2d::extension::CCControlStateHighlighted);
  }
  button->setTitleColorForState(ccColor3B{255, 236, 160}, cocos2d::extension::CCControlStateHighlighted);
  return button;
}

// Checks the page before anything else because kPages is indexed with it. The navigation button
// and the status line are added here without a position; each page's builder has to place them.
bool CUIDemoScene::initWithPage(int page) {
  if (page < 1 || page > 3) return false;
  if (!CCScene::init()) return false;
  m_nPage = page;
  const SPageLook& look = kPages[page - 1];
  // Read after CCScene::init, which gives the scene the window's size; every measure below derives
  // from it.
  const CCSize window = getContentSize();

  if (cocos2d::CCLayerColor* background = cocos2d::CCLayerColor::create(look.background)) addChild(background, -1);

  // A 960x640 window gives a panel of 576 x 422.4. The builders place most widgets by fractions of
  // this size, so the layout follows the window.
  const CCSize panelSize(window.width * 0.6f, window.height * 0.66f);
  const CCPoint centre(window.width / 2, window.height / 2);
  if (CCScale9Sprite* panel = CCScale9Sprite::create(kPanelPicture, CCRect(), kPanelCaps)) {
    panel->setPreferredSize(panelSize);
    panel->setPosition(centre);
    addChild(panel, 0);
  }
  m_pTitle = cocos2d::CCLabelBMFont::create(look.title, kTitleFont);
  // Falls back to a system font when the bitmap font cannot be loaded, so the page keeps a title.
  if (m_pTitle == nullptr) m_pTitle = cocos2d::CCLabelTTF::create(look.title, kFont, 40);
  if (m_pTitle != nullptr) {
    m_pTitle->setPosition(CCPoint(centre.x, centre.y + panelSize.height * 0.38f));
    addChild(m_pTitle, 1);
  }
  m_pNavigation = MakeButton(look.navigation);
  if (m_pNavigation != nullptr) {
    m_pNavigation->addTargetWithActionForControlEvent(this, cccontrol_selector(CUIDemoScene::OnNavigate),
                                                      cocos2d::extension::CCControlEventTouchUpInside);
    addChild(m_pNavigation, 1);
  }
  // Page 3 gets the page 2 text here too, and BuildWidgetPage then replaces it.
  m_pStatus = cocos2d::CCLabelTTF::create(page == 1 ? "Pressed 0 times" : "Pick a cell", kFont, 22);
  if (m_pStatus != nullptr) addChild(m_pStatus, 1);

  // Runs last because the builders position the navigation button and the status line made above.
  if (page == 1) {
    BuildFirstPage(centre, panelSize);
  } else if (page == 2) {
    BuildSecondPage(centre, panelSize);
  } else {
    BuildWidgetPage(centre, panelSize);
  }
  return true;
}

void CUIDemoScene::BuildFirstPage(const CCPoint& centre, const CCSize& panel) {
  // Left column: the zone list, from under the title to the status line.
  const float left = centre.x - panel.width / 2;
  // Heights are measured up from the panel's lower edge, since y grows upwards in cocos2d. With a
  // 640-high window bottom is 320 - 211.2 = 108.8.
  const float bottom = centre.y - panel.height / 2;
  m_pZones = cocos2d::extension::CCListView::create(cocos2d::extension::CCListViewModeVertical);
  if (m_pZones != nullptr) {
    m_pZones->setContentSize(CCSize(panel.width * 0.26f, panel.height * 0.62f));
    m_pZones->setPosition(CCPoint(left + panel.width * 0.03f, bottom + panel.height * 0.16f));
    m_pZones->setDelegate(this);
    m_pZones->setSeparatorStyle(cocos2d::extension::CCListViewCellSeparatorStyleSingleLine);
    addChild(m_pZones, 1);
    // Comes after the size and the delegate are set: loading the rows calls back into this scene,
    // and CCListView_cellForRow takes each row's width from the list's content size.
    m_pZones->reload();
  }

  // Right column: the two buttons and the status line.
  const float column = centre.x + panel.width * 0.15f;
  if (m_pNavigation != nullptr) m_pNavigation->setPosition(CCPoint(column, centre.y + panel.height * 0.08f));
  m_pCounter = MakeButton("Press me");
  if (m_pCounter != nullptr) {
    // A wide, low button: the same picture stretched.
    m_pCounter->setPreferredSize(CCSize(panel.width * 0.6f, 52));
    m_pCounter->setPosition(CCPoint(column, centre.y - panel.height * 0.16f));
    m_pCounter->addTargetWithActionForControlEvent(this, cccontrol_selector(CUIDemoScene::OnCount),
                                                   cocos2d::extension::CCControlEventTouchUpInside);
    addChild(m_pCounter, 1);
  }
  if (m_pStatus != nullptr) m_pStatus->setPosition(CCPoint(column, centre.y - panel.height * 0.36f));
}

void CUIDemoScene::BuildSecondPage(const CCPoint& centre, const CCSize& panel) {
  // Left column: the table, from under the title to the status line.
  const float left = centre.x - panel.width / 2;
  const float bottom = centre.y - panel.height / 2;
  const CCSize tableSize(panel.width * 0.4f, panel.height * 0.62f);
  // This scene supplies the cells and, as the delegate set below, also hears the taps on them.
  m_pTable = CCTableView::create(this, tableSize);
  if (m_pTable != nullptr) {
    // The table's default order starts with cell 0 at the bottom; this puts it at the top.
    m_pTable->setVerticalFillOrder(cocos2d::extension::kCCTableViewFillTopDown);
    m_pTable->setDelegate(this);
    m_pTable->setPosition(CCPoint(left + panel.width * 0.06f, bottom + panel.height * 0.16f));
    addChild(m_pTable, 1);
  }
  if (m_pStatus != nullptr) {
    // Half the table's width is added so that the line is centred under the table. In a 960-wide
    // window x is 192 + 34.56 + 115.2 = 341.76.
    m_pStatus->setPosition(CCPoint(left + panel.width * 0.06f + tableSize.width / 2, bottom + panel.height * 0.08f));
  }

  // Right column: the slider and its value, the text field, Back.
  const float column = centre.x + panel.width * 0.24f;
  const float columnWidth = panel.width * 0.44f;
  m_pSlider = cocos2d::extension::CCControlSlider::create(kSliderTrackPicture, kSliderProgressPicture,
                                                           kSliderThumbPicture);
  if (m_pSlider != nullptr) {
    // Only ever shrinks the slider. With a column of 253.44, a track 500 wide is scaled to about
    // 0.51, while one 200 wide stays at 1 rather than being stretched.
    m_pSlider->setScale(std::min(1.0f, columnWidth / m_pSlider->getContentSize().width));
    m_pSlider->setPosition(CCPoint(column, bottom + panel.height * 0.66f));
    m_pSlider->addTargetWithActionForControlEvent(this, cccontrol_selector(CUIDemoScene::OnSlide),
                                                  cocos2d::extension::CCControlEventValueChanged);
    addChild(m_pSlider, 1);
  }
  m_pSliderValue = cocos2d::CCLabelTTF::create("Volume 50%", kFont, 20);
  if (m_pSliderValue != nullptr) {
    m_pSliderValue->setPosition(CCPoint(column, bottom + panel.height * 0.56f));
    addChild(m_pSliderValue, 1);
  }
  // Set once the action and the value label are both in place, because OnSlide does nothing while
  // the label is missing. The label's first text already matches this value.
  if (m_pSlider != nullptr) m_pSlider->setValue(0.5f);

  const CCSize fieldBox(columnWidth, 40);
  const CCPoint fieldCentre(column, bottom + panel.height * 0.40f);
  if (CCScale9Sprite* box = CCScale9Sprite::create(kPanelPicture, CCRect(), kPanelCaps)) {
    box->setPreferredSize(fieldBox);
    box->setPosition(fieldCentre);
    addChild(box, 1);
  }
  // A separate panel picture serves as the field's frame. The field is added at order 2 so that it
  // draws over the frame at order 1.
  m_pTextField = cocos2d::CCTextFieldTTF::textFieldWithPlaceHolder("Tap to type a name", kFont, 20);
  if (m_pTextField != nullptr) {
    m_pTextField->setColorSpaceHolder(ccColor3B{150, 160, 180});
    m_pTextField->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pTextField->setPosition(fieldCentre);
    addChild(m_pTextField, 2);
  }
  if (m_pNavigation != nullptr) m_pNavigation->setPosition(CCPoint(column, bottom + panel.height * 0.18f));

  // Below the panel: a framed box with more lines than it shows.
  const CCSize framedSize(panel.width * 0.8f, 84);
  m_pFramedBox = GameUI_New_TextBox::create(
      "Framed text box\nDrag the text to scroll it\nTap to write, Return adds a line\nThe bar on the right\n"
      "shows where you are",
      framedSize, 512, kFont, 18);
  if (m_pFramedBox != nullptr) {
    m_pFramedBox->setPosition(CCPoint(centre.x, bottom - 58));
    addChild(m_pFramedBox, 1);
  }
}

// Lays out two columns, 0.22 of the panel's width to either side of the centre: at x 353.28 and
// 606.72 in a 960-wide window. The input row goes below the panel and the menu frame's button
// outside it.
void CUIDemoScene::BuildWidgetPage(const CCPoint& centre, const CCSize& panel) {
  const float left = centre.x - panel.width * 0.22f;
  const float right = centre.x + panel.width * 0.22f;
  const float bottom = centre.y - panel.height / 2;
  // Left column: a picture button whose caption is a language text, the
  // progress bar it fills, and a check box.
  m_pFill = GameUI_customBtn::create(GetUITextByKey("GAME_MSG_OK").c_str(), kButtonPicture, kButtonPressedPicture,
                                     this, cccontrol_selector(CUIDemoScene::OnFill), CCSize(panel.width * 0.34f, 48));
  if (m_pFill != nullptr) {
    m_pFill->setPosition(CCPoint(left, bottom + panel.height * 0.66f));
    addChild(m_pFill, 1);
  }
  m_pProgress = GameUI_progress::create(cocos2d::CCSprite::create(kSliderTrackPicture),
                                        cocos2d::CCSprite::create(kSliderProgressPicture),
                                        CCSize(panel.width * 0.34f, 16));
  if (m_pProgress != nullptr) {
    // The interval equals the step OnFill adds, and the start value is a multiple of it, so each
    // press moves the bar to the next snapping point. Change the interval and the step together.
    m_pProgress->setSnappingInterval(10);
    m_pProgress->setValue(30);
    m_pProgress->setPosition(CCPoint(left, bottom + panel.height * 0.50f));
    addChild(m_pProgress, 1);
  }
  // The scene is passed in to hear the changes, which arrive in OnCheckBoxChanged.
  m_pCheckBox = CGameUI_CheckBox::create(kCheckOnPicture, kCheckOffPicture, this, 1, CCSize(32, 32), "components",
                                         true);
  if (m_pCheckBox != nullptr) {
    m_pCheckBox->setPosition(CCPoint(left - 16, bottom + panel.height * 0.30f));
    addChild(m_pCheckBox, 1);
  }
  // Right column: a frame animation, the message box and the toast.
  if (cocos2d::CCSprite* spin = CreateFrameAnimationSprite(1, "GameUI_demo_spin_%d.png", 0, 3, 0.15f, "icon", 0)) {
    spin->setPosition(CCPoint(right, bottom + panel.height * 0.70f));
    addChild(spin, 1);
  }
  m_pBox = GameUI_customBtn::create(GetUITextByKey("GAME_MSG_TITLE_NOTES").c_str(), kButtonPicture,
                                    kButtonPressedPicture, this, cccontrol_selector(CUIDemoScene::OnMessageBox),
                                    CCSize(panel.width * 0.34f, 44));
  if (m_pBox != nullptr) {
    m_pBox->setPosition(CCPoint(right, bottom + panel.height * 0.50f));
    addChild(m_pBox, 1);
  }
  m_pToast = GameUI_customBtn::create(GetUITextByKey("GAME_UI_GLOBAL_PRODUCT_SHORTNAME").c_str(), kButtonPicture,
                                      kButtonPressedPicture, this, cccontrol_selector(CUIDemoScene::OnToast),
                                      CCSize(panel.width * 0.34f, 44));
  if (m_pToast != nullptr) {
    m_pToast->setPosition(CCPoint(right, bottom + panel.height * 0.34f));
    addChild(m_pToast, 1);
  }
  if (m_pNavigation != nullptr) m_pNavigation->setPosition(CCPoint(right, bottom + panel.height * 0.14f));
  BuildInputRow(centre, panel);
  m_pMenuFrame = MakeButton("Menu frame");
  if (m_pMenuFrame != nullptr) {
    // The window's top-left corner, clear of the panel and the input row.
    const CCSize window = getContentSize();
    m_pMenuFrame->setPreferredSize(CCSize(150, 40));
    // The position is the button's centre: at 150 x 40 it spans x 15 to 165 and ends 4 below the
    // window's top edge.
    m_pMenuFrame->setPosition(CCPoint(90, window.height - 24));
    m_pMenuFrame->addTargetWithActionForControlEvent(this, cccontrol_selector(CUIDemoScene::OnMenuFrame),
                                                     cocos2d::extension::CCControlEventTouchUpInside);
    addChild(m_pMenuFrame, 1);
  }
  if (m_pStatus != nullptr) {
    m_pStatus->setString("Tap the widgets");
    m_pStatus->setPosition(CCPoint(left, bottom + panel.height * 0.14f));
  }
}

void CUIDemoScene::BuildInputRow(const CCPoint& centre, const CCSize& panel) {
  // Below the panel: a name box, a password box (Return in the first moves
  // on, in the second finishes) and the waiting overlay's button.
  const float y = centre.y - panel.height / 2 - 44;
  const CCSize boxSize(panel.width * 0.3f, 36);
  // The first two places are for the boxes and the third for the waiting button. In a 960-wide
  // window they are 284.16, 480 and 675.84.
  const float xs[3] = {centre.x - panel.width * 0.34f, centre.x, centre.x + panel.width * 0.34f};
  GameUI_TextBox* boxes[2] = {};
  const char* placeholders[2] = {"Player name", "Password"};
  for (int i = 0; i < 2; ++i) {
    if (CCScale9Sprite* frame = CCScale9Sprite::create(kPanelPicture, CCRect(), kPanelCaps)) {
      // Leaves a border of 6 at each side and 4 above and below the text box.
      frame->setPreferredSize(CCSize(boxSize.width + 12, boxSize.height + 8));
      frame->setPosition(CCPoint(xs[i], y));
      addChild(frame, 1);
    }
    boxes[i] = GameUI_TextBox::create(placeholders[i], kFont, 22, i == 1, boxSize, 20);
    // The slot stays null and its frame stays on screen; the linking below tests for this.
    if (boxes[i] == nullptr) continue;
    // Anchored at its left edge, the box has to start half its width left of the frame's centre to
    // line up with it: 284.16 - 86.4 = 197.76 for the first.
    boxes[i]->setAnchorPoint(CCPoint(0, 0.5f));
    boxes[i]->setPosition(CCPoint(xs[i] - boxSize.width / 2, y));
    addChild(boxes[i], 2);
  }
  m_pNameBox = boxes[0];
  m_pPasswordBox = boxes[1];
  // Return is set up only when both boxes exist, because the first has to point at the second.
  // With one missing, the other gets no Return behaviour here and OnTextBoxEnterPressed is not
  // wired up.
  if (boxes[0] != nullptr && boxes[1] != nullptr) {
    boxes[0]->SetReturnKeyType(GameUI_TextBox::kReturnNext);
    boxes[0]->SetNextTextBox(boxes[1]);
    boxes[1]->SetReturnKeyType(GameUI_TextBox::kReturnFinish);
    boxes[1]->SetEnterPressDelegate(this);
  }
  m_pWait = MakeButton("Wait 2 s");
  if (m_pWait != nullptr) {
    m_pWait->setPreferredSize(CCSize(panel.width * 0.3f, 44));
    m_pWait->setPosition(CCPoint(xs[2], y));
    m_pWait->addTargetWithActionForControlEvent(this, cccontrol_selector(CUIDemoScene::OnWait),
                                                cocos2d::extension::CCControlEventTouchUpInside);
    addChild(m_pWait, 1);
  }
}

// Shows the overlay and schedules a single call to OnWaitOver two seconds later. That call is what
// takes the overlay down, so the two have to stay paired.
void CUIDemoScene::OnWait(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) {
  ShowHttpWaiting(1);
  scheduleOnce(schedule_selector(CUIDemoScene::OnWaitOver), 2.0f);
}

void CUIDemoScene::OnWaitOver(float) { ShowHttpWaiting(0); }

// Reached by Return in the password box, where BuildInputRow sets this scene as delegate. It reads
// neither box.
void CUIDemoScene::OnTextBoxEnterPressed() { SetStatus("Signed in"); }

void CUIDemoScene::OnFill(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) {
  if (m_pProgress == nullptr) return;
  // Wraps to empty once the bar is full: 30 becomes 40, and the maximum becomes 0.
  const float next = m_pProgress->getValue() >= m_pProgress->getMaximumValue() ? 0 : m_pProgress->getValue() + 10;
  m_pProgress->setValue(next);
  // Reads the value back from the bar instead of printing next, so the text shows what the bar
  // settled on after snapping.
  SetStatus("Filled " + std::to_string(static_cast<int>(m_pProgress->getValue())) + "%");
}

void CUIDemoScene::OnMessageBox(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) {
  CGameUI_messagebox::MessageBox(this, 0, nullptr, GetUITextByKey("GAME_MSG_TITLE_NOTES").c_str(),
                                 GetUITextByKey("GAME_UI_GLOBAL_PRODUCT_FULLNAME").c_str(), 0);
}

void CUIDemoScene::OnToast(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) {
  CGameUI_popMessage::ShowPopMessage(GetUITextByKey("GAME_UI_GLOBAL_PRODUCT_FULLNAME").c_str(), this, 0, 2.0f,
                                     CCSize(420, 90), nullptr, nullptr, 0, 0, 0, 0);
}

// Ignores which box changed, since the page has a single one; a second box would need the sender
// or the number told apart.
void CUIDemoScene::OnCheckBoxChanged(CGameUI_CheckBox*, int32_t, bool checked) {
  SetStatus(checked ? "Switched on" : "Switched off");
}

// Only page 2 makes a text field, so the other pages never register for touches. This also runs
// when the scene returns to the screen, so the registration has to be undone in onExit, under the
// same condition.
void CUIDemoScene::onEnter() {
  CCScene::onEnter();
  if (m_pTextField != nullptr) {
    cocos2d::CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTextFieldTouchPriority,
                                                                                     false);
  }
}

void CUIDemoScene::onExit() {
  if (m_pTextField != nullptr) {
    // Closes the keyboard while the field is still on the running scene. Removing the delegate
    // next keeps a scene that has left the screen from receiving touches.
    m_pTextField->detachWithIME();
    cocos2d::CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
  }
  CCScene::onExit();
}

// Opens the keyboard for a tap on the field and closes it for a tap anywhere else. It answers
// false on every path, so the touch is never claimed and the controls beneath still get it.
bool CUIDemoScene::ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent*) {
  if (m_pTextField == nullptr) return false;
  // View coordinates grow downwards and the scene's upwards: in a 640-high view a touch at y 100
  // becomes 540. The field is a direct child of the scene, so its bounding box can be compared
  // with this point directly.
  const CCPoint where = cocos2d::CCDirector::sharedDirector()->convertToGL(touch->locationInView());
  CCRect box = m_pTextField->boundingBox();
  // The field's box, or the empty field's placeholder, may be small: the
  // whole line counts.
  box.origin.y -= 10;
  // The origin went down by 10, so 20 more height adds 10 at the top as well: a box 24 high
  // accepts taps over 44.
  box.size.height += 20;
  if (box.containsPoint(where)) {
    m_pTextField->attachWithIME();
  } else {
    m_pTextField->detachWithIME();
  }
  return false;
}

// Gives an empty string, not null, when there is no label. Otherwise the text belongs to the
// label, so copy it before the next SetStatus.
const char* CUIDemoScene::GetStatusText() const { return m_pStatus != nullptr ? m_pStatus->getString() : ""; }

void CUIDemoScene::SetStatus(const std::string& text) {
  if (m_pStatus != nullptr) m_pStatus->setString(text.c_str());
}

// Steps through the pages in a ring: 1 to 2, 2 to 3, and 3 back to 1, which is why page 3's button
// reads "Back". If the next page cannot be made, the current one stays.
void CUIDemoScene::OnNavigate(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) {
  CUIDemoScene* next = create(m_nPage % 3 + 1);
  if (next == nullptr) return;
  if (cocos2d::CCTransitionFade* fade = cocos2d::CCTransitionFade::create(kFadeSeconds, next)) {
    cocos2d::CCDirector::sharedDirector()->replaceScene(fade);
  }
}

// Pushes instead of replacing, so this page stays on the director's stack with its state and the
// menu screen's popScene comes back to it.
void CUIDemoScene::OnMenuFrame(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) {
  if (cocos2d::CCScene* menu = CMenuFrameDemo::scene()) {
    cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCTransitionFade::create(kFadeSeconds, menu));
  }
}

// Counts first, so the first press reads "Pressed 1 time" and later ones use the plural.
void CUIDemoScene::OnCount(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) {
  ++m_nPresses;
  SetStatus("Pressed " + std::to_string(m_nPresses) + (m_nPresses == 1 ? " time" : " times"));
}

void CUIDemoScene::OnSlide(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) {
  if (m_pSlider == nullptr || m_pSliderValue == nullptr) return;
  // Rounds rather than cuts: a value of 0.296 shows as 30%, not 29%.
  const int percent = static_cast<int>(std::lround(m_pSlider->getValue() * 100));
  m_pSliderValue->setString(("Volume " + std::to_string(percent) + "%").c_str());
}

// Each cell is as wide as the table's visible area; a null table gives width 0.
CCSize CUIDemoScene::cellSizeForTable(CCTableView* table) {
  return CCSize(table != nullptr ? table->getViewSize().width : 0, kCellHigh);
}

// Takes a cell the table no longer shows, or builds one if there is none, then sets colour and
// text in either case. A reused cell still carries its former row: one that showed "Cell 3" and
// now serves idx 13 needs the darker stripe and "Cell 14".
CCTableViewCell* CUIDemoScene::tableCellAtIndex(CCTableView* table, unsigned int idx) {
  const CCSize size = cellSizeForTable(table);
  CCTableViewCell* cell = table->dequeueCell();
  if (cell == nullptr) {
    cell = new CCTableViewCell();
    cell->autorelease();
    // Two units shorter than the cell, 34 of 36, which leaves a gap between neighbouring stripes.
    if (cocos2d::CCLayerColor* stripe = cocos2d::CCLayerColor::create(kStripes[0], size.width, size.height - 2)) {
      cell->addChild(stripe, 0, kCellStripeTag);
    }
    if (cocos2d::CCLabelTTF* label = cocos2d::CCLabelTTF::create("", kFont, 20)) {
      label->setPosition(CCPoint(size.width / 2, size.height / 2));
      cell->addChild(label, 1, kCellLabelTag);
    }
  }
  // Children are found by tag because a reused cell brings only itself. Either may be absent if it
  // could not be made, so each result is tested.
  if (auto* stripe = dynamic_cast<cocos2d::CCLayerColor*>(cell->getChildByTag(kCellStripeTag))) {
    const cocos2d::ccColor4B& colour = kStripes[idx % 2];
    // Sets red, green and blue only. The alpha stays as created, which suits both stripes because
    // theirs is equal.
    stripe->setColor(ccColor3B{colour.r, colour.g, colour.b});
  }
  if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(cell->getChildByTag(kCellLabelTag))) {
    label->setString(CellText(idx).c_str());
  }
  return cell;
}

unsigned int CUIDemoScene::numberOfCellsInTableView(CCTableView*) { return kCellCount; }

void CUIDemoScene::tableCellTouched(CCTableView*, CCTableViewCell* cell) {
  // Stores the index from zero while the status counts from one: the third cell gives 2 and
  // "Picked Cell 3".
  m_nPicked = static_cast<int>(cell->getIdx());
  SetStatus("Picked " + CellText(cell->getIdx()));
}

void CUIDemoScene::CCListView_numberOfCells(cocos2d::extension::CCListView*,
                                            cocos2d::extension::CCListViewDelegateData* data) {
  // The list's callbacks return nothing; answers go back through the data structure.
  data->numberOfRows = kZoneCount;
}

// Builds a new cell on each call, unlike the table, which reuses its own. The result goes into
// data->cell; if the cell cannot be initialised it is deleted and that field is left untouched.
void CUIDemoScene::CCListView_cellForRow(cocos2d::extension::CCListView* list,
                                         cocos2d::extension::CCListViewDelegateData* data) {
  const cocos2d::ccColor4B& colour = kStripes[data->row % 2];
  cocos2d::extension::CCListViewCell* cell = new cocos2d::extension::CCListViewCell();
  const float wide = list != nullptr ? list->getContentSize().width : 0;
  if (!cell->initWithColor(colour, wide, kZoneHigh)) {
    delete cell;
    return;
  }
  // Gives up this function's own reference, so the cell lives on only through whoever retains it
  // after the call.
  cell->autorelease();
  cell->setSelectedColor(ccColor3B{70, 110, 170});
  cell->setSeparatorLineColor(ccColor3B{16, 22, 34});
  if (cocos2d::CCLabelBMFont* name = cocos2d::CCLabelBMFont::create(ZoneText(data->row).c_str(), kTitleFont)) {
    name->setScale(kZoneNameScale);
    name->setPosition(CCPoint(wide / 2, kZoneHigh / 2));
    cell->addChild(name);
  }
  data->cell = cell;
}

void CUIDemoScene::CCListView_didClickCellAtRow(cocos2d::extension::CCListView*,
                                                cocos2d::extension::CCListViewDelegateData* data) {
  // Kept from zero, like the table's pick, and in a field of its own.
  m_nPickedZone = static_cast<int>(data->row);
  SetStatus("Picked " + ZoneText(data->row));
}
