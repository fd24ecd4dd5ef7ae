// The room settings dialog over the owner's versus room on zorvo-server's
// room server: switches reach the pending settings and the room server at
// once, the password only on closing, masked and bounded.
#include <gtest/gtest.h>

#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/text/CCIMEDispatcher.h"
#include "screens/framework/widgets/CGameUI_CheckBox.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "screens/framework/widgets/GameUI_control.h"
#include "screens/rooms/CGameUI_Dialog_RoomSettings.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/rooms/CGameUI_Scene_Room_VS.h"
#include "tests/screens/rooms/RoomScreenBed.h"

namespace room_settings_test {

using Dialog = CGameUI_Dialog_RoomSettings;

// The room-settings messages the device sends.
constexpr uint16_t kModifySettings = 110;
constexpr uint16_t kModifyPassword = 109;
// The password search starts past this many leading bytes, so a match has to lie in what follows
// them.
constexpr size_t kFrameHead = 6;

// The room server runs in the same process but is reached over a socket, so tests wait for a
// message with PumpUntil() before they read it from the server's frame log.
class RoomSettingsDialogTest : public room_screen_test::RoomScreenBed {
 protected:
  // Calls the button's handler directly instead of tapping, then gives the dialog 0.6 s of frames
  // to come up. The result is null if the room did not open or another layer is running, so
  // callers assert on it first.
  Dialog* OpenFromRoom() {
    m_pRoom = CreateRoom<CGameUI_Scene_Room_VS>(room_screen_test::kTeamLevel);
    if (m_pRoom == nullptr) return nullptr;
    m_pRoom->OnSettingsButton(nullptr, 0);
    Run(0.6);
    return RunningLayer<Dialog>();
  }
  // Runs a few frames after the release, so the effect of the key can be checked on the next line.
  void Key(int code) {
    KeyDown(code);
    KeyUp(code);
    Run(0.05);
  }
  // The switch is dereferenced without a check: pass an id whose switch exists on the current
  // channel. On the TV channel the password switch is null.
  void TapSwitch(Dialog* dialog, int id) {
    const cocos2d::CCPoint middle = MiddleOf(dialog->GetSwitch(id)->GetTouchArea());
    Tap(middle.x, middle.y);
    Run(0.1);
  }
  // The whole text goes in as a single insert, so a length limit is met by the insert as a unit,
  // not by each letter.
  static void Type(const std::string& text) {
    cocos2d::CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.c_str(), static_cast<int>(text.size()));
  }
  // The flags of the last settings message the room server received.
  uint16_t LastSentFlags() {
    const std::vector<std::string> frames = SentFrames(kModifySettings);
    // With no message yet the result has every bit set, so a check that a flag is off fails
    // instead of passing by accident. A check that a flag is on would pass, so wait for the
    // message count first.
    if (frames.empty()) return 0xFFFF;
    const std::string& frame = frames.back();
    // The flags are the last two bytes, low byte first: 05 01 reads as 0x0105. The casts to
    // uint8_t keep a byte of 0x80 or more from being sign-extended over the other half.
    return static_cast<uint16_t>(static_cast<uint8_t>(frame[frame.size() - 2]) |
                                 static_cast<uint8_t>(frame[frame.size() - 1]) << 8);
  }

  // Set by OpenFromRoom() and not owned; tests compare it with the running layer to see that
  // closing returns to the same room, not to a new one.
  CGameUI_Scene_Room_VS* m_pRoom = nullptr;
};

TEST_F(RoomSettingsDialogTest, TapsAndKeysFlipTheSwitchesAndTheRoomServerHearsEachAtOnce) {
  Dialog* dialog = OpenFromRoom();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(m_pManager->GetAutoReadyMode()) << "the room's countdown rests under the dialog";
  // CreateRoom() asks for balance and aim assist and gives no password, and the switches have to
  // show just that.
  EXPECT_TRUE(dialog->GetSwitch(Dialog::kBalance)->IsChecked());
  EXPECT_TRUE(dialog->GetSwitch(Dialog::kAimAssist)->IsChecked());
  EXPECT_FALSE(dialog->GetSwitch(Dialog::kPassword)->IsChecked());

  TapSwitch(dialog, Dialog::kBalance);
  EXPECT_FALSE(SRoomCreateSettings::Shared().m_bTeamBalance);
  // The count is compared with exactly 1: opening the dialog must not have sent a settings message
  // of its own.
  ASSERT_TRUE(PumpUntil([&] { return SentCount(kModifySettings) == 1; })) << ServerLog();
  EXPECT_EQ(LastSentFlags() & kRoomFlagTeamBalance, 0);

  Key(9011);  // B: aim assist
  EXPECT_FALSE(SRoomCreateSettings::Shared().m_bAimAssist);
  ASSERT_TRUE(PumpUntil([&] { return SentCount(kModifySettings) == 2; }));
  EXPECT_EQ(LastSentFlags() & kRoomFlagAimAssist, 0);
  Key(9021);  // Y: balance back on
  // This is the second flip of balance, so the third message must carry its bit again after the
  // first one cleared it.
  ASSERT_TRUE(PumpUntil([&] { return SentCount(kModifySettings) == 3; }));
  EXPECT_NE(LastSentFlags() & kRoomFlagTeamBalance, 0);

  dialog->OnCloseButton();
  Run(0.6);
  EXPECT_EQ(RunningLayer<CGameUI_Scene_Room_VS>(), m_pRoom);
  EXPECT_TRUE(m_pManager->GetAutoReadyMode());
}

TEST_F(RoomSettingsDialogTest, ThePasswordIsTypedMaskedBoundedAndSentOnceOnClosing) {
  Dialog* dialog = OpenFromRoom();
  ASSERT_NE(dialog, nullptr);
  GameUI_TextBox* box = dialog->GetPasswordBox();
  ASSERT_NE(box, nullptr);
  EXPECT_STREQ(box->getPlaceHolder(), "") << "never the password as placeholder";
  Key(9010);  // A: the password on, the keyboard opens
  EXPECT_TRUE(SRoomCreateSettings::Shared().m_bPasswordOn);
  Type("abc");
  EXPECT_STREQ(box->getString(), "abc");
  // The text box's own getString() gives the typed text; the qualified call reads what the base
  // label draws.
  EXPECT_EQ(std::string(box->cocos2d::CCLabelTTF::getString()), "***");
  // Three letters and these seventeen make 20 bytes, which still fit. The next single letter would
  // be the 21st.
  Type("defghijklmnopqrst");
  Type("u");
  EXPECT_STREQ(box->getString(), "abcdefghijklmnopqrst") << "a 21st byte is refused";
  // Replaces the 20 bytes, so the short text is what closing has to store and send.
  box->setString("abc");
  EXPECT_EQ(SentCount(kModifyPassword), 0u) << "nothing while typing";

  dialog->OnCloseButton();
  Run(0.6);
  EXPECT_EQ(SRoomCreateSettings::Shared().m_Password, "abc");
  ASSERT_TRUE(PumpUntil([&] { return SentCount(kModifyPassword) == 1; })) << ServerLog();
  EXPECT_NE(SentFrames(kModifyPassword)[0].find("abc", kFrameHead), std::string::npos);
  // The count is taken again after more frames, because closing must not send the password a
  // second time.
  Run(0.3);
  EXPECT_EQ(SentCount(kModifyPassword), 1u);
}

TEST_F(RoomSettingsDialogTest, ClosingWithThePasswordOffForgetsThePendingPassword) {
  // Put there before the dialog opens, so an empty password at the end proves that closing cleared
  // it.
  SRoomCreateSettings::Shared().m_Password = "old";
  Dialog* dialog = OpenFromRoom();
  ASSERT_NE(dialog, nullptr);
  // The password switch was not turned on, so neither this text nor the old one may survive the
  // closing.
  Type("xyz");
  dialog->OnCloseButton();
  Run(0.6);
  EXPECT_TRUE(SRoomCreateSettings::Shared().m_Password.empty());
  EXPECT_EQ(SentCount(kModifyPassword), 0u);
}

TEST_F(RoomSettingsDialogTest, OnTheTVChannelThereIsNoPasswordRowAndItsKeyDoesNothing) {
  // Set before the room and the dialog are built, since the rows depend on the channel.
  m_Platform.channel = "CHANNEL_Android_DozIro_TV";
  Dialog* dialog = OpenFromRoom();
  ASSERT_NE(dialog, nullptr);
  EXPECT_NE(dialog->GetSwitch(Dialog::kBalance), nullptr);
  EXPECT_NE(dialog->GetSwitch(Dialog::kAimAssist), nullptr);
  EXPECT_EQ(dialog->GetSwitch(Dialog::kPassword), nullptr);
  EXPECT_EQ(dialog->GetPasswordBox(), nullptr);
  Key(9010);
  EXPECT_FALSE(SRoomCreateSettings::Shared().m_bPasswordOn);
  dialog->OnCloseButton();
  Run(0.6);
  EXPECT_EQ(RunningLayer<CGameUI_Scene_Room_VS>(), m_pRoom);
  // Six more frames that also update the room client, so a message still waiting there could go
  // out before the counts are read.
  Pump(0.1);
  EXPECT_EQ(SentCount(kModifySettings), 0u);
  EXPECT_EQ(SentCount(kModifyPassword), 0u);
}

TEST_F(RoomSettingsDialogTest, TheSettingsButtonFollowsAnOwnerChangeDuringTheVisit) {
  Dialog* dialog = OpenFromRoom();
  ASSERT_NE(dialog, nullptr);
  const int32_t owner = g_RoomInfo.m_nOwner;
  // Another number than the device's own makes it a plain member while the room lies under the
  // dialog. Only the local room record changes; the server is not told.
  g_RoomInfo.m_nOwner = owner + 6;
  RefreshRoomView();
  dialog->OnCloseButton();
  Run(0.6);
  ASSERT_EQ(RunningLayer<CGameUI_Scene_Room_VS>(), m_pRoom);
  GameUI_imgBtn* settings = m_pRoom->GetSettingsButton();
  // Hidden or disabled will do: either one makes the button unusable.
  EXPECT_FALSE(settings->isVisible() && settings->isEnabled());
  g_RoomInfo.m_nOwner = owner;
  RefreshRoomView();
  EXPECT_TRUE(settings->isVisible() && settings->isEnabled()) << "usable for the new owner";
  // Inside the dialog this key flips aim assist; with the room running it opens the settings.
  Key(9011);
  Run(0.6);
  EXPECT_NE(RunningLayer<Dialog>(), nullptr) << "B opens it again";
}

}  // namespace room_settings_test
