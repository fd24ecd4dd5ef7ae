#pragma once
// Building and destroying equipment objects by id.
#include <cstdint>

class CBaseEquip;
class IWeaponHolder;
struct SEquipInit;

// Builds the equipment of the init record for the holder into *out (null
// on failure). 0x80070057 for a null init or an id that is not a gun,
// 0x8007000E when the object cannot be made, else the build's result.
int32_t CreateEquip(CBaseEquip** out, const SEquipInit* init, IWeaponHolder* holder);
// Releases and destroys *pp and sets it to null.
void DestroyEquip(CBaseEquip** pp);
