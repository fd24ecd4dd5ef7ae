/*
 * Feeds device records written as XML text through CDeviceSettings::LoadFromStream and checks the
 * stored scales, the replacement of records by name, and the result and error text of documents
 * that hold no usable record. Records are looked up by the hash of their element name. The width
 * and height passed to a load shape the result: sprite, font and size scales come out multiplied
 * by the screen factor, while dipScale does not.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameSystem/config/ConfigTestHost.h"
#include "GameSystem/src/config/CDeviceSettings.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

// The stream ends with this call, so the records the tests look at later, xmlFile included, must
// not point into it.
int Load(CDeviceSettings* settings, const std::string& xml, int width, int height, const char** error) {
  Engine::CStream stream;
  FillConfigStream(&stream, xml);
  return settings->LoadFromStream(&stream, width, height, error);
}

TEST(DeviceSettingsTest, TheScreenFactor) {
  struct SCase {
    int width, height;
    float factor;
  };
  // The factor is the smaller of width / 800 and height / 480: 960x640 gives min(1.2, 1.33) = 1.2,
  // 1600x481 gives min(2, 1.002).
  for (const SCase& c : {SCase{960, 640, 1.2f}, SCase{2048, 1536, 2.56f}, SCase{854, 480, 1.0f},
                         SCase{1600, 481, 1.0020833f}, SCase{800, 479, 0.99791664f}, SCase{1136, 640, 1.3333334f}}) {
    EXPECT_FLOAT_EQ(CDeviceSettings::ScreenFactor(c.width, c.height), c.factor) << c.width << "x" << c.height;
  }
}

TEST(DeviceSettingsTest, RecordsAreScaledAndReplacedByName) {
  CDeviceSettings settings;
  const char* error = nullptr;
  ASSERT_EQ(Load(&settings,
                 "<?xml version=\"1.0\"?><!-- devices --><devparams>"
                 "<iPhone4 phone=\"1\" spriteScale=\"1.0\" fontScale=\"0.5\" sizeScale=\"2\" dipScale=\"2\" "
                 "xmlFile=\"HUD.xml\"/>"
                 "<iPad1 spriteScale=\"1.5\"/>"
                 "</devparams>",
                 960, 640, &error),
            1);
  EXPECT_EQ(error, nullptr);
  const SDevParams* phone = settings.Find(Engine::HashName("iPhone4"));
  ASSERT_NE(phone, nullptr);
  EXPECT_FLOAT_EQ(phone->spriteScale, 1.2f);
  EXPECT_FLOAT_EQ(phone->fontScale, 0.6f);
  EXPECT_FLOAT_EQ(phone->sizeScale, 2.4f);
  EXPECT_FLOAT_EQ(phone->dipScale, 2.0f);
  EXPECT_EQ(phone->phone, 1);
  EXPECT_STREQ(phone->xmlFile, "HUD.xml");
  // A missing attribute reads 0.
  const SDevParams* pad = settings.Find(Engine::HashName("iPad1"));
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->phone, 0);
  EXPECT_FLOAT_EQ(pad->fontScale, 0.0f);

  // A second load merges into the first: iPhone4 is replaced, at factor 1 this time, and iPad1
  // stays, hence the count of 2.
  ASSERT_EQ(Load(&settings, "<DevParams><iPhone4 spriteScale=\"2\"/></DevParams>", 800, 480, &error), 1);
  EXPECT_FLOAT_EQ(settings.Find(Engine::HashName("iPhone4"))->spriteScale, 2.0f);
  EXPECT_EQ(settings.GetCount(), 2);
  EXPECT_EQ(settings.Find(Engine::HashName("iPhone5")), nullptr);
}

TEST(DeviceSettingsTest, OtherDocumentsLoadNothingOrFail) {
  struct SCase {
    const char* name;
    std::string xml;
    int result;
    const char* error;
  };
  // A foreign first element counts as success with nothing loaded, but a matching root without
  // records is a failure.
  const SCase cases[] = {
      {"another first element", "<Settings><iPhone4 spriteScale=\"1\"/></Settings>", 1, nullptr},
      {"no records", "<DevParams>  </DevParams>", 0, "Not Find DevParams-Params"},
      {"not XML", "<DevParams><iPhone4", 0, "file format"},
      {"empty", "", 0, "file format"},
      {"nested open tags", [] {
         std::string deep;
         for (int i = 0; i < 5000; ++i) deep += "<a>";
         return deep;
       }(),
       0, "file format"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CDeviceSettings settings;
    const char* error = nullptr;
    EXPECT_EQ(Load(&settings, c.xml, 960, 640, &error), c.result);
    if (c.error == nullptr) {
      EXPECT_EQ(error, nullptr);
    } else {
      EXPECT_STREQ(error, c.error);
    }
    EXPECT_EQ(settings.GetCount(), 0);
  }
}

}  // namespace
