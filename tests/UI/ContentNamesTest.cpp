// Every name the code and the layouts ask the content for is in the built
// content: the text keys in the label table of every language, the pictures
// through the picture check (which otherwise logs "Cannot find image file"
// and shows the default picture), the icons the icon table names, and the
// sprites and animations the HUD layout and the HUD's code name. The names
// are read from the sources themselves, so a later screen that adds a key or
// a picture without its content fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/text/CLanguageText.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = ZORVO_SOURCE_DIR;
const fs::path kContent = ZORVO_CONTENT_DIR;

// The game's folders: what runs in the program (tools and tests write or
// try content of their own).
const char* const kGameFolders[] = {"GameSystem/src", "Actor/src", "ai", "UI/src", "screens", "ios", "net"};

// Upper-case literals of the key pattern that name other things than texts:
// UI events, game messages, room-server messages in "Socket.log",
// environment variables and game-mode names.
const char* const kNotTextPrefixes[] = {"GAME_EVENT_", "TSMI_", "MSG_C2S_", "MSG_S2C_", "ZORVO_", "PVP_"};

struct SLiteral {
  std::string where;  // file:line
  std::string text;
  std::string before;  // the code just before it on its line
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// The string literals of one C++ source, outside comments and character
// literals.
void ReadLiterals(const fs::path& path, std::vector<SLiteral>* out) {
  const std::string code = ReadFile(path);
  const std::string name = fs::relative(path, kSource).string();
  int line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '\n') {
      ++line;
      lineStart = i + 1;
    } else if (c == '/' && i + 1 < code.size() && code[i + 1] == '/') {
      while (i + 1 < code.size() && code[i + 1] != '\n') ++i;
    } else if (c == '/' && i + 1 < code.size() && code[i + 1] == '*') {
      for (i += 2; i + 1 < code.size() && !(code[i] == '*' && code[i + 1] == '/'); ++i) {
        if (code[i] == '\n') ++line, lineStart = i + 1;
      }
      ++i;
    } else if (c == '\'' || c == '"') {
      std::string text;
      size_t j = i + 1;
      for (; j < code.size() && code[j] != c && code[j] != '\n'; ++j) {
        if (code[j] == '\\' && j + 1 < code.size()) ++j;
        text += code[j];
      }
      if (c == '"') out->push_back({name + ":" + std::to_string(line), text, code.substr(lineStart, i - lineStart)});
      i = j;
    }
  }
}

const std::vector<SLiteral>& GameLiterals() {
  static const std::vector<SLiteral> literals = [] {
    std::vector<SLiteral> all;
    for (const char* folder : kGameFolders) {
      for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kSource / folder)) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".cpp" || extension == ".h") ReadLiterals(entry.path(), &all);
      }
    }
    return all;
  }();
  return literals;
}

bool StartsWith(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

// A whole picture name ("_0.png" is the end of one formed at run time).
bool IsPictureName(const std::string& text) {
  static const std::regex picture(R"([A-Za-z][A-Za-z0-9_@-]*\.(png|jpg))");
  return std::regex_match(text, picture);
}

// A text key: any literal handed straight to a text look-up, or an
// upper-case name of the key pattern (keys in tables of the code) that is
// not one of the other kinds of names.
bool IsTextKey(const SLiteral& literal) {
  static const std::regex lookUp(R"((GetUITextByKey|GetUIText|GetLabelText|GetLabelWText|FormatText)\s*\(\s*$)");
  static const std::regex key(R"([A-Z][A-Z0-9_]{5,})");
  if (IsPictureName(literal.text)) return false;  // a picture's name used as its own key
  if (std::regex_search(literal.before, lookUp)) return true;
  if (!std::regex_match(literal.text, key) || literal.text.find('_') == std::string::npos) return false;
  for (const char* prefix : kNotTextPrefixes) {
    if (StartsWith(literal.text, prefix)) return false;
  }
  return true;
}

std::string Lines(const std::set<std::string>& names) {
  std::string all;
  for (const std::string& name : names) all += name + "\n";
  return all;
}

// The keys the code forms at run time, in the ranges it forms them.
std::vector<std::string> BuiltTextKeys() {
  std::vector<std::string> keys;
  // The product names per device class (phone, pad, TV).
  for (const char* name : {"GAME_UI_GLOBAL_PRODUCT_FULLNAME", "GAME_UI_GLOBAL_PRODUCT_SHORTNAME"}) {
    for (const char* device : {"", "_HD", "_TV"}) keys.push_back(std::string(name) + device);
  }
  // The posts' texts without a link, on the partner store.
  for (const char* post : {"GAME_UI_GLOBAL_SCREENSHOT_POST_CONTENT", "GAME_UI_GLOBAL_STAMINA_POST_CONTENT"}) {
    keys.push_back(std::string(post) + "_NO_LINK");
  }
  // The change of team's answers: accepted, refused for the balance of
  // the teams, refused by the room.
  for (int code : {0, 2, 3}) keys.push_back("GAME_UI_CHANGE_TEAM_ERROR_MSG_" + std::to_string(code));
  // The guide's boxes that have a game-controller form.
  for (int step : {8, 26}) {
    keys.push_back("GAME_UI_GUIDE_MSG_" + std::to_string(step));
    keys.push_back("GAME_UI_GUIDE_MSG_" + std::to_string(step) + "_GAMEPAD");
  }
  // The weapon storage's level-up step.
  keys.push_back("GAME_UI_GUIDE_MSG_5000");
  // The modes of the battles whose report tells the levels they unlocked.
  for (int mode : {0, 101}) keys.push_back("GAME_UI_GLOBAL_GAMEMODE_" + std::to_string(mode));
  return keys;
}

struct SLanguages {
  CTableMng tables;
  bool loaded = false;
  SLanguages() {
    loaded = tables.LoadAll((kContent.string() + "/").c_str()) == 1 &&
             tables.LoadLanguageTables(kContent.string().c_str(), 0) == 1;
  }
};

TEST(ContentNamesTest, EveryTextKeyOfTheCodeHasATextInEveryLanguage) {
  std::map<std::string, std::string> keys;  // key -> where the code uses it first
  for (const SLiteral& literal : GameLiterals()) {
    if (IsTextKey(literal)) keys.emplace(literal.text, literal.where);
  }
  for (const std::string& key : BuiltTextKeys()) keys.emplace(key, "(formed at run time)");
  // The scan finds the keys of the battle's widgets, the pause dialog and the
  // message boxes.
  ASSERT_GT(keys.size(), 100u);
  for (const char* known : {"GAME_UI_GAMEPAUSE_TITLE", "GAMEUI_REVIVE_TIMER", "GameHttp_message_waitting"}) {
    EXPECT_EQ(keys.count(known), 1u) << known;
  }

  SLanguages languages;
  ASSERT_TRUE(languages.loaded);
  for (const char* code : CTableMng::kLanguageCodes) {
    SCOPED_TRACE(code);
    const CLanguageText text(&languages.tables, code);
    std::set<std::string> missing;
    for (const auto& [key, where] : keys) {
      if (std::u32string(text.GetLabelWText(key.c_str())).empty()) missing.insert(key + "  (" + where + ")");
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " keys without a text:\n" << Lines(missing);
  }
}

// The cells of one column of a content table source, after its heading.
std::vector<int> TableColumn(const char* table, size_t column) {
  std::vector<int> values;
  std::ifstream in(kSource / "content/tables" / table);
  std::string row;
  std::getline(in, row);
  while (std::getline(in, row)) {
    std::vector<std::string> cells;
    std::stringstream split(row);
    for (std::string cell; std::getline(split, cell, '\t');) cells.push_back(cell);
    if (cells.size() > column) values.push_back(std::atoi(cells[column].c_str()));
  }
  return values;
}

// The numbered texts: the ids the code names as constants and those of the
// battle's drops and guns and the achievements' names and descriptions, in
// every language's string table (an id without a row would show the table's
// first text instead).
TEST(ContentNamesTest, EveryTextIdOfTheCodeAndTheBattleIsInEveryLanguage) {
  std::map<int, std::string> ids;  // id -> where
  const std::regex constant(R"(constexpr\s+int(32_t)?\s+k\w*Text(Id|ID)?\s*=\s*(\d+)\s*;)");
  for (const char* folder : kGameFolders) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kSource / folder)) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".cpp" && extension != ".h") continue;
      const std::string code = ReadFile(entry.path());
      for (std::sregex_iterator it(code.begin(), code.end(), constant), end; it != end; ++it) {
        ids.emplace(std::stoi((*it)[3]), fs::relative(entry.path(), kSource).string());
      }
    }
  }
  EXPECT_GE(ids.size(), 4u);
  // Their rows of defaults (-1: no text) aside.
  for (int id : TableColumn("Drop.txt", 3)) {
    if (id >= 0) ids.emplace(id, "Drop.txt");
  }
  for (int id : TableColumn("GunData.txt", 2)) {
    if (id >= 0) ids.emplace(id, "GunData.txt");
  }
  for (int column : {10, 11}) {  // the names and the descriptions
    for (int id : TableColumn("Achievement.txt", column)) {
      if (id > 0) ids.emplace(id, "Achievement.txt");
    }
  }

  SLanguages languages;
  ASSERT_TRUE(languages.loaded);
  for (const char* code : CTableMng::kLanguageCodes) {
    std::set<std::string> missing;
    for (const auto& [id, where] : ids) {
      if (languages.tables.GetIntByKey(code, 0, static_cast<uint32_t>(id), 0) != id) {
        missing.insert(std::to_string(id) + "  (" + where + ")");
      }
    }
    EXPECT_TRUE(missing.empty()) << code << ":\n" << Lines(missing);
  }
}

// Every gun of the gun table can be held by a fighter seen from outside (a
// bot, a remote player): its body of each team and the gun in its hand (the
// gun's dropped model) are built. A missing one leaves the fighter without a
// body.
TEST(ContentNamesTest, EveryGunHasAFightersBodyOfEachTeamAndItsModelInHand) {
  std::ifstream table(kSource / "content/tables/GunData.txt");
  std::string row;
  std::getline(table, row);  // the heading
  std::set<std::string> missing;
  int guns = 0;
  while (std::getline(table, row)) {
    std::vector<std::string> cells;
    std::stringstream split(row);
    for (std::string cell; std::getline(split, cell, '\t');) cells.push_back(cell);
    if (cells.size() < 7 || cells[6].empty()) continue;  // the defaults row
    ++guns;
    for (const char* team : {"red", "blue"}) {
      const std::string body = "p_3rd_player_" + cells[6] + "_" + team + ".actor";
      if (!fs::exists(kContent / body)) missing.insert(cells[0] + " " + body);
    }
    // The gun hangs in the body's hand by its own "Weaponhand" point.
    const std::string hand = "p_3rd_" + cells[6];
    std::ifstream source(kSource / "content/actors" / (hand + ".txt"));
    const std::string text((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    if (!fs::exists(kContent / (hand + ".actor")) || text.find("\ndummy Weaponhand ") == std::string::npos) {
      missing.insert(cells[0] + " " + hand + ".actor with its \"Weaponhand\"");
    }
  }
  EXPECT_GE(guns, 8);
  EXPECT_TRUE(missing.empty()) << Lines(missing);
}

// Chinese texts are Chinese: a label whose English text has a word of
// letters has Chinese characters in zh_CN.
TEST(ContentNamesTest, TheChineseLabelsAreWrittenInChinese) {
  SLanguages languages;
  ASSERT_TRUE(languages.loaded);
  const CLanguageText english(&languages.tables, "en_US");
  const CLanguageText chinese(&languages.tables, "zh_CN");
  const std::regex word("(^|[^%A-Za-z])[A-Za-z]{3,}");
  const std::regex keyFormat("[A-Z0-9_]+%d");
  std::set<std::string> untranslated;
  std::ifstream table(kSource / "content/tables/en_US_Label.txt");
  std::string row;
  while (std::getline(table, row)) {
    std::vector<std::string> cells;
    std::stringstream split(row);
    for (std::string cell; std::getline(split, cell, '\t');) cells.push_back(cell);
    if (cells.size() < 4 || cells[3].find("://") != std::string::npos || cells[3].find('@') != std::string::npos)
      continue;
    if (!std::regex_search(cells[3], word)) continue;
    // A row that names other rows' keys (a key format) is never shown.
    if (std::regex_match(cells[3], keyFormat)) continue;
    const std::u32string text = chinese.GetLabelWText(cells[1].c_str());
    bool han = false;
    for (char32_t c : text) han = han || (c >= 0x4E00 && c <= 0x9FFF);
    if (!han) untranslated.insert(cells[1]);
  }
  ASSERT_FALSE(std::u32string(english.GetLabelWText("GAME_MSG_OK")).empty());
  EXPECT_TRUE(untranslated.empty()) << Lines(untranslated);
}

// A label row written twice (a merge that kept both sides of a changed row)
// leaves one of them unseen: each table names each id and key once.
TEST(ContentNamesTest, EveryLabelTableNamesEachIdAndKeyOnce) {
  for (const char* language : {"en_US", "zh_CN", "zh_TW", "ja_JP", "ko_KR"}) {
    std::ifstream table(kSource / (std::string("content/tables/") + language + "_Label.txt"));
    ASSERT_TRUE(table.is_open()) << language;
    std::set<std::string> ids;
    std::set<std::string> keys;
    std::set<std::string> twice;
    std::string row;
    while (std::getline(table, row)) {
      const size_t tab = row.find('\t');
      if (tab == std::string::npos) continue;
      const std::string key = row.substr(tab + 1, row.find('\t', tab + 1) - tab - 1);
      if (!ids.insert(row.substr(0, tab)).second) twice.insert(row.substr(0, tab));
      if (!keys.insert(key).second) twice.insert(key);
    }
    EXPECT_TRUE(twice.empty()) << language << ":\n" << Lines(twice);
  }
}

// The pictures named by the code, and those it forms at run time, pass the
// picture check over the built content and are built pictures: those
// packed with the application pass the check by their names alone.
TEST(ContentNamesTest, EveryPictureOfTheCodePassesThePictureCheck) {
  std::map<std::string, std::string> pictures;  // name -> where
  for (const SLiteral& literal : GameLiterals()) {
    if (IsPictureName(literal.text)) pictures.emplace(literal.text, literal.where);
  }
  ASSERT_GT(pictures.size(), 150u);
  // Formed at run time: the rank badges and the demo page's spinner.
  for (int rank = 1; rank <= 8; ++rank) pictures.emplace("GameUI_icon_rank_" + std::to_string(rank) + ".png", "ranks");
  for (int frame = 0; frame <= 3; ++frame) pictures.emplace("GameUI_demo_spin_" + std::to_string(frame) + ".png", "demo");
  // The level icons' glow frames and the campaign chapters' backgrounds.
  for (int frame = 1; frame <= 7; ++frame) pictures.emplace("Level_Select_0" + std::to_string(frame) + ".png", "icon");
  for (int frame = 1; frame <= 4; ++frame) {
    pictures.emplace("Level_Unselected_0" + std::to_string(frame) + ".png", "icon");
  }
  for (int page = 0; page <= 2; ++page) {
    pictures.emplace("GameUI_bg_lobby_campaign_" + std::to_string(page) + ".png", "campaign pages");
  }
  // The screenshot's own name is a file the game writes, not a picture.
  pictures.erase("ZorvoOnlineScreenShot.jpg");

  std::set<std::string> missing;
  for (const auto& [name, where] : pictures) {
    if (CheckImageFileIn(kContent.c_str(), name.c_str()) != name || !fs::exists(kContent / name)) {
      missing.insert(name + "  (" + where + ")");
    }
  }
  EXPECT_TRUE(missing.empty()) << Lines(missing);
}

// The localised pictures exist in every language: the rank-up animation's
// frames.
TEST(ContentNamesTest, EveryLocalisedPictureExistsInEveryLanguage) {
  std::set<std::string> missing;
  for (const char* code : CTableMng::kLanguageCodes) {
    for (int frame = 0; frame <= 10; ++frame) {
      const std::string base = "GameUI_localizable_levelup_" + std::to_string(frame);
      const std::string name = GetLocalizedImageFileIn(kContent.c_str(), base.c_str(), "png", code);
      if (name != base + "_" + code + ".png") missing.insert(base + " " + code);
    }
  }
  EXPECT_TRUE(missing.empty()) << Lines(missing);
}

// Each icon of the icon table is a built picture (the level pictures of the
// level screens are JPEGs).
TEST(ContentNamesTest, EveryIconOfTheIconTableIsBuilt) {
  SLanguages languages;
  ASSERT_TRUE(languages.loaded);
  std::ifstream table(kSource / "content/tables/Icon.txt");
  std::string row;
  std::getline(table, row);  // the heading
  std::set<std::string> missing;
  int icons = 0;
  while (std::getline(table, row)) {
    const int id = std::atoi(row.c_str());
    char file[256] = {};
    ASSERT_GE(MakeIconFilename(&languages.tables, file, sizeof file, id), 0) << row;
    ++icons;
    if (CheckImageFileIn(kContent.c_str(), file) != file) missing.insert(std::to_string(id) + " " + file);
  }
  EXPECT_GT(icons, 15);
  EXPECT_TRUE(missing.empty()) << Lines(missing);
}

// The animations of each sprite source (the content build makes each into
// "<name>.bsprite").
std::map<std::string, std::set<std::string>> SpriteAnimations() {
  std::map<std::string, std::set<std::string>> sprites;
  for (const fs::directory_entry& entry : fs::directory_iterator(kSource / "content/sprites")) {
    std::set<std::string>& animations = sprites[entry.path().stem().string()];
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      if (StartsWith(line, "animation ")) animations.insert(line.substr(10));
    }
  }
  return sprites;
}

TEST(ContentNamesTest, EverySpriteAndAnimationOfTheHudIsBuilt) {
  const std::map<std::string, std::set<std::string>> sprites = SpriteAnimations();
  std::set<std::string> missing;
  auto need = [&](const std::string& sprite, const std::string& animation, const std::string& where) {
    const auto found = sprites.find(sprite);
    if (found == sprites.end() || !fs::exists(kContent / (sprite + ".bsprite"))) {
      missing.insert(sprite + ".bsprite  (" + where + ")");
    } else if (found->second.count(animation) == 0) {
      missing.insert(sprite + " " + animation + "  (" + where + ")");
    }
  };
  // The layout's pictures.
  const std::regex element(R"(\bsprite=(\S+) animation=(\S+))");
  std::ifstream layout(kSource / "content/hud/HUDLayout.txt");
  int line = 0, elements = 0;
  for (std::string text; std::getline(layout, text);) {
    ++line;
    std::smatch match;
    if (!std::regex_search(text, match, element)) continue;
    ++elements;
    need(match[1], match[2], "HUDLayout.txt:" + std::to_string(line));
  }
  EXPECT_GT(elements, 50);
  // The hint elements' digits the code picks by value, and the passive
  // skills the skill bar shows by their types.
  for (int digit = 0; digit <= 9; ++digit) {
    for (const char* family : {"condition_", "condition_red_", "combo_", "count_down_"}) {
      need("hud_hints", family + std::to_string(digit), "digits");
    }
  }
  for (int skill = 14; skill <= 26; ++skill) need("hud_hints", "passive_skill_" + std::to_string(skill), "skills");
  EXPECT_TRUE(missing.empty()) << Lines(missing);
}

// Each device record names a HUD layout the content build writes.
TEST(ContentNamesTest, EveryDeviceNamesABuiltHudLayout) {
  const std::string devices = ReadFile(kSource / "content/config/DeviceSetting.xml");
  const std::regex layout(R"re(xmlFile="([^"]+)")re");
  std::set<std::string> missing;
  int records = 0;
  for (std::sregex_iterator it(devices.begin(), devices.end(), layout), end; it != end; ++it) {
    ++records;
    if (!fs::exists(kContent / (*it)[1].str())) missing.insert((*it)[1]);
  }
  EXPECT_GT(records, 5);
  EXPECT_TRUE(missing.empty()) << Lines(missing);
}

// The game signs its requests with the secret its server checks: both
// defaults come from the content and must be one text.
TEST(ContentNamesTest, TheGameAndItsServerShareTheSigningSecret) {
  std::ifstream game(kSource / "content/net/signing_secret");
  std::string secret;
  std::getline(game, secret);
  ASSERT_EQ(secret.size(), 12u);
  std::ifstream server(kSource / "content/server/server.json");
  const std::string settings((std::istreambuf_iterator<char>(server)), std::istreambuf_iterator<char>());
  EXPECT_NE(settings.find("\"secret\": \"" + secret + "\""), std::string::npos) << settings;
}

}  // namespace
