#pragma once
// What the armory shop's action area needs of the shop it stands in: the
// current tab and selection, a refresh of the tab (owned marks, panels and
// offers) and the shop's own enabling of its controls.
#include <cstdint>

class GameUI_normalScene;

class IArmoryShopHost {
 public:
  virtual ~IArmoryShopHost() = default;
  // 0 primary gun, 1 secondary gun, 2 helmet, 3 vest, 4 boots.
  virtual int GetShopTab() const = 0;
  // The merchandise at the tab's selection, 0 when it lies outside the list.
  virtual int32_t GetSelectedMerchandise() const = 0;
  // Shows the current tab again with no merchandise to focus.
  virtual void ShowCurrentTab() = 0;
  virtual void SetTopBarEnabled(bool enabled) = 0;
  // The shop layer: parent of the buyer's boxes and the guide's pointers,
  // delegate of the message boxes it opens.
  virtual GameUI_normalScene* GetShopLayer() = 0;
};
