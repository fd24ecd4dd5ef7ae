/*
 * Holds the tunable numbers behind the damage, kill-streak, upgrade, energy and network rules as
 * one flat struct with a global instance. The defaults are in place from construction, so a
 * consumer gets a value even before the file has been read. The file reader and the server replies
 * write the fields; the functions of FormulaAccessors.h and other consumers read them. The fields
 * can be changed one by one, except that the squares near the end repeat three distances and have
 * to be stored together with them. Values chosen by kind sit in one named field per kind, not in
 * an array, so a new kind needs a new field here and a new case in its accessor.
 */
#pragma once
// The formula constants of "Formula.xml": one process-wide value per key,
// named after its key, holding its default until a read of the file (or a
// server reply, see CFormulaReplyHooks) stores another value; nothing resets
// them. Consumers read g_FormulaConstants directly. Lengths are kept in world
// units (64 per metre) and angles in radians ("f_LimitFlashAngle" as the
// cosine of its angle). These are distinct from the game settings of
// "Game.xml".
#include <cstdint>

// Plain public values with no lock and no change notice: a consumer that copies a field keeps the
// old number after a later store. The initialisers are constants, so the global is filled in
// before constructors of other globals run and may be read from them.
struct SFormulaConstants {
  // Weapon
  float f_OverheatTemp = 1000.0f;
  // The default lies 400 below f_OverheatTemp. That gap keeps overheating and recovery from
  // meeting at one temperature; the fixed-weapon pair below has the same gap.
  float f_RecoverTemp = 600.0f;
  float f_FixWeaponOverheatTemp = 1000.0f;
  float f_FixWeaponRecoverTemp = 600.0f;
  // Pi / 6, that is 30 degrees in radians.
  float GunScore_fMaxRecoilDeltaPich = 0.5235988f;
  float GunScore_fMaxAccuracy = 2000.1f;
  int32_t GunScore_nShotsFired = 2;
  float GunScore_fMoveK = 50.1f;
  float f_RecoverSpeed = 0.1f;
  float f_RecoverAcceleration = 0.1f;
  float f_PostBounceMaxOff = 0.5f;
  float f_AccuracyStandardDist = 100.0f;
  float f_MinAimDist = 0.5f;
  float f_MinTestRange = 400.0f;
  int32_t f_MaxShotsFired = 15;  // an integer despite its prefix
  float f_DecreaseShotsFirstDelay = 0.4f;
  float f_DecreaseShotsInterval = 0.0225f;
  float f_AccuracyPassTime = 1.0f;
  // Flags are held as int32_t, with 0 for off, like the other b_ values here.
  int32_t b_OpenAccuracyPass = 0;
  float f_FuzeActiveDelayCollision = 2.0f;
  float f_FuzeActiveDelayInductor = 3.0f;
  float f_PunchDamping = 9.0f;
  float f_PunchSpringConstant = 65.0f;
  float f_PunchDampingSniper = 9.0f;
  float f_MaxPunchPitch = 89.0f;
  float f_MaxPunchYaw = 179.0f;
  float f_PunchSpringConstantSniper = 65.0f;
  int32_t b_LTGunUseMuzzlePos = 0;
  // The cosine of 30 degrees, which can be compared directly with the dot product of two unit
  // vectors. A wider angle means a smaller number: 60 degrees would be stored as 0.5.
  float f_LimitFlashAngle = 0.8660254f;
  int32_t b_AccuracyWobble = 0;
  int32_t b_ShowCrosshairs = 1;
  int32_t b_AllwaysShowCrosshairs = 0;
  float f_ThrowItemSpawnTimeScale = 0.5f;
  float f_TrapAttackInterval = 0.25f;
  float f_OneShotTime = 0.5f;

  // Damage
  float f_MonsterSubLevel_MaxHP_A = 1.0f;
  // With A at 1 and B at 0 the factor (s + 1) × A + B is 2 for sub-level 1 and 10 for sub-level 9.
  float f_MonsterSubLevel_MaxHP_B = 0.0f;
  float f_MonsterSubLevel_Attack_A = 0.2f;
  // With A at 0.2 and B at 1, sub-level 1 gives 2 × 0.2 + 1 = 1.4 and sub-level 9 gives 3. The
  // defence pair below has the same defaults.
  float f_MonsterSubLevel_Attack_B = 1.0f;
  float f_MonsterSubLevel_Defence_A = 0.2f;
  float f_MonsterSubLevel_Defence_B = 1.0f;
  int32_t i_PVP_AttackerRank = 100;
  float f_DefenceModifierA = 2.01f;
  float f_DefenceModifierB = 1.01f;
  float f_MetrialDamageModifier = 0.25f;
  float f_MetrialPenetratingDist = 2.0f;
  float f_DistModifierRange = 200.0f;
  float f_OnShotSpeedDec_Time = 0.5f;
  float f_OnShotSpeedDec_Rate = 0.5f;
  float f_HealthPoint = 100.0f;
  float f_PlayerReviveTime = 5.0f;
  float f_PlayerDyingTime = 2.0f;
  // 128 units are 2 metres; the vertical limit below is half a metre.
  float f_PlayerDyingCameraMaxDistance_H = 128.0f;
  float f_PlayerDyingCameraMaxDistance_V = 32.0f;
  float f_PlayerReviveGodTime = 3.01f;
  float f_Damage_threshold_k1 = 0.1f;
  float f_Damage_threshold_k2 = 0.3f;
  float f_Damage_threshold_kt = 0.3f;
  float f_BulletArmorPointModifier = 2.0f;
  float f_BlastArmorPointModifier = 4.0f;
  float f_DefaultBulletDamageModifier = 0.2f;
  float f_DefaultBlastDamageModifier = 0.4f;
  float f_HitPartDamageModifer_Trunk = 1.0f;
  // Twice the trunk's modifier, so GetMoreDamagingHitPart prefers the head to the other parts at
  // these defaults. Arm and leg are equal at 0.5, and a tie returns its first argument.
  float f_HitPartDamageModifer_Header = 2.0f;
  float f_HitPartDamageModifer_Arm = 0.5f;
  float f_HitPartDamageModifer_Leg = 0.5f;
  float f_PlayerBeHitPunchAngle = -2.0f;
  float f_PlayerBeHitPunchMinDamage = 5.0f;
  float f_PlayerBeHitSubSpeedTimer = 1.0f;
  float f_PlayerBeHitSubSpeedScale = 0.5f;
  // 10 metres. A store here must also refresh m_fZombieIndicatorMaxDistSquared, or comparisons of
  // squared lengths go on using the old distance.
  float f_ZombieIndicator_MaxDist = 640.0f;
  float f_ZombieIndicator_R_Ratio = 0.24f;
  float f_ZombieBlastRangeRatio = 3.2f;
  float f_ZombieBlastRangeModifier = 0.75f;
  float f_ZombieBlastHeightRatio = 0.8f;
  float f_PlayerHPRecDelay = 2.0f;
  float f_PlayerHPRecSpeed = 50.0f;
  // Attack factors rise with difficulty from 0.8 to 2, while the take-damage factors below fall
  // from 1.25 to 0.5. Normal is 1 in both sets and so changes nothing it multiplies.
  float f_DifficultyFactor_ZomibeAttack_Easy = 0.8f;
  float f_DifficultyFactor_ZomibeAttack_Normal = 1.0f;
  float f_DifficultyFactor_ZomibeAttack_Hard = 1.4f;
  float f_DifficultyFactor_ZomibeAttack_Nightmare = 2.0f;
  float f_DifficultyFactor_ZomibeTakeDamage_Easy = 1.25f;
  float f_DifficultyFactor_ZomibeTakeDamage_Normal = 1.0f;
  float f_DifficultyFactor_ZomibeTakeDamage_Hard = 0.75f;
  float f_DifficultyFactor_ZomibeTakeDamage_Nightmare = 0.5f;
  float f_DifficultyFactor_Award_Easy = 0.6f;
  float f_DifficultyFactor_Award_Normal = 1.0f;
  float f_DifficultyFactor_Award_Hard = 1.2f;
  float f_DifficultyFactor_Award_Nightmare = 1.5f;
  // Two runs of seven fields go by the same suffix: by default step i has scale 25 × i and coin
  // cost i, so step 4 pairs 100 with 4. They are not arrays, so an index has to be mapped to a
  // field.
  int32_t n_DamageModifyScale_0 = 0;
  int32_t n_DamageModifyScale_1 = 25;
  int32_t n_DamageModifyScale_2 = 50;
  int32_t n_DamageModifyScale_3 = 75;
  int32_t n_DamageModifyScale_4 = 100;
  int32_t n_DamageModifyScale_5 = 125;
  int32_t n_DamageModifyScale_6 = 150;
  int32_t n_DamageModifyCostCoins_0 = 0;
  int32_t n_DamageModifyCostCoins_1 = 1;
  int32_t n_DamageModifyCostCoins_2 = 2;
  int32_t n_DamageModifyCostCoins_3 = 3;
  int32_t n_DamageModifyCostCoins_4 = 4;
  int32_t n_DamageModifyCostCoins_5 = 5;
  int32_t n_DamageModifyCostCoins_6 = 6;
  int32_t n_3rdPlayerStayDeadAnimProbability = 30;
  int32_t n_AttackerRank_PVP = 10;

  // Physics
  float fAccelerationOfGravity_x = 0.0f;
  float fAccelerationOfGravity_y = -9.81f;
  float fAccelerationOfGravity_z = 0.0f;
  float fHitMarkMaxDist_Bullet = 3200.0f;
  // 20 metres, against 50 for bullets above. Both have a stored square that must change with them.
  float fHitMarkMaxDist_Blood = 1280.0f;

  // Award
  float f_KillShowTime = 2.0f;
  float f_KillShowMoveSpeed = 64.0f;
  int32_t n_PveGreenBoxPrice = 10;
  int32_t n_PveBlueBoxPrice = 100;
  int32_t n_BaseKillCoinsShowOffset_X = -60;
  int32_t n_BaseKillExpShowOffset_X = 0;
  float f_ComboKillShowTime = 3.0f;
  float f_ComboKillK1 = 1.0f;
  float f_ComboKillK0 = 1.0f;
  int32_t n_ComobMaxNum = 100;
  float f_HeadshotShowTime = 2.0f;
  int32_t n_HeadshotCoins = 10;
  float f_BreakShowTime = 2.0f;
  int32_t n_BreakCoins = 5;
  float f_DamageModifyShowTime = 3.0f;
  float f_DamageModifyShowScale = 0.7f;
  int32_t n_BaseKillPlayerCoins = 100;
  float f_KillPlayerCoopRatio = 0.75f;

  // Combo
  int32_t i_ComboMaxNum = 100;
  // The level thresholds rise from A to D and stay below i_ComboMaxNum; keep that order when
  // changing one.
  int32_t i_ComboLvlA = 2;
  int32_t i_ComboLvlB = 20;
  int32_t i_ComboLvlC = 50;
  int32_t i_ComboLvlD = 80;
  float f_ComboInteval = 20.0f;
  int32_t n_ComboStrike_Kills_SatelliteScan = 3;
  int32_t n_ComboStrike_Kills_KineticStrike = 5;
  int32_t n_ComboStrike_Kills_AirStrike = 7;
  int32_t n_ComboStrike_Kills_CarpetBombing = 9;
  float f_ComboStrike_Cooldown_SatelliteScan = 20.2f;
  float f_ComboStrike_Cooldown_KineticStrike = 60.2f;
  float f_ComboStrike_Cooldown_AirStrike = 60.2f;
  float f_ComboStrike_Cooldown_CarpetBombing = 120.2f;
  // A true 0, meaning no delay. It differs from the 1 that GetComboStrikeDelay returns for an
  // unknown kind.
  float f_ComboStrike_Delay_SatelliteScan = 0.0f;
  float f_ComboStrike_Delay_KineticStrike = 1.5f;
  float f_ComboStrike_Delay_AirStrike = 0.6f;
  float f_ComboStrike_Delay_CarpetBombing = 2.0f;
  float f_ComboStrike_Keeping_SatelliteScan = 20.2f;
  // GetComboStrikeKeeping also returns -1 for an unknown kind, so its result alone cannot tell
  // this strike from a bad index.
  float f_ComboStrike_Keeping_KineticStrike = -1.0f;
  float f_ComboStrike_Keeping_AirStrike = -1.0f;
  float f_ComboStrike_Keeping_CarpetBombing = 15.2f;
  float f_ComboStrike_CarpetBombing_IntervalRandMinTime = 1.0f;
  // Equal to the minimum above, so by default the interval range holds a single value.
  float f_ComboStrike_CarpetBombing_IntervalRandMaxTime = 1.0f;
  float f_CallUAV_Cooldown_UBLV = 15.2f;
  float f_CallUAV_Cooldown_Minigun = 20.2f;
  float f_CallUAV_Cooldown_UCLV = 25.2f;
  float f_CallUAV_Cooldown_UCAV = 30.2f;
  // GetUAVLevelByMonsterId subtracts this id and adds 1, so a kind's monster ids must run on
  // without gaps: with 500 here, monster 503 is level 4.
  int32_t n_UAV_LV1_MONSTER_ID_UBLV = -1;
  int32_t n_UAV_LV1_MONSTER_ID_Minigun = -1;
  int32_t n_UAV_LV1_MONSTER_ID_UCLV = -1;
  int32_t n_UAV_LV1_MONSTER_ID_UCAV = -1;
  // GetUAVLicenceMerchId adds level - 1, so each kind needs ten consecutive merchandise ids: 700
  // here would take up 700 to 709.
  int32_t n_UAV_LICENCE_LV1_MERCH_ID_UBLV = -1;
  int32_t n_UAV_LICENCE_LV1_MERCH_ID_Minigun = -1;
  int32_t n_UAV_LICENCE_LV1_MERCH_ID_UCLV = -1;
  int32_t n_UAV_LICENCE_LV1_MERCH_ID_UCAV = -1;
  int32_t n_UAV_LV1_MERCH_ID_UBLV = -1;
  int32_t n_UAV_LV1_MERCH_ID_Minigun = -1;
  int32_t n_UAV_LV1_MERCH_ID_UCLV = -1;
  int32_t n_UAV_LV1_MERCH_ID_UCAV = -1;
  // Separate from n_CS_MerchID in g_GameSettings, which has real ids as defaults. Here -1 stands
  // until a value is stored, the same number GetComboStrikeMerchId gives for an unknown kind.
  int32_t n_CS_MERCH_ID_SatelliteScan = -1;
  int32_t n_CS_MERCH_ID_KineticStrike = -1;
  int32_t n_CS_MERCH_ID_AirStrike = -1;
  int32_t n_CS_MERCH_ID_CarpetBombing = -1;
  // Each of these four scales applies to one UAV type against one target kind; GetUAVDamageScale
  // gives 1 for other pairings.
  float f_UAV_L2A_DamageScale = 2.0f;
  float f_UAV_A2C_DamageScale = 2.0f;
  float f_UAV_B2L_DamageScale = 2.0f;
  float f_UAV_T2B_DamageScale = 2.0f;

  // Net
  int32_t n_PingScorePoorL = 250;
  // The limits fall from poor to good, 250, 120 and 60, as a lower ping is better.
  int32_t n_PingScoreMidL = 120;
  int32_t n_PingScoreGoodL = 60;
  int32_t n_SendPlayerSyncPosMsgCountPerSecond = 8;
  int32_t n_RecivePlayerSyncPosMsgKeepingSecond = 3;
  // 30 metres per second.
  float f_PlayerMaxMoveDistancePerSecond = 1920.0f;
  int32_t n_SyncPosBackTime = 0;
  int32_t n_SendPlayerFullSyncPosMsgInterval = 2000;
  // 9 metres.
  float f_NetPlayerAsyncDisctance = 576.0f;
  float f_SyncRoundPassTimeInterval = 5.0f;
  float f_RoomGuestEnterRoomReadyTimer = 15.0f;
  float f_RoomMasterBeginGameTimer = 15.0f;
  float f_RoomGuestEnterGameTimer = 15.0f;
  float f_HostAgent_CheckInterval = 4.0f;
  float f_JoinAgent_CheckInterval = 20.0f;
  float f_JoinAgent_TimeToClose = 15.0f;
  float f_HostAgent_ComfirmRetunRoomTime = 10.0f;
  int32_t n_JoinAgent_PageSize = 8;
  int32_t b_HostAgent_Enable = 1;
  int32_t b_JoinAgent_Enable = 1;
  int32_t n_LoginProxyServerTimeOut = 14;
  int32_t n_ResourceTimeOut = 14;
  int32_t n_HttpLoginTimeOut = 25;
  int32_t n_MultPlayerTimeOut = 6;

  // GunModify
  float f_AimMod_Red_Scale = 1.0f;
  float f_AimMod_HG_Scale = 1.0f;
  float f_AimMod_ACOG_Scale = 1.0f;
  float f_LaserMod_Accuracy_Modifier = 1.0f;

  // GunEnhance
  int32_t f_UpgradeKeepLvlMinCredits = 100;  // read as a decimal number, kept whole
  // Chance per unit of exponent. For coins the exponent is level × 1.1, so level 1 succeeds with
  // 0.82 ^ 1.1, about 0.80, and level 3 with about 0.52.
  float f_DamageUpgrade_BaseProp = 0.82f;
  float f_DamageUpgrade_IncPropCoins = 1.1f;
  // For credits the exponent is (level - 1) × 0.75, so level 1 is certain and level 3 gives about
  // 0.74. The subtraction is unsigned: level 0 wraps to a huge exponent and a chance of
  // practically 0.
  float f_DamageUpgrade_IncPropCredits = 0.75f;
  float f_DamageUpgrade_BaseInc_PVE = 0.1f;
  float f_DamageUpgrade_BaseInc_PVP = 0.1f;
  // The roll draws its factor from 0.1 ± 0.03, so a value of 100 becomes 107 to 113.
  float f_DamageUpgrade_RandStep_PVE = 0.03f;
  // Keeps small values growing: 5 × 0.07 rounds to 0, yet the result is still 6. PVE and PVP rolls
  // share this minimum.
  int32_t n_DamageUpgrade_MinIncValue = 1;
  float f_DamageUpgrade_RandStep_PVP = 0.03f;
  float f_DamageUpgrade_CostRatioCoins = 0.08f;
  float f_DamageUpgrade_CostConstCoins = 0.5f;
  float f_DamageUpgrade_IncIndexCoins = 1.5f;
  // A zero ratio makes the credit price 0, because the price would otherwise divide by it.
  int32_t n_DamageUpgrade_CostRatioCredits = 1000;
  int32_t n_DamageUpgrade_CostConstCredits = 5;
  float f_FireSpeedUpgrade_BaseProp = 0.82f;
  float f_FireSpeedUpgrade_IncPropCoins = 1.1f;
  float f_FireSpeedUpgrade_IncPropCredits = 0.75f;
  float f_FireSpeedUpgrade_BaseInc = 0.1f;
  float f_FireSpeedUpgrade_RandStep = 0.03f;
  int32_t n_FireSpeedUpgrade_MinIncValue = 1;
  float f_FireSpeedUpgrade_CostRatioCoins = 0.08f;
  float f_FireSpeedUpgrade_CostConstCoins = 0.5f;
  float f_FireSpeedUpgrade_IncIndexCoins = 1.5f;
  int32_t n_FireSpeedUpgrade_CostRatioCredits = 1000;
  int32_t n_FireSpeedUpgrade_CostConstCredits = 5;

  // ArmorUpgrade
  float f_DefenceUpgrade_BaseProp = 0.82f;
  float f_DefenceUpgrade_IncPropCoins = 1.1f;
  float f_DefenceUpgrade_IncPropCredits = 0.75f;
  float f_DefenceUpgrade_BaseInc = 0.1f;
  float f_DefenceUpgrade_RandStep = 0.03f;
  // Twice the weapon minimum: a defence of 10 gains at most 1 from the factor, so it goes to 12.
  int32_t n_DefenceUpgrade_MinIncValue = 2;
  float f_DefenceUpgrade_CostRatioCoins = 0.08f;
  float f_DefenceUpgrade_CostConstCoins = 0.5f;
  float f_DefenceUpgrade_IncIndexCoins = 1.5f;
  int32_t n_DefenceUpgrade_CostRatioCredits = 1000;
  int32_t n_DefenceUpgrade_CostConstCredits = 5;
  float f_SpeedUpgrade_BaseProp = 0.82f;
  float f_SpeedUpgrade_IncPropCoins = 1.1f;
  float f_SpeedUpgrade_IncPropCredits = 0.75f;
  float f_SpeedUpgrade_BaseInc = 0.1f;
  float f_SpeedUpgrade_RandStep = 0.03f;
  // Compared with the rounded size of the product without its sign, so a negative move speed also
  // goes up: -100 with factor 0.1 becomes -90.
  int32_t n_SpeedUpgrade_MinIncValue = 2;
  float f_SpeedUpgrade_CostRatioCoins = 0.08f;
  float f_SpeedUpgrade_CostConstCoins = 0.5f;
  float f_SpeedUpgrade_IncIndexCoins = 1.5f;
  int32_t n_SpeedUpgrade_CostRatioCredits = 1000;
  int32_t n_SpeedUpgrade_CostConstCredits = 5;

  // EquipmentAddLvl
  int32_t n_EquipmentAddLvl_Price_A = 15;
  int32_t n_EquipmentAddLvl_Price_B = 30;
  int32_t n_EquipmentAddLvl_Price_C = 100;
  int32_t n_EquipmentAddLvl_GetEXP_A = 50;
  int32_t n_EquipmentAddLvl_GetEXP_B = 20;
  int32_t n_EquipmentAddLvl_GetEXP_C = 100;
  float f_WeaponAddLvl_RetrieveModify_Price_K = 0.5f;
  float f_EquipmentLvl_KMm = 0.01f;
  float f_EquipmentLvl_KMs = 0.03f;
  // Used as a divisor term, 1 / (1 + (level - 1) × K): level 1 gives 1 and level 21 gives 1 / 2.
  float f_EquipmentLvl_KMb = 0.05f;
  float f_EquipmentLvl_KMa = 0.04f;
  float f_EquipmentLvl_KMpve = 0.05f;
  float f_EquipmentLvl_KMpvp = 0.025f;
  float f_EquipmentLvl_KMd = 0.01f;
  int32_t n_EquipmentAddLvl_ForUpgrade_ResourceMaxH = 20;
  int32_t n_EquipmentAddLvl_ForSkill_Kp1 = 20;
  int32_t n_EquipmentAddLvl_ForSkill_Kp2 = 20;

  // Merchandise
  float f_HP_A = 0.083f;
  float f_HP_B = 1.0f;
  float f_RepairEquipmentParamA = 0.5f;
  float f_RepairEquipmentParamB = 10.0f;
  int32_t n_BuyCoinsParamA = 20;
  int32_t n_BuyCoinsParamB = 1000;
  int32_t n_CreditsToBuyCoinsParamK = 4;
  int32_t n_CreditsToBuyCoinsParamB = 10;
  int32_t n_BrokeragePriceParamA = 20;
  int32_t n_BrokeragePriceParamB = 10000;
  int32_t n_BrokeragePriceParamC = 1000;

  // PassLevelAppraise
  int32_t n_BaseScore = 100;
  int32_t n_ReviveScore = 10;
  int32_t n_PassTimeScore = 10;
  int32_t n_ComboKillScore = 10;
  int32_t n_HeadshotScore = 1;
  int32_t n_Param_A = 75;
  int32_t n_Param_B = 50;
  int32_t n_Param_C = 25;

  // Misc
  int32_t n_TeamAutoBalanceDelta = 2;
  float f_RoomSettingAutoBalanceExpScale = 0.1f;
  float f_RoomSettingAutoAimExpScale = 0.1f;
  // GetEnterLevelTiredCost multiplies the mode's cost by a scale and cuts toward zero, so 10 at
  // 0.75 costs 7. A mode it does not know costs 10.
  int32_t n_EnterLevelCostGameTiredValue_Campaign = 10;
  int32_t n_EnterLevelCostGameTiredValue_ArenaChallenge = 10;
  int32_t n_EnterLevelCostGameTiredValue_ArenaVS = 10;
  int32_t n_EnterLevelCostGameTiredValue_ArenaCooperation = 10;
  int32_t n_EnterLevelCostGameTiredValue_MP_VS = 10;
  int32_t n_EnterLevelCostGameTiredValue_MP_Cooperation = 10;
  // Zero times a scale stays 0, so offline play costs no energy by default.
  int32_t n_EnterLevelCostGameTiredValue_Offline = 0;
  int32_t n_UserReviveStaminaInterval = 1200;
  int32_t n_UserPerReviveStaminaValue = 10;
  int32_t n_PlayerDefaultHeadDefence = 0;
  int32_t n_PlayerDefaultBodyDefence = 0;
  int32_t n_PlayerDefaultLegDefence = 0;
  int32_t n_PlayerDefaultMoveSpeedPercentInt = 100;
  int32_t n_GameTopVsKillScore = 1;
  int32_t n_GameTopVsWinScore = 3;
  int32_t n_GameTopVsDrawScore = 2;
  int32_t n_GameTopVsLostScore = 1;
  int32_t n_GameTopSPKillScore = 1;
  int32_t n_SendMerchandiseBaseCredit = 1;
  float f_SendMerchandisePowerParam = 1.2f;
  int32_t n_GameResource2ndMax = 50;
  // The first amount of stage 2: 10 is still stage 1, 11 is stage 2.
  int32_t n_GameResourceStageValue_1_2 = 11;
  int32_t n_DataPackage2_Size = 0;
  int32_t n_DataPackage3_Size = 0;

  // Squares of the three stored distances, for comparisons with squared lengths.
  float m_fZombieIndicatorMaxDistSquared = 409600.0f;
  // 3200 × 3200. The default is written out, so editing the distance's default means editing this
  // number too.
  float m_fHitMarkMaxDistBulletSquared = 10240000.0f;
  float m_fHitMarkMaxDistBloodSquared = 1638400.0f;

  // Not in the file: set by the server's replies; the drop rolls read the
  // coin-pack ratios.
  float m_fExpRatio = 1.0f;
  // At 1 these leave the drop rolls unscaled. A new read of the file does not put them back.
  float m_fGoldPackBigRatio = 1.0f;
  float m_fGoldPackMiddleRatio = 1.0f;
  float m_fGoldPackSmallRatio = 1.0f;
};

extern SFormulaConstants g_FormulaConstants;
