#pragma once
// A fixture for a configuration reader: the values it fills start from their
// defaults in every test, and a read keeps what the reader printed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "GameSystem/config/ConfigTestHost.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoStream.h"

template <class TReader, class TValues, TValues* kValues>
class ConfigReaderTest : public ::testing::Test {
 protected:
  // One key read alone and the value it lands in.
  struct SKeyCase {
    const char* section;
    const char* key;
    const char* value;  // null: no attribute
    const float* f;     // the float value to check, or
    const int32_t* n;   // the integer one
    double expected;
  };

  // root: the name of the documents' root element.
  explicit ConfigReaderTest(const char* root) : m_sRoot(root) {}

  void SetUp() override {
    Engine::GetEngine()->Init(-1, 1, 1, 0, 16);  // switches the engine log on
    *kValues = TValues();
  }
  void TearDown() override { *kValues = TValues(); }

  int Read(const std::string& xml) {
    Engine::CStream stream;
    FillConfigStream(&stream, xml);
    TReader reader(&m_host);
    testing::internal::CaptureStdout();
    int result = reader.Read(&stream);
    m_output = testing::internal::GetCapturedStdout();
    return result;
  }
  // One key in one section.
  int ReadKey(const std::string& section, const std::string& key, const char* value) {
    std::string attribute = value != nullptr ? std::string(" value=\"") + value + "\"" : "";
    return Read("<" + m_sRoot + "><" + section + "><" + key + attribute + "/></" + section + "></" + m_sRoot + ">");
  }
  // Reads each case's key from the defaults; a float may miss by a millionth
  // of the expected value plus slack.
  void ExpectKeyCases(const std::vector<SKeyCase>& cases, double slack) {
    for (const SKeyCase& c : cases) {
      SCOPED_TRACE(std::string(c.section) + "/" + c.key + "=" + (c.value != nullptr ? c.value : "(none)"));
      *kValues = TValues();
      ASSERT_EQ(ReadKey(c.section, c.key, c.value), 1);
      if (c.f != nullptr) {
        EXPECT_NEAR(*c.f, c.expected, std::fabs(c.expected) * 1e-6 + slack);
      } else {
        EXPECT_EQ(*c.n, static_cast<int32_t>(c.expected));
      }
    }
  }

  ConfigTestHost m_host;
  std::string m_output;

 private:
  std::string m_sRoot;
};
