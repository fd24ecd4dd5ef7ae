/*
 * Checks the exact bytes written by the analytics log and the outbox, what the photo album turns
 * away, and the switchable partner platform. The file tests work in a TempFolder and read results
 * back through CSaveFile, so expected text includes separators and escapes.
 */
#include <gtest/gtest.h>

#include "platform/app/CManualClock.h"
#include "platform/services/CAnalyticsLog.h"
#include "platform/services/COutbox.h"
#include "platform/services/CPartnerPlatform.h"
#include "platform/services/CPhotoAlbum.h"
#include "platform/services/CSaveFile.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(AnalyticsLogTest, OneLinePerEventWithOrWithoutPayload) {
  TempFolder folder("analytics_log");
  platform::CManualClock clock;
  platform::SetClock(&clock);
  platform::CAnalyticsLog log(folder.path() + "/a.log");
  ASSERT_TRUE(log.Write("first", "start", nullptr));
  // An empty payload still writes its tab, while a null one leaves the column out.
  ASSERT_TRUE(log.Write("second", "ev\nent", ""));
  ASSERT_TRUE(log.Write("first", "e", platform::CAnalyticsLog::JsonObject("parameter", "q\"\\\x01").c_str()));
  platform::SetClock(nullptr);
  std::string data;
  ASSERT_TRUE(platform::CSaveFile::ReadAll(log.GetPath(), 4096, &data));
  EXPECT_EQ(data,
            "1000000\tfirst\tstart\n"
            "1000000\tsecond\tev\\nent\t\n"
            "1000000\tfirst\te\t{\"parameter\":\"q\\\\\"\\\\\\\\\\\\u0001\"}\n");
}

TEST(OutboxTest, MessagesAreFilesAndHeadersStayHeaders) {
  TempFolder folder("outbox");
  platform::COutbox outbox(folder.path());
  std::string path;
  // The line break becomes a space, so the Bcc text stays inside the To header.
  ASSERT_TRUE(outbox.SaveMail("a@b.c\nBcc: x@y.z", "hello", "body", &path));
  std::string data;
  ASSERT_TRUE(platform::CSaveFile::ReadAll(path, 4096, &data));
  EXPECT_EQ(data, "To: a@b.c Bcc: x@y.z\nSubject: hello\n\nbody\n");
  ASSERT_TRUE(outbox.SaveMessage("sms", &path));
  EXPECT_EQ(path, folder.path() + "/message-1.txt");

  // Only real pictures go into the album.
  platform::CSaveFile::WriteAll(folder.path() + "/fake.png", "not a picture");
  EXPECT_FALSE(platform::CPhotoAlbum(folder.path() + "/album").Save(folder.path() + "/fake.png", &path));
  EXPECT_FALSE(platform::CPhotoAlbum(folder.path() + "/album").Save(folder.path() + "/missing.png", &path));
}

TEST(PartnerPlatformTest, UnavailableUnlessConfigured) {
  platform::CPartnerPlatform& partner = platform::CPartnerPlatform::Shared();
  // The object is shared by the process, so it is reset before and after to keep state out of
  // other tests.
  partner.Reset();
  EXPECT_FALSE(partner.IsAvailable());
  EXPECT_FALSE(partner.RequestUpdateCheck());
  EXPECT_FALSE(partner.Logout());
  partner.SetAvailable(true);
  EXPECT_TRUE(partner.RequestUpdateCheck());
  EXPECT_TRUE(partner.SetLogOption(1));
  // Two requests were made, but the one refused while unavailable is not counted.
  EXPECT_EQ(partner.GetUpdateCheckCount(), 1);
  EXPECT_EQ(partner.GetLogOption(), 1);
  partner.Reset();
}

}  // namespace
