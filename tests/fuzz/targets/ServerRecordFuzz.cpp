// A stored player record and a gift row as server entry reads them (the
// input's three parts: the record's JSON, the gift's JSON, the seconds since
// the last entry). A record that reads is brought to the clock: the power
// never passes its maximum unless it was above it already, the energy
// neither, units never go negative, the last entry becomes now, and the
// record writes back as JSON that reads, and into a reply that carries the
// entry's own values. A gift that reads is applied: it takes no currency
// past 32 bits and an item adds one entry.
#include <json-c/json.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireReader.h"
#include "server/CServerConfig.h"
#include "server/http/CReply.h"
#include "server/records/CEntryReply.h"
#include "server/records/CRecordClock.h"
#include "server/records/CRecordGifts.h"
#include "server/records/RecordFields.h"
#include "server/records/RecordKeys.h"
#include "server/store/CRecordStore.h"

namespace {

const CServerConfig& Settings() {
  static CServerConfig config;
  static bool read = [] {
    std::string error;
    return config.Parse(R"({"secret":"zorvo-secret","zones":[{"zone_id":1,"zone_name":"one"}],
      "new_player":{"role_info":{"power":200}},"energy_times":[{"hour":12,"minute":0},{"hour":23,"minute":59}],
      "utc_offset_seconds":28800,"unit_build_seconds":600})",
                        error);
  }();
  fuzz::FuzzCheck(read, "the settings do not read");
  return config;
}

size_t ItemCount(json_object* record) {
  json_object* items = RecordFields::List(record, ApiNames::Record::kItemList);
  return items == nullptr ? 0 : json_object_array_length(items);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > CRecordStore::kMaxBodyBytes) return 0;
  const CEntrySettings& settings = Settings().entry;
  std::vector<std::string> parts = fuzz::SplitParts(data, size, 3);
  parts.resize(3);
  CWireReader::JsonPtr record = CWireReader::Parse(parts[0]);
  json_object* role = RecordFields::Object(record.get(), ApiNames::Record::kRoleInfo);
  if (role == nullptr) return 0;
  const int64_t last = 1700000000;
  const int64_t elapsed = std::strtoll(parts[2].c_str(), nullptr, 10) % (1000LL * CRecordClock::kDaySeconds);
  const int64_t now = last + (elapsed < 0 ? -elapsed : elapsed);
  if (!json_object_object_get_ex(role, ApiNames::Record::kEnterTime, nullptr)) {
    RecordFields::SetInt(role, ApiNames::Record::kEnterTime, last);
  }
  const int64_t power = RecordFields::Int(role, RecordKeys::kPower, 0);
  const int64_t energy = RecordFields::Int(role, RecordKeys::kEnergy, 0);
  json_object* units = RecordFields::List(record.get(), ApiNames::Record::kUavList);
  std::vector<int64_t> building;
  for (size_t i = 0; units != nullptr && i < json_object_array_length(units); ++i) {
    building.push_back(RecordFields::Int(json_object_array_get_idx(units, i), RecordKeys::kBuilding, 0));
  }
  CRecordClock(settings).Bring(record.get(), now);
  fuzz::FuzzCheck(RecordFields::Int(role, RecordKeys::kPower, 0) <= std::max<int64_t>(power, settings.powerMax),
                  "the power passed its maximum");
  fuzz::FuzzCheck(RecordFields::Int(role, RecordKeys::kEnergy, 0) <= std::max<int64_t>(energy, settings.energyMax),
                  "the energy passed its maximum");
  fuzz::FuzzCheck(RecordFields::Int(role, ApiNames::Record::kEnterTime, 0) == now, "the last entry is not now");
  for (size_t i = 0; i < building.size(); ++i) {
    int64_t after = RecordFields::Int(json_object_array_get_idx(units, i), RecordKeys::kBuilding, 0);
    fuzz::FuzzCheck(building[i] > 0 ? after >= 0 && after <= building[i] : after == building[i],
                    "units built past those ordered");
  }

  CRecordGifts::SGift gift;
  std::string why;
  if (CRecordGifts::Read(parts[1], gift, why)) {
    const size_t items = ItemCount(record.get());
    const char* currencies[] = {RecordKeys::kGold, RecordKeys::kPoint, RecordKeys::kPop};
    int64_t before[3];
    for (int i = 0; i < 3; ++i) before[i] = RecordFields::Int(role, currencies[i], 0);
    CRecordGifts::Apply(record.get(), gift);
    for (int i = 0; i < 3; ++i) {
      fuzz::FuzzCheck(RecordFields::Int(role, currencies[i], 0) <= std::max<int64_t>(before[i], 2147483647LL),
                      "a gift took a currency past 32 bits");
    }
    fuzz::FuzzCheck(ItemCount(record.get()) == items + (gift.type == RecordKeys::kGiftItem ? 1 : 0),
                    "an item gift did not add one entry");
  } else {
    fuzz::FuzzCheck(!why.empty(), "a refused gift says nothing");
  }
  std::string written = json_object_to_json_string_ext(record.get(), JSON_C_TO_STRING_PLAIN);
  fuzz::FuzzCheck(CWireReader::Parse(written) != nullptr, "the record does not read back");
  CReply reply;
  CEntryReply(settings).Fill(reply, record.get(), 0, now, CWireWriter::Array());
  CWireReader::JsonPtr sent = CWireReader::Parse(reply.Json());
  fuzz::FuzzCheck(sent != nullptr && RecordFields::Object(sent.get(), ApiNames::Record::kMailUnread) != nullptr &&
                      RecordFields::List(sent.get(), ApiNames::Record::kGiftList) != nullptr,
                  "the reply lacks its own values");
  return 0;
}
