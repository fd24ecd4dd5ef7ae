/*
 * Ties kScreenGashapon to the dialog's builder, so callers can open the capsule-toy screen by its
 * name alone.
 */
#include "screens/rewards/capsule/GashaponScreens.h"

#include <cstdint>

#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/rewards/capsule/CGameUI_Dialog_Gashapon.h"

namespace {


}  // namespace

void RegisterGashaponScreens() {
  RegisterScreenBuilder(kScreenGashapon, &CGameUI_Dialog_Gashapon::BuildFromScreenArgs);
}
