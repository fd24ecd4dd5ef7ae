#include <gtest/gtest.h>

#include <string>

#include "platform/url/CCurlLibrary.h"

using platform::CCurlLibrary;

TEST(CurlLibraryTest, LoadsLibcurlAtItsFirstCall) {
  const CCurlLibrary& curl = CCurlLibrary::Get();
  ASSERT_TRUE(curl.IsLoaded());
  CURL* handle = curl.easyInit();
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(curl.easySetopt(handle, CURLOPT_TIMEOUT_MS, 5L), CURLE_OK);
  curl_slist* headers = curl.slistAppend(nullptr, "Expect:");
  EXPECT_NE(headers, nullptr);
  curl.slistFreeAll(headers);
  curl.easyCleanup(handle);
  EXPECT_EQ(std::string(curl.easyStrerror(CURLE_OK)), "No error");
}

// A library that is not there, or one without curl's calls: every call fails
// as libcurl's own would, so the transfers report it instead of crashing.
TEST(CurlLibraryTest, FailsEveryCallWithoutTheLibrary) {
  for (const char* soname : {"libzorvo-no-such-curl.so.4", "libz.so.1"}) {
    SCOPED_TRACE(soname);
    const CCurlLibrary curl(soname);
    EXPECT_FALSE(curl.IsLoaded());
    EXPECT_EQ(curl.globalInit(CURL_GLOBAL_DEFAULT), CURLE_FAILED_INIT);
    EXPECT_EQ(curl.easyInit(), nullptr);
    EXPECT_EQ(curl.easySetopt(nullptr, CURLOPT_URL, "http://127.0.0.1/"), CURLE_FAILED_INIT);
    EXPECT_EQ(curl.easyPerform(nullptr), CURLE_FAILED_INIT);
    long status = 0;
    EXPECT_EQ(curl.easyGetinfo(nullptr, CURLINFO_RESPONSE_CODE, &status), CURLE_FAILED_INIT);
    EXPECT_EQ(curl.slistAppend(nullptr, "Expect:"), nullptr);
    EXPECT_STREQ(curl.easyStrerror(CURLE_FAILED_INIT), "libcurl is not available");
    curl.easyReset(nullptr);
    curl.easyCleanup(nullptr);
    curl.slistFreeAll(nullptr);
    curl.globalCleanup();
  }
}
