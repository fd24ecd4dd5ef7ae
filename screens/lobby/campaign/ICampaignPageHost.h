#pragma once
// What the chapter pages ask of the campaign lobby that shows them.
class CLevelIcon;

class ICampaignPageHost {
 public:
  virtual ~ICampaignPageHost() = default;
  // The lobby's own selection of the icon (detail panel and all) without
  // remembering it as the player's choice.
  virtual void SelectIconQuietly(CLevelIcon* icon) = 0;
};
