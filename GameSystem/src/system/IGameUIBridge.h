#pragma once
// The calls from the game logic into the user interface and the game-flow
// hooks that the game system makes, not built yet: installed in
// g_GameNeighbours.ui once they are.
class IGameUIBridge {
 public:
  virtual ~IGameUIBridge() = default;
  // Stops the sounds of every player and AI actor and the shared loop.
  virtual void StopAllActorSounds() = 0;
  // The notice of a lost room connection.
  virtual void NotifySocketDisconnected(int error) = 0;
  // The level-load hook, once its delay has run out.
  virtual void OnLoadLevel(int flag) = 0;
  // A screen that takes the battle's input is open: the military-support
  // dialog, the battle report or the sign-in pop-up.
  virtual bool IsBattleInputBlocked() = 0;
  // A floating reward text rising from a screen point; the passive skills
  // 1 and 0 of the player choose its look.
  virtual void ShowPopText(float x, float y, int coins, int exp, bool skill1, bool skill0) = 0;
  // A UTF-8 hint text on the battle screen for the seconds, shown with the
  // story-hint display switches the level script set.
  virtual void ShowHintText(const char* text, float seconds) = 0;
};
