// The built content carries what the battle scene, the pause dialog, the
// support dialog and its call buttons load: every picture they name, and
// the support dialog's texts in every language.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/text/CExcelLabelString.h"
#include "support/Quietly.h"

namespace {

// Checks the built content directory for the files and label rows that the battle-time screens
// load by name. The picture test asks only whether each listed file exists as a regular file under
// ZORVO_CONTENT_DIR; nothing is decoded. The text test loads one label table per language and
// scans its rows for each key. No widget is created in either test, so both lists are kept by hand
// and a newly used name is covered only once it is added here.
bool InContent(const std::string& name) {
  return std::filesystem::is_regular_file(std::string(ZORVO_CONTENT_DIR) + "/" + name);
}

TEST(BattleScreensContentTest, EveryPictureTheBattleScreensNameIsBuilt) {
  // The widget column takes no part in the check; it only tells the failure message which screen
  // loses its picture.
  const struct {
    const char* widget;
    const char* picture;
  } kPictures[] = {
      {"battle scene", "GameUI_ani_battle_result_won.png"},
      {"battle scene", "GameUI_ani_battle_result_lost.png"},
      {"battle scene", "GameUI_ani_battle_result_draw.png"},
      {"battle scene", "FightUI_icon_be_hit_effect_01.png"},
      {"battle scene", "FightUI_icon_be_hit_effect_02.png"},
      {"battle scene", "GameUI_icon_portrait_default.png"},
      {"battle scene", "GameUI_icon_doubleRecHp.png"},
      {"battle scene", "GameUI_icon_doubleMaxHp.png"},
      {"battle scene", "GameUI_icon_hostAgent.png"},
      {"battle scene", "GameUI_components_uAim_btn_0.png"},
      {"battle scene", "GameUI_components_uAim_btn_1.png"},
      {"battle scene", "GameUI_frame_hint_radar.png"},
      {"battle scene", "GameUI_frame_hint_buttletime.png"},
      {"battle scene", "GameUI_frame_hint_milliatry_support.png"},
      {"battle scene", "GameUI_frame_time.png"},
      {"pause dialog", "GameUI_frame_dialogTitle_0.png"},
      {"pause dialog", "GameUI_bg_write_mail_box.png"},
      {"pause dialog", "GameUI_components_normalBtn_0.png"},
      {"pause dialog", "GameUI_components_normalBtn_1.png"},
      {"pause dialog", "GameUI_components_shopBtn_Armory_0.png"},
      {"pause dialog", "GameUI_components_shopBtn_Item_1.png"},
      {"pause dialog", "GameUI_components_shopBtn_Package_0.png"},
      {"pause dialog", "GameUI_components_shopBtn_UAV_1.png"},
      {"support dialog", "GameUI_components_ComboDec_0.png"},
      {"support dialog", "GameUI_components_ComboDec_1.png"},
      {"support dialog", "GameUI_components_TeamCombo_0.png"},
      {"support dialog", "GameUI_components_TeamCombo_1.png"},
      {"support dialog", "GameUI_components_UAV_CD_0.png"},
      {"support dialog", "GameUI_components_UAV_CD_1.png"},
      {"support dialog", "GameUI_frame_level_icon_split_line_4.png"},
      {"support dialog", "GameUI_icon_pop.png"},
      {"call button", "GameUI_components_millitarysupport_0.png"},
      {"call button", "GameUI_components_millitarysupport_1.png"},
      {"call button", "GameUI_components_millitarysupport_grade.png"},
      {"call button", "GameUI_components_cooldown_progress_bg.png"},
      {"call button", "GameUI_components_cooldown_progress_fs.png"},
      {"call button", "GameUI_components_making_progress_bg.png"},
      {"call button", "GameUI_components_making_progress_fs.png"},
      {"call button", "GameUI_components_switch_on.png"},
      {"call button", "GameUI_components_switch_off.png"},
      {"call button", "GameUI_icon_UAVlt_UBLV.png"},
      {"call button", "GameUI_icon_UAVlt_Minigun.png"},
      {"call button", "GameUI_icon_UAVlt_UCLV.png"},
      {"call button", "GameUI_icon_UAVlt_UCAV.png"},
      {"call button", "GameUI_icon_cs_SatelliteScan.png"},
      {"call button", "GameUI_icon_cs_KineticStrike.png"},
      {"call button", "GameUI_icon_cs_AirStrike.png"},
      {"call button", "GameUI_icon_cs_CarpetBombing.png"},
      {"call button", "GameUI_icon_coin.png"},
      {"call button", "GameUI_icon_credit.png"},
  };
  // EXPECT lets the loop go on, so a single run reports every missing picture and not just the
  // first.
  for (const auto& entry : kPictures) EXPECT_TRUE(InContent(entry.picture)) << entry.widget << ": " << entry.picture;
}

TEST(BattleScreensContentTest, TheSupportDialogsTextsAreInEveryLanguage) {
  const char* const kKeys[] = {
      "GAME_UI_MILITARY_SUPPORT_TITLE",
      "GAME_UI_MILITARY_SUPPORT_LAB_TIME",
      "GAME_UI_MILITARY_SUPPORT_LAB_UAV_PRODUCT",
      "GAME_UI_MILITARY_SUPPORT_LAB_COMBO_TEAM",
      "GAME_UI_MILITARY_SUPPORT_LAB_COMBO_SUB",
      "GAME_UI_MILITARY_SUPPORT_LAB_NO_LICENCE",
      "GAME_UI_MILITARY_SUPPORT_LAB_COOLDOWN",
      "GAME_UI_UAV_LAB_MY_POPS",
      "GAME_UI_MILLITARY_LAB_AUTOCALL",
      "GAME_UI_UAV_REPLY_PRODUCT_FAILED_LIMIT_FULL_TITLE",
      "GAME_UI_UAV_REPLY_PRODUCT_FAILED_POPS",
      "GAME_UI_UAV_REPLY_PRODUCT_FAILED_COINS",
      "GAME_UI_ITEM_REPLY_FAILED_CREDITS_NO_JUMP",
  };
  // The languages come from the table manager's own list, so a code added there is tested here
  // without a change.
  for (const char* language : CTableMng::kLanguageCodes) {
    const std::string path = std::string(ZORVO_CONTENT_DIR) + "/" + language + "_Label.txt";
    std::unique_ptr<CExcelLabelString> table;
    // Only the load runs inside Quietly; the table is assigned through the reference capture and
    // is used after the call returns.
    Quietly([&] { table = std::make_unique<CExcelLabelString>(0, path.c_str(), nullptr); });
    // An empty table stops the test with its path, which says more than a missing key would.
    ASSERT_GT(table->GetRowCount(), 0) << path;
    for (const char* key : kKeys) {
      int found = -1;
      // found is both the result and the stop condition: it starts at -1, and the scan ends at the
      // first matching row, so with a duplicated key only the first row's text is checked.
      for (int row = 0; row < table->GetRowCount() && found < 0; ++row) {
        // Column 1 holds the key, column 3 the text checked below.
        const char* rowKey = table->GetString(row, 1);
        // The null test has to come first, because building a std::string from a null pointer is
        // undefined.
        if (rowKey != nullptr && std::string(rowKey) == key) found = row;
      }
      // This one is fatal because a found of -1 must not go on to HasText as a row number.
      ASSERT_GE(found, 0) << language << ": " << key;
      // A row can have its key and still lack its text, so finding the key is not enough.
      EXPECT_TRUE(table->HasText(found, 3)) << language << ": " << key;
    }
  }
}

}  // namespace
