#pragma once
// The news items of "server.json" ("news": a list of {"news_id" 1 or more,
// "zone_id" (0 every zone), "subject", "body", "redirect", "img_tag"}), in
// the order the board shows them. Texts are held to the client's bounds.
#include <cstdint>
#include <string>
#include <vector>

struct json_object;

class CNewsSettings {
 public:
  static constexpr size_t kMaxItems = 50;

  struct SItem {
    int32_t id = 0;
    int zoneId = 0;
    std::string subject;
    std::string body;
    int32_t redirect = 0;
    std::string imgTag;
  };

  // Absent: no news. False with a message.
  bool Parse(json_object* root, std::string& error);

  // The items shown in the zone, in order.
  std::vector<const SItem*> ForZone(int zoneId) const;
  // Null for an unknown id.
  const SItem* Find(int32_t id) const;

  std::vector<SItem> items;

 private:
  bool ParseItem(json_object* entry, size_t index, std::string& error);
};
