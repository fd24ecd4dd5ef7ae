/*
 * Shows one player's profile as a card and turns its buttons and controller keys into actions. A
 * new card knows only a uid: once its scene is in view the profile is requested, the reply is
 * copied into m_stRoleInfo, and the next tick builds the content from that copy. m_llTargetUid
 * keeps the uid until the build and then becomes -1, so a later return to the screen redraws the
 * card instead of asking again. Observers and timers are dropped in onExit. A rebuild replaces all
 * children of the content layer, so button pointers hold only until the next BuildCard.
 */
#include "screens/lobby/player/CGameUI_Dialog_UserInfo.h"

#include <string>

#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/tables/levels/LevelQueries.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "net/requests/arena/CGameHttp_UserRoleInfo.h"
#include "net/requests/relation/CGameHttp_Build_Relation.h"
#include "net/requests/relation/CGameHttp_Delete_Relation.h"
#include "net/requests/relation/CGameHttp_Get_Relation_List.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/RankUtilities.h"
#include "screens/framework/widgets/CCSpriteUrl.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/social/friends/MyBrokeragePrice.h"

using namespace cocos2d;
using cocos2d::extension::CCNotificationCenter;

namespace {

constexpr int kCardZ = 3;
constexpr float kCardPollSeconds = 0.5f;
constexpr float kCardKeyIconSide = 32 * 0.8f;

const ccColor3B kCardWhite = {255, 255, 255};

// Makes one white line of text and adds it to the parent. Null comes back when the label cannot be
// made, and BuildCard stores that null in m_pPvpLine or m_pArenaLine, so users of those lines must
// check.
CCLabelTTF* AddCardLabel(CCNode* parent, const std::string& text, const CCPoint& anchor, const CCPoint& position) {
  CCLabelTTF* label = CreateUILabel(text.c_str(), 1, GetUIFontSize(1));
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(anchor);
  label->setPosition(position);
  label->setColor(kCardWhite);
  parent->addChild(label, kCardZ);
  return label;
}

// The key hint on a button, 0.8 of the shared key-icon size; only with a
// controller attached.
void AddCardKeyIcon(CCNode* button, int keyCode, const CCPoint& position, const CCPoint& anchor) {
  IUIKit* kit = GetUIKit();
  if (kit == nullptr || button == nullptr) return;
  // The side follows the UI scale: at scale 2 it is 32 * 0.8 * 2 = 51.2.
  const float side = kCardKeyIconSide * GetUIScale();
  kit->CreateGamepadKeyIcon(keyCode, button, position, anchor, CCSize(side, side), 0, nullptr);
}

}  // namespace

// The three values are stored before the caller pushes the scene, because
// onEnterTransitionDidFinish and BuildCard read them. The scene is autoreleased, so the caller
// must push or retain it before the current pool drains.
CCScene* CGameUI_Dialog_UserInfo::scene(const long long& uid, int mode, int price) {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  if (CGameUI_Dialog_UserInfo* card = create()) {
    card->m_llTargetUid = uid;
    card->m_nMode = mode;
    card->m_nChallengePrice = price;
    scene->addChild(card);
  }
  return scene;
}

CGameUI_Dialog_UserInfo* CGameUI_Dialog_UserInfo::create() {
  auto* card = new CGameUI_Dialog_UserInfo();
  // A failed init leaves an object that no pool knows, so it is deleted here. A good card goes to
  // the autorelease pool and lives on through the retain of addChild.
  if (!card->init()) {
    delete card;
    return nullptr;
  }
  card->autorelease();
  return card;
}

void CGameUI_Dialog_UserInfo::Register() {
  RegisterScreenBuilder(kScreenUserInfo, [](const SScreenArgs& args) {
    const long long uid = args.id;
    return scene(uid, args.values[0], args.values[1]);
  });
}

int32_t CGameUI_Dialog_UserInfo::GetMyProtectorLimit() {
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return 0;
  // GetMaxProtectorCount is asked only for real levels; level 12, for one, gives 2 by the rule in
  // the header.
  const int32_t level = mine->m_Role.GetLevel();
  return level < 1 ? 0 : GetMaxProtectorCount(level);
}

bool CGameUI_Dialog_UserInfo::init() {
  if (!CGameUI_Dialog_normalDialog::init()) return false;
  setTag(kNodeTag);
  // The picture is swapped only when the ornament is a sprite and the texture loads. Otherwise the
  // base dialog's ornament stays and init still succeeds.
  if (auto* ornament = dynamic_cast<CCSprite*>(m_pTitleOrnament)) {
    if (CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(
            CheckImageFile("frame", "GameUI_frame_dialogTitle_0.png").c_str())) {
      ornament->setTexture(texture);
    }
  }
  return true;
}

// Runs at the first showing and again on each return from a screen pushed over the card, which is
// why onExit undoes the observers and the timer. The observers come before the timer, so they are
// in place for the first list reply.
void CGameUI_Dialog_UserInfo::onEnter() {
  CGameUI_Dialog_normalDialog::onEnter();
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setString(GetUITextByKey("GAME_UI_LOADING_LOADING").c_str());
  AddRelationObservers();
  schedule(schedule_selector(CGameUI_Dialog_UserInfo::PollRelationLists), kCardPollSeconds);
  // AddRelation writes this name into the application mails. Without my record it keeps its old
  // value, empty at first.
  if (const SWebSavePlayerData* mine = GLI_GetPlayerSave()) m_szMyNickname = mine->m_Role.m_sNickname;
}

void CGameUI_Dialog_UserInfo::onEnterTransitionDidFinish() {
  CGameUI_Dialog_normalDialog::onEnterTransitionDidFinish();
  // A target uid still set means that no card has been built yet. The observer is added before
  // Request, so that even an immediate reply finds it.
  if (m_llTargetUid >= 0) {
    ShowHttpWaiting(1);
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(CGameUI_Dialog_UserInfo::OnRoleInfo), kRoleInfoEvent, nullptr);
    CGameHttp_UserRoleInfo* request = CGameHttp_UserRoleInfo::GetSharedInstance();
    // The request object is shared, so uids left by an earlier user are dropped first; OnRoleInfo
    // looks only at the first profile of the answer.
    request->GetUids().clear();
    request->GetUids().push_back(m_llTargetUid);
    request->SetSuccessNotification(kRoleInfoEvent);
    // A request that was not sent brings no reply to end the waiting display, so it is ended here.
    if (!request->Request()) ShowHttpWaiting(0);
  } else if (m_stRoleInfo.uid > 0) {
    // Back from a screen pushed over the card: values such as my brokerage
    // price may have changed.
    BuildCard();
  }
}

// Also runs when another screen covers the card. Replies arriving meanwhile no longer reach it,
// and a pending build tick is dropped; m_llTargetUid is then still set, so the return asks for the
// profile afresh.
void CGameUI_Dialog_UserInfo::onExit() {
  CGameUI_Dialog_normalDialog::onExit();
  RemoveObservers();
  unschedule(schedule_selector(CGameUI_Dialog_UserInfo::PollRelationLists));
  unscheduleUpdate();
}

void CGameUI_Dialog_UserInfo::AddRelationObservers() {
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  const struct {
    SEL_CallFuncO handler;
    const char* name;
  } observers[] = {
      {callfuncO_selector(CGameUI_Dialog_UserInfo::OnRelationList), CGameHttp_Get_Relation_List::kSuccessNotification},
      {callfuncO_selector(CGameUI_Dialog_UserInfo::OnRelationListTimeOut),
       CGameHttp_Get_Relation_List::kFailNotification},
      {callfuncO_selector(CGameUI_Dialog_UserInfo::OnBuildRelation), CGameHttp_Build_Relation::kSuccessNotification},
      {callfuncO_selector(CGameUI_Dialog_UserInfo::OnBuildRelationTimeOut),
       CGameHttp_Build_Relation::kFailNotification},
      {callfuncO_selector(CGameUI_Dialog_UserInfo::OnDeleteRelation), CGameHttp_Delete_Relation::kSuccessNotification},
      {callfuncO_selector(CGameUI_Dialog_UserInfo::OnDeleteRelationTimeOut),
       CGameHttp_Delete_Relation::kFailNotification},
  };
  // Removing first makes the method repeatable: a registration left over from before cannot stand
  // beside the new one, and a reply calls its handler once.
  for (const auto& observer : observers) {
    centre->removeObserver(this, observer.name);
    centre->addObserver(this, observer.handler, observer.name, nullptr);
  }
}

void CGameUI_Dialog_UserInfo::RemoveObservers() {
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  // Covers the names from AddRelationObservers and the two added on demand, for the profile and
  // the purchase. Removing a name that is not registered does nothing. A new observer must be
  // listed here too, or the centre keeps a pointer to a card that is gone.
  for (const char* name :
       {kRoleInfoEvent, kBuyChallengeEvent, CGameHttp_Get_Relation_List::kSuccessNotification,
        CGameHttp_Get_Relation_List::kFailNotification, CGameHttp_Build_Relation::kSuccessNotification,
        CGameHttp_Build_Relation::kFailNotification, CGameHttp_Delete_Relation::kSuccessNotification,
        CGameHttp_Delete_Relation::kFailNotification}) {
    centre->removeObserver(this, name);
  }
  // BuyChallenge registers its observer only while this is false, so it has to be reset together
  // with the removal above.
  m_bBuyObserved = false;
}

void CGameUI_Dialog_UserInfo::OnRoleInfo(CCObject*) {
  ShowHttpWaiting(0);
  CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kRoleInfoEvent);
  const std::vector<SUserRoleInfo>& profiles = CGameHttp_UserRoleInfo::GetSharedInstance()->GetProfiles();
  // A reply for another uid (another screen's request) is not this card's.
  if (profiles.empty() || profiles.front().uid != m_llTargetUid) return;
  // A copy, because the vector belongs to the shared request and may change with its next use.
  // Later relation changes are written to this copy as well.
  m_stRoleInfo = profiles.front();
  // Built on the next tick, once, outside the drawing.
  scheduleUpdate();
}

// A one-shot tick, asked for by OnRoleInfo and by svrReply_BuyChallenge. It unschedules itself
// first, so that a tick requested by the work below would still stand.
void CGameUI_Dialog_UserInfo::update(float) {
  unscheduleUpdate();
  if (m_llTargetUid >= 0 && m_stRoleInfo.uid > 0) {
    BuildCard();
    m_llTargetUid = -1;
  }
  if (m_bChallengeBought) {
    // Cleared before going on, because ConfirmChallenge may push the next scene and a later tick
    // must not start the challenge again. The player bar is refreshed before the screen can
    // change.
    m_bChallengeBought = false;
    if (GameUI_playerBar::IsCreated()) GameUI_playerBar::sharedPlayerBar()->RefreshPlayerInfo();
    ConfirmChallenge();
  }
}

bool CGameUI_Dialog_UserInfo::IsMyOwnCard() const {
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  // Without my record the answer is false: the card counts as another player's and gets the
  // relation buttons.
  return mine != nullptr && mine->m_Role.m_nUid == m_stRoleInfo.uid;
}

std::string CGameUI_Dialog_UserInfo::TextWithNickname(const char* key) const {
  std::string text;
  // The nickname goes in as an argument and never becomes part of the format itself.
  CheckedFormat(&text, GetUITextByKey(key).c_str(), {m_stRoleInfo.nick_name});
  return text;
}

// Draws everything from m_stRoleInfo, which must be filled by then. It serves the first build, a
// changed relation and the return from another screen alike.
void CGameUI_Dialog_UserInfo::BuildCard() {
  CCLayer* content = GetContentLayer();
  if (content == nullptr) return;
  content->removeAllChildrenWithCleanup(true);
  // The removal above has released the old buttons, so the pointers are nulled before anything can
  // use them. A button that is not made this time stays null, which OnKeyDown takes as absent.
  m_pChatButton = m_pMailButton = m_pChallengeButton = nullptr;
  for (CPictureButton*& button : m_apRelationButtons) button = nullptr;
  // From now on OnKeyDown handles the card's own keys.
  m_bBuilt = true;
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setString(m_stRoleInfo.nick_name.c_str());
  const float s = GetUIScale();
  const CCSize size = content->getContentSize();
  const float w = size.width;
  const float h = size.height;

  CCSpriteUrl* portrait = CCSpriteUrl::create(CheckImageFile("icon", "GameUI_icon_portrait_default.png").c_str(),
                                              m_stRoleInfo.portrait_url.c_str(), 0);
  if (portrait != nullptr) {
    ScaleNodeToSize(portrait, CCSize(144 * s, 144 * s));
    portrait->setAnchorPoint(CCPoint(0, 1));
    portrait->setPosition(CCPoint(40 * s, h - 40 * s));
    content->addChild(portrait, kCardZ);
  }
  // At scale 1 the portrait fills x 40 to 184, the rank column starts at 40 + 144 + 8 = 192 and
  // the names at 192 + 36 + 8 = 236. y counts upwards from the bottom, so lines further down
  // subtract from `top`.
  const float rankX = 40 * s + 144 * s + 8 * s;
  const float top = h - 40 * s;
  PlaceUIPicture(content, "icon", MakeRankIconFilename(m_stRoleInfo.rank_level).c_str(), CCSize(36 * s, 48 * s),
                 CCPoint(0, 1), CCPoint(rankX, top), kCardZ);
  // Half of the icon's 36 units centres the number, and 50 leaves a gap of 2 under the 48 high
  // icon.
  AddCardLabel(content, std::to_string(m_stRoleInfo.rank_level), CCPoint(0.5f, 1),
               CCPoint(rankX + 18 * s, top - 50 * s));
  const float nameX = rankX + 36 * s + 8 * s;
  // The two names share the height of the rank icon: their lower edges lie 24 and 48 below the
  // top, so the nickname ends level with the icon.
  AddCardLabel(content, m_stRoleInfo.clan_name, CCPoint(0, 0), CCPoint(nameX, top - 24 * s));
  AddCardLabel(content, m_stRoleInfo.nick_name, CCPoint(0, 0), CCPoint(nameX, top - 48 * s));

  std::string arena;
  // A hero rank below 1 counts as unranked, and that text carries no wins or losses.
  if (m_stRoleInfo.hero_rank >= 1) {
    CheckedFormat(&arena, GetUITextByKey("GAME_DLG_USERINFO_LAB_ARENA").c_str(),
                  {m_stRoleInfo.hero_rank, m_stRoleInfo.challenge_win, m_stRoleInfo.challenge_lost});
  } else {
    arena = GetUITextByKey("GAME_DLG_USERINFO_LAB_ARENA_NONE");
  }
  // Without deaths the ratio is fixed at 1, which avoids a division by zero: 7 kills and 0 deaths
  // give 1, 3 kills and 2 deaths give 1.5. The casts matter, as integer division would make that
  // 1.5 a 1.
  const float ratio = m_stRoleInfo.pvp_death >= 1
                          ? static_cast<float>(m_stRoleInfo.pvp_kill) / static_cast<float>(m_stRoleInfo.pvp_death)
                          : 1.0f;
  std::string pvp;
  CheckedFormat(&pvp, GetUITextByKey("GAME_DLG_USERINFO_LAB_PVP").c_str(),
                {static_cast<double>(ratio), m_stRoleInfo.pvp_kill, m_stRoleInfo.pvp_death});
  const float portraitBottom = top - 144 * s;
  m_pPvpLine = AddCardLabel(content, pvp, CCPoint(0, 0), CCPoint(rankX, portraitBottom));
  m_pArenaLine = AddCardLabel(content, arena, CCPoint(0, 0), CCPoint(rankX, portraitBottom + 20 * s));

  // Builds a square button at the left edge with caption and key hint, or returns null. At a
  // height of 80 the 0.1 anchor puts the lower edge 8 below y: mail at 20 spans 12 to 92 and chat
  // at 120 spans 112 to 192, which leaves 20 between them where the chat caption hangs down.
  const auto addJump = [&](const char* normal, const char* pressed, extension::SEL_CCControlHandler action, float y,
                           const char* captionKey, float captionDrop, int key) -> CPictureButton* {
    GameUI_imgBtn* button = GameUI_imgBtn::create(normal, pressed, this, action, CCSize(80 * s, 80 * s));
    if (button == nullptr) return nullptr;
    button->setAnchorPoint(CCPoint(0, 0.1f));
    button->setPosition(CCPoint(40 * s, y));
    content->addChild(button, 1);
    if (CCLabelTTF* caption = CreateUILabel(GetUITextByKey(captionKey).c_str(), 1, GetUIFontSize(1))) {
      caption->setAnchorPoint(CCPoint(0.5f, 1));
      caption->setPosition(CCPoint(button->getContentSize().width / 2, captionDrop));
      button->addChild(caption, 10);
    }
    // The code must be the one OnKeyDown has for this button, or the hint names a key that does
    // something else.
    AddCardKeyIcon(button, key, CCPoint(4 * s, button->getContentSize().height / 2), CCPoint(0, 0.5f));
    return button;
  };
  m_pMailButton = addJump("GameUI_components_jumpBtn_EMail_0.png", "GameUI_components_jumpBtn_EMail_1.png",
                          cccontrol_selector(CGameUI_Dialog_UserInfo::OnMail), 20 * s, "GAME_DLG_USERINFO_BTN_MAIL",
                          0, 9006);
  m_pChatButton = addJump("GameUI_components_jumpBtn_Rating_0.png", "GameUI_components_jumpBtn_Rating_1.png",
                          cccontrol_selector(CGameUI_Dialog_UserInfo::OnChat), 120 * s, "GAME_DLG_USERINFO_BTN_CHAT",
                          12 * s, 9002);

  if (m_nMode == kModeChallenge || m_nMode == kModeRevenge) {
    std::string caption =
        GetUITextByKey(m_nMode == kModeChallenge ? "GAME_DLG_USERINFO_BTN_CHALLENGE" : "GAME_DLG_USERINFO_BTN_REVENGE");
    // A price of 1 or more joins the caption and brings the credit icon further down. With 0 the
    // caption stays bare, since OnChallengeButton then goes on without a purchase.
    if (m_nChallengePrice >= 1) caption += " " + std::to_string(m_nChallengePrice);
    GameUI_customBtn* challenge = GameUI_customBtn::create(
        caption.c_str(), "GameUI_components_primaryBtn_0.png", "GameUI_components_primaryBtn_1.png", this,
        cccontrol_selector(CGameUI_Dialog_UserInfo::OnChallengeButton), CCSize(200 * s, 60 * s));
    if (challenge != nullptr) {
      challenge->setAnchorPoint(CCPoint(1, 0));
      challenge->setPosition(CCPoint(w - 40 * s, 20 * s));
      content->addChild(challenge, kCardZ);
      // Only this one key is hinted at, though OnKeyDown lets 9043 and 9053 press the button too.
      AddCardKeyIcon(challenge, 9060, CCPoint(4 * s, 30 * s), CCPoint(0, 0.5f));
      if (m_nChallengePrice >= 1) {
        PlaceUIPicture(challenge, "icon", "GameUI_icon_credit.png", CCSize(40 * s, 40 * s), CCPoint(0.5f, 0.5f),
                       CCPoint(170 * s, 30 * s), 1);
      }
      m_pChallengeButton = challenge;
    }
  }
  // On my own card the relation pointers stay null, so their keys fall through to the base dialog.
  if (!IsMyOwnCard()) AddRelationButtons(h - 40 * s, w - 40 * s);
}

void CGameUI_Dialog_UserInfo::AddRelationButtons(float top, float right) {
  CCLayer* content = GetContentLayer();
  const float s = GetUIScale();
  // Four buttons over five steps leave the lowest part of the column to the challenge button. With
  // top 500 at scale 1 the upper edges lie at 500, 400, 300 and 200; the last button ends at 140,
  // above the challenge button's upper edge at 80.
  const float step = top / 5;
  // The rows must follow ERelationButton, because the index is also the slot in
  // m_apRelationButtons and the row given to addPrice. The flag picks only the caption; the
  // handler is the same for both states and checks the flag itself.
  const struct {
    bool on;
    const char* removeKey;
    const char* addKey;
    extension::SEL_CCControlHandler action;
    int key;
  } rows[kRelationButtons] = {
      {m_stRoleInfo.is_friend != 0, "GAME_DLG_USERINFO_BTN_FRIEND_DEL", "GAME_DLG_USERINFO_BTN_FRIEND_ADD",
       cccontrol_selector(CGameUI_Dialog_UserInfo::OnFriendButton), 9021},
      {m_stRoleInfo.is_enmey != 0, "GAME_DLG_USERINFO_BTN_ENEMY_DEL", "GAME_DLG_USERINFO_BTN_ENEMY_ADD",
       cccontrol_selector(CGameUI_Dialog_UserInfo::OnEnemyButton), 9020},
      {m_stRoleInfo.is_bodyguard != 0, "GAME_DLG_USERINFO_BTN_GUARD_DEL", "GAME_DLG_USERINFO_BTN_GUARD_ADD",
       cccontrol_selector(CGameUI_Dialog_UserInfo::OnGuardButton), 9011},
      {m_stRoleInfo.is_hirer != 0, "GAME_DLG_USERINFO_BTN_EMPLOYER_DEL", "GAME_DLG_USERINFO_BTN_EMPLOYER_ADD",
       cccontrol_selector(CGameUI_Dialog_UserInfo::OnEmployerButton), 9010},
  };
  for (int i = 0; i < kRelationButtons; ++i) {
    const float y = top - step * static_cast<float>(i);
    GameUI_customBtn* button = GameUI_customBtn::create(
        GetUITextByKey(rows[i].on ? rows[i].removeKey : rows[i].addKey).c_str(), "GameUI_components_normalBtn_0.png",
        "GameUI_components_normalBtn_1.png", this, rows[i].action, CCSize(200 * s, 60 * s));
    // A failed button leaves its slot null, and the others keep their places because y comes from
    // the index.
    if (button == nullptr) continue;
    button->setAnchorPoint(CCPoint(1, 1));
    button->setPosition(CCPoint(right, y));
    content->addChild(button, kCardZ);
    AddCardKeyIcon(button, rows[i].key, CCPoint(4 * s, 30 * s), CCPoint(0, 0.5f));
    m_apRelationButtons[i] = button;
  }
  // The price labels left of the bodyguard and employer buttons.
  const auto addPrice = [&](int row, const char* key, int32_t price) {
    std::string text;
    CheckedFormat(&text, GetUITextByKey(key).c_str(), {price});
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), CCSize(220 * s, 60 * s), kCCTextAlignmentCenter,
                                           kCCVerticalTextAlignmentCenter, GetUIFontName(1), GetUIFontSize(1));
    if (label == nullptr) return;
    label->setAnchorPoint(CCPoint(1, 0.5f));
    // 208 is the button's width of 200 plus a gap of 8, and 30 is half its height, which centres
    // the label on the row. With top 500 and a step of 100, row 2 gives 500 - 200 - 30 = 270.
    label->setPosition(CCPoint(right - 208 * s, top - step * static_cast<float>(row) - 30 * s));
    content->addChild(label);
  };
  addPrice(kGuardButton,
           m_stRoleInfo.is_bodyguard != 0 ? "GAME_UI_USERINFO_ALREADY_HIRED_PRICE" : "GAME_UI_USERINFO_HIRE_PRICE",
           m_stRoleInfo.brokerage_price);
  // My own price appears only while he is my hirer; his price above is shown whether he is hired
  // or not.
  if (m_stRoleInfo.is_hirer != 0) addPrice(kEmployerButton, "GAME_UI_USERINFO_BE_HIRED_PRICE", g_nMyBrokeragePrice);
}

bool CGameUI_Dialog_UserInfo::OnKeyDown(CUIKeyEvent* event) {
  // Before the first build there are no buttons to press, so the base dialog gets the key, as it
  // does a null event.
  if (!m_bBuilt || event == nullptr) return CGameUI_Dialog_normalDialog::OnKeyDown(event);
  const int code = event->GetKeyCode();
  // The challenge keys of a card without a challenge only click.
  if ((code == 9043 || code == 9053 || code == 9060) && m_pChallengeButton == nullptr) {
    PlayUISound("ui_click.ogg");
    return true;
  }
  using Action = void (CGameUI_Dialog_UserInfo::*)(CCObject*, unsigned int);
  // Filled on each call, so it holds the pointers of the latest BuildCard. The handlers are those
  // the buttons call when tapped, so a key and a tap take the same path.
  const struct {
    int key;
    CPictureButton* button;
    Action action;
  } keys[] = {
      {9002, m_pChatButton, &CGameUI_Dialog_UserInfo::OnChat},
      {9006, m_pMailButton, &CGameUI_Dialog_UserInfo::OnMail},
      {9010, m_apRelationButtons[kEmployerButton], &CGameUI_Dialog_UserInfo::OnEmployerButton},
      {9011, m_apRelationButtons[kGuardButton], &CGameUI_Dialog_UserInfo::OnGuardButton},
      {9020, m_apRelationButtons[kEnemyButton], &CGameUI_Dialog_UserInfo::OnEnemyButton},
      {9021, m_apRelationButtons[kFriendButton], &CGameUI_Dialog_UserInfo::OnFriendButton},
      {9043, m_pChallengeButton, &CGameUI_Dialog_UserInfo::OnChallengeButton},
      {9053, m_pChallengeButton, &CGameUI_Dialog_UserInfo::OnChallengeButton},
      {9060, m_pChallengeButton, &CGameUI_Dialog_UserInfo::OnChallengeButton},
  };
  for (const auto& key : keys) {
    // A key presses its button only when the button is there, shown and enabled.
    if (key.key != code || key.button == nullptr || !key.button->isVisible() || !key.button->isEnabled()) continue;
    PlayUISound("ui_click.ogg");
    (this->*key.action)(key.button, 0);
    // Returns at once, because the action may have opened a box or pushed a screen and the same
    // key must not reach the base dialog as well.
    return true;
  }
  return CGameUI_Dialog_normalDialog::OnKeyDown(event);
}

void CGameUI_Dialog_UserInfo::OnChat(CCObject*, unsigned int) {
  SScreenArgs args;
  args.text = m_stRoleInfo.nick_name;
  args.id = m_stRoleInfo.uid;
  args.values[0] = 1;  // private
  // A pushed screen sends this card through onExit; on the way back onEnterTransitionDidFinish
  // draws it again from m_stRoleInfo.
  PushScreen(kScreenChat, args, 0.5f);
}

void CGameUI_Dialog_UserInfo::OnMail(CCObject*, unsigned int) {
  SScreenArgs args;
  args.text = m_stRoleInfo.nick_name;
  args.id = m_stRoleInfo.uid;
  args.values[0] = 0;  // a letter to a player
  PushScreen(kScreenWriteMail, args, 1.5f);
}
