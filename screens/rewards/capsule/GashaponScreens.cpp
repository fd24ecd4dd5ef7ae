#include "screens/rewards/capsule/GashaponScreens.h"

#include <cstdint>

#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/rewards/capsule/CGameUI_Dialog_Gashapon.h"
#include "screens/rewards/ComJumpToUI.h"

namespace {

constexpr int32_t kGashaponMark = 506;
constexpr float kGashaponFade = 0.5f;

void JumpToGashapon(int32_t, int32_t) { PushScreen(kScreenGashapon, SScreenArgs(), kGashaponFade); }

}  // namespace

void RegisterGashaponScreens() {
  RegisterScreenBuilder(kScreenGashapon, &CGameUI_Dialog_Gashapon::BuildFromScreenArgs);
  RegisterJumpTarget(kGashaponMark, &JumpToGashapon);
}
