// The platform's small saved files as damaged or edited files hold them:
// escaped fields (every escaped value unescapes to itself), the local
// notifications record and the kept installation identifiers.
#include <string>

#include "FuzzTarget.h"
#include "platform/services/CDeviceIdentity.h"
#include "platform/services/CLocalNotifications.h"
#include "platform/services/CSaveFile.h"

// The same raw bytes are used three times: as one escaped field, as the whole notifications file
// and as the kept identifier's file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string value;
  if (platform::CSaveFile::UnescapeField(input, &value)) {
    std::string again;
    // Compares the decoded values, not the escaped text, so input that spells a value differently
    // from EscapeField still passes.
    fuzz::FuzzCheck(
        platform::CSaveFile::UnescapeField(platform::CSaveFile::EscapeField(value), &again) && again == value,
        "an escaped field does not unescape to itself");
  }
  const std::string escaped = platform::CSaveFile::EscapeField(input);
  // Arbitrary bytes, not only decoded values, must come out without a raw tab or line break.
  fuzz::FuzzCheck(escaped.find_first_of("\t\n\r") == std::string::npos, "an escaped field spans fields");

  const std::string folder = fuzz::ScratchFolder() + "/services";
  platform::CSaveFile::EnsureFolder(folder);
  // Written before the notifications object exists, so the object meets the damaged file whenever
  // it reads.
  fuzz::WriteScratchFile(folder + "/notifications.txt", data, size);
  platform::CLocalNotifications notifications(folder);
  // The result is dropped: here the damaged record only has to be read without a crash.
  notifications.List();
  const int badge = notifications.GetBadgeNumber();
  fuzz::FuzzCheck(badge >= 0, "a negative badge number");
  // A refused call promises nothing; only a reported success must show up in the list.
  if (notifications.Schedule(1700000000, "fuzz")) {
    bool found = false;
    for (const auto& scheduled : notifications.List()) found = found || scheduled.text == "fuzz";
    fuzz::FuzzCheck(found, "a scheduled notification was lost");
  }
  if (notifications.SetBadgeNumber(7)) fuzz::FuzzCheck(notifications.GetBadgeNumber() == 7, "the badge was lost");

  fuzz::WriteScratchFile(folder + "/device_id", data, size);
  const std::string identifier = platform::CDeviceIdentity(folder).Get("device_id");
  fuzz::FuzzCheck(identifier.empty() || platform::CDeviceIdentity::IsUuid(identifier), "a kept identifier is no UUID");
  if (!identifier.empty()) {
    // A new object asks again, so the answer can't come from a member of the first one.
    fuzz::FuzzCheck(platform::CDeviceIdentity(folder).Get("device_id") == identifier, "the identifier changed");
  }
  return 0;
}
