#pragma once
// The flat functions through which the menus read and change the six bags
// of the logged-in player's record. A change is made in the record first
// and then saved to the game server; a failed save does not undo it.
// Without the store, my record or the bag the functions answer their
// absent value and send nothing. Main thread only.
#include <cstdint>

#include "GameSystem/src/records/functions/SBagSummary.h"

// Always 6.
int GLI_GetBagCount();
void GLI_ResetBagInfo(SBagSummary* summary);
// Fills the summary of bag 0 to 5; another id leaves it untouched, a bag I
// do not have only its merchandise id (the row that sells it).
void GLI_GetBagInfo(int32_t bagId, SBagSummary* summary);

// The current bag's master gun when above 0, else its slave gun when above
// 0, else -1.
int32_t GLI_GetCurrentBagGun();
// The current bag's master, else slave gun that is owned, whose expiry time
// is not running (none, or reached) and that is not upgrading; -1 none.
int32_t GLI_GetIdleBagGun();
// The same over vest, helmet and shoes.
int32_t GLI_GetIdleBagArmor();
// The armour a level-up opens on: as GLI_GetIdleBagArmor, but an expired
// piece is passed over; -1 none.
int32_t GLI_GetDefaultAddLvlArmor();
// The current bag's master, else slave gun of a permanent (or modifiable)
// merchandise; -1 none.
int32_t GLI_GetCurrentBagPermanentGun();
int32_t GLI_GetCurrentBagModifiableGun();
// The current bag's master, else slave gun that I own and whose
// modification row opens a part slot; -1 none.
int32_t GLI_GetBagGunForModify();
// The current bag's master, else slave gun that I own; -1 none.
int32_t GLI_GetBagGunForUpgrade();

// The answers of the bag changes: the id itself when refused (above 5, or
// a slot out of range), 0 without store, record or bag, 1 when changed.
// The bag in use; the player state is saved.
int GLI_SetCurrentBag(int32_t bagId);
// Slot 0 master, 1 slave. The slot takes the gun I own with that user item
// id, else becomes empty; the bag is saved.
int GLI_SetBagGun(int32_t bagId, int32_t slot, int32_t userItemId);
// Slot 0 helmet, 1 vest, 2 shoes, as GLI_SetBagGun.
int GLI_SetBagArmor(int32_t bagId, int32_t slot, int32_t userItemId);
// Sends "player/save_bag" for the bag.
void GLI_SaveBag(int32_t bagId);
// The chosen kill-signature text or sound (a merchandise id); a change
// saves the player state.
void GLI_SetKillSignText(int32_t merchandiseId);
void GLI_SetKillSignSound(int32_t merchandiseId);
