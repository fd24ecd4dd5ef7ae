#pragma once
// Whether the player has confirmed the main menu's notice of the points
// lost while away. Every server entry clears it, so the menu shows the
// notice again when the entry reported lost points. Main thread only.
class CLostPointNotice {
 public:
  static bool IsNoticed();
  static void SetNoticed(bool noticed);
};
