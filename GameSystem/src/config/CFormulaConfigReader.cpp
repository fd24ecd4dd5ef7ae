/*
 * Fills the global g_FormulaConstants from a configuration stream. Each table below pairs key
 * names with the addresses of their fields, and kSections groups the tables by section name.
 * LoadGlobalParamsFormFile builds a reader over them and starts the inherited Read; ApplyKey turns
 * a parsed value into its stored form, and OnEmptySection supplies the error text for a section
 * without parameters. Values land straight in the shared structure, so code that uses
 * g_FormulaConstants before the load sees whatever the fields held until then.
 */
#include "GameSystem/src/config/CFormulaConfigReader.h"

#include <algorithm>
#include <cmath>

#include "GameSystem/src/config/IGameConfigHost.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "VoEngine/src/core/VoLog.h"

namespace {

using namespace XmlConfigKeys;

// This reader's own conversions, after the shared ones.
enum EConversion {
  // Numbering starts at kFirstOwnConversion so that these codes stay apart from the base class's
  // codes, which ApplyKey passes on. A new conversion needs an entry here and a case in ApplyKey;
  // without the case it would fall through to the base class, which does not know it.
  kDegreesByConstant = kFirstOwnConversion,  // degrees times 0.017453292
  // The field ends up holding a cosine and no longer an angle, so comparisons turn round: 60
  // degrees is stored as 0.5 and 90 degrees as about 0, and a wider angle means a smaller number.
  kCosineOfDegrees,                          // the cosine of the angle in degrees
  // The result depends on the screen size at the moment of loading. A later change of size does
  // not reach the stored number until the file is read again.
  kUIScale,                                  // screen pixels at 800x480 scaled to the screen, cut toward zero
};

// The angles here go through three different conversions. GunScore_fMaxRecoilDeltaPich uses this
// reader's own constant, the two f_Recover rows that pass kDegrees and f_PostBounceMaxOff use the
// shared one, and f_LimitFlashAngle is stored as a cosine. Code that uses these fields must not
// convert them again. Rows without a third argument take the default conversion that Key gives
// them. The quoted name is what the configuration is matched against, so renaming a field in the
// program must leave the string alone, odd spelling included.
const CXmlConfigReader::SKey kWeaponKeys[] = {
    Key("f_OverheatTemp", &g_FormulaConstants.f_OverheatTemp),
    Key("f_RecoverTemp", &g_FormulaConstants.f_RecoverTemp),
    Key("f_FixWeaponOverheatTemp", &g_FormulaConstants.f_FixWeaponOverheatTemp),
    Key("f_FixWeaponRecoverTemp", &g_FormulaConstants.f_FixWeaponRecoverTemp),
    Key("GunScore_fMaxRecoilDeltaPich", &g_FormulaConstants.GunScore_fMaxRecoilDeltaPich, kDegreesByConstant),
    Key("GunScore_fMaxAccuracy", &g_FormulaConstants.GunScore_fMaxAccuracy),
    Key("GunScore_nShotsFired", &g_FormulaConstants.GunScore_nShotsFired),
    Key("GunScore_fMoveK", &g_FormulaConstants.GunScore_fMoveK),
    Key("f_RecoverSpeed", &g_FormulaConstants.f_RecoverSpeed, kDegrees),
    Key("f_RecoverAcceleration", &g_FormulaConstants.f_RecoverAcceleration, kDegrees),
    Key("f_PostBounceMaxOff", &g_FormulaConstants.f_PostBounceMaxOff, kDegrees),
    Key("f_AccuracyStandardDist", &g_FormulaConstants.f_AccuracyStandardDist),
    Key("f_MinAimDist", &g_FormulaConstants.f_MinAimDist),
    Key("f_MinTestRange", &g_FormulaConstants.f_MinTestRange),
    Key("f_MaxShotsFired", &g_FormulaConstants.f_MaxShotsFired),
    Key("f_DecreaseShotsFirstDelay", &g_FormulaConstants.f_DecreaseShotsFirstDelay),
    Key("f_DecreaseShotsInterval", &g_FormulaConstants.f_DecreaseShotsInterval),
    Key("f_AccuracyPassTime", &g_FormulaConstants.f_AccuracyPassTime),
    Key("b_OpenAccuracyPass", &g_FormulaConstants.b_OpenAccuracyPass),
    Key("f_FuzeActiveDelayCollision", &g_FormulaConstants.f_FuzeActiveDelayCollision),
    Key("f_FuzeActiveDelayInductor", &g_FormulaConstants.f_FuzeActiveDelayInductor),
    Key("f_PunchDamping", &g_FormulaConstants.f_PunchDamping),
    Key("f_PunchSpringConstant", &g_FormulaConstants.f_PunchSpringConstant),
    Key("f_PunchDampingSniper", &g_FormulaConstants.f_PunchDampingSniper),
    Key("f_MaxPunchPitch", &g_FormulaConstants.f_MaxPunchPitch),
    Key("f_MaxPunchYaw", &g_FormulaConstants.f_MaxPunchYaw),
    Key("f_PunchSpringConstantSniper", &g_FormulaConstants.f_PunchSpringConstantSniper),
    Key("b_LTGunUseMuzzlePos", &g_FormulaConstants.b_LTGunUseMuzzlePos),
    Key("f_LimitFlashAngle", &g_FormulaConstants.f_LimitFlashAngle, kCosineOfDegrees),
    Key("b_AccuracyWobble", &g_FormulaConstants.b_AccuracyWobble),
    Key("b_ShowCrosshairs", &g_FormulaConstants.b_ShowCrosshairs),
    Key("b_AllwaysShowCrosshairs", &g_FormulaConstants.b_AllwaysShowCrosshairs),
    Key("f_ThrowItemSpawnTimeScale", &g_FormulaConstants.f_ThrowItemSpawnTimeScale),
    Key("f_TrapAttackInterval", &g_FormulaConstants.f_TrapAttackInterval),
    Key("f_OneShotTime", &g_FormulaConstants.f_OneShotTime),
};
// Several families here are spelled out as single fields instead of arrays. The scale and the coin
// cost of a damage modifier run in parallel from 0 to 6, so a further step needs a field and a row
// in both. The three f_DifficultyFactor families each have four rows, from Easy to Nightmare, and
// a new difficulty would need one more in each. The keys i_PVP_AttackerRank and n_AttackerRank_PVP
// look alike but fill two separate fields. f_ZombieIndicator_MaxDist also names a second field for
// the square; the 0.0 before it merely fills the parameter position in between.
const CXmlConfigReader::SKey kDamageKeys[] = {
    Key("f_MonsterSubLevel_MaxHP_A", &g_FormulaConstants.f_MonsterSubLevel_MaxHP_A),
    Key("f_MonsterSubLevel_MaxHP_B", &g_FormulaConstants.f_MonsterSubLevel_MaxHP_B),
    Key("f_MonsterSubLevel_Attack_A", &g_FormulaConstants.f_MonsterSubLevel_Attack_A),
    Key("f_MonsterSubLevel_Attack_B", &g_FormulaConstants.f_MonsterSubLevel_Attack_B),
    Key("f_MonsterSubLevel_Defence_A", &g_FormulaConstants.f_MonsterSubLevel_Defence_A),
    Key("f_MonsterSubLevel_Defence_B", &g_FormulaConstants.f_MonsterSubLevel_Defence_B),
    Key("i_PVP_AttackerRank", &g_FormulaConstants.i_PVP_AttackerRank),
    Key("f_DefenceModifierA", &g_FormulaConstants.f_DefenceModifierA),
    Key("f_DefenceModifierB", &g_FormulaConstants.f_DefenceModifierB),
    Key("f_MetrialDamageModifier", &g_FormulaConstants.f_MetrialDamageModifier),
    Key("f_MetrialPenetratingDist", &g_FormulaConstants.f_MetrialPenetratingDist),
    Key("f_DistModifierRange", &g_FormulaConstants.f_DistModifierRange),
    Key("f_OnShotSpeedDec_Time", &g_FormulaConstants.f_OnShotSpeedDec_Time),
    Key("f_OnShotSpeedDec_Rate", &g_FormulaConstants.f_OnShotSpeedDec_Rate),
    Key("f_HealthPoint", &g_FormulaConstants.f_HealthPoint),
    Key("f_PlayerReviveTime", &g_FormulaConstants.f_PlayerReviveTime),
    Key("f_PlayerDyingTime", &g_FormulaConstants.f_PlayerDyingTime),
    Key("f_PlayerDyingCameraMaxDistance_H", &g_FormulaConstants.f_PlayerDyingCameraMaxDistance_H, kLength),
    Key("f_PlayerDyingCameraMaxDistance_V", &g_FormulaConstants.f_PlayerDyingCameraMaxDistance_V, kLength),
    Key("f_PlayerReviveGodTime", &g_FormulaConstants.f_PlayerReviveGodTime),
    Key("f_Damage_threshold_k1", &g_FormulaConstants.f_Damage_threshold_k1),
    Key("f_Damage_threshold_k2", &g_FormulaConstants.f_Damage_threshold_k2),
    Key("f_Damage_threshold_kt", &g_FormulaConstants.f_Damage_threshold_kt),
    Key("f_BulletArmorPointModifier", &g_FormulaConstants.f_BulletArmorPointModifier),
    Key("f_BlastArmorPointModifier", &g_FormulaConstants.f_BlastArmorPointModifier),
    Key("f_DefaultBulletDamageModifier", &g_FormulaConstants.f_DefaultBulletDamageModifier),
    Key("f_DefaultBlastDamageModifier", &g_FormulaConstants.f_DefaultBlastDamageModifier),
    Key("f_HitPartDamageModifer_Trunk", &g_FormulaConstants.f_HitPartDamageModifer_Trunk),
    Key("f_HitPartDamageModifer_Header", &g_FormulaConstants.f_HitPartDamageModifer_Header),
    Key("f_HitPartDamageModifer_Arm", &g_FormulaConstants.f_HitPartDamageModifer_Arm),
    Key("f_HitPartDamageModifer_Leg", &g_FormulaConstants.f_HitPartDamageModifer_Leg),
    Key("f_PlayerBeHitPunchAngle", &g_FormulaConstants.f_PlayerBeHitPunchAngle),
    Key("f_PlayerBeHitPunchMinDamage", &g_FormulaConstants.f_PlayerBeHitPunchMinDamage),
    Key("f_PlayerBeHitSubSpeedTimer", &g_FormulaConstants.f_PlayerBeHitSubSpeedTimer),
    Key("f_PlayerBeHitSubSpeedScale", &g_FormulaConstants.f_PlayerBeHitSubSpeedScale),
    Key("f_ZombieIndicator_MaxDist", &g_FormulaConstants.f_ZombieIndicator_MaxDist, kLengthWithSquare, 0.0f,
        &g_FormulaConstants.m_fZombieIndicatorMaxDistSquared),
    Key("f_ZombieIndicator_R_Ratio", &g_FormulaConstants.f_ZombieIndicator_R_Ratio),
    Key("f_ZombieBlastRangeRatio", &g_FormulaConstants.f_ZombieBlastRangeRatio),
    Key("f_ZombieBlastRangeModifier", &g_FormulaConstants.f_ZombieBlastRangeModifier),
    Key("f_ZombieBlastHeightRatio", &g_FormulaConstants.f_ZombieBlastHeightRatio),
    Key("f_PlayerHPRecDelay", &g_FormulaConstants.f_PlayerHPRecDelay),
    Key("f_PlayerHPRecSpeed", &g_FormulaConstants.f_PlayerHPRecSpeed),
    Key("f_DifficultyFactor_ZomibeAttack_Easy", &g_FormulaConstants.f_DifficultyFactor_ZomibeAttack_Easy),
    Key("f_DifficultyFactor_ZomibeAttack_Normal", &g_FormulaConstants.f_DifficultyFactor_ZomibeAttack_Normal),
    Key("f_DifficultyFactor_ZomibeAttack_Hard", &g_FormulaConstants.f_DifficultyFactor_ZomibeAttack_Hard),
    Key("f_DifficultyFactor_ZomibeAttack_Nightmare", &g_FormulaConstants.f_DifficultyFactor_ZomibeAttack_Nightmare),
    Key("f_DifficultyFactor_ZomibeTakeDamage_Easy", &g_FormulaConstants.f_DifficultyFactor_ZomibeTakeDamage_Easy),
    Key("f_DifficultyFactor_ZomibeTakeDamage_Normal", &g_FormulaConstants.f_DifficultyFactor_ZomibeTakeDamage_Normal),
    Key("f_DifficultyFactor_ZomibeTakeDamage_Hard", &g_FormulaConstants.f_DifficultyFactor_ZomibeTakeDamage_Hard),
    Key("f_DifficultyFactor_ZomibeTakeDamage_Nightmare",
        &g_FormulaConstants.f_DifficultyFactor_ZomibeTakeDamage_Nightmare),
    Key("f_DifficultyFactor_Award_Easy", &g_FormulaConstants.f_DifficultyFactor_Award_Easy),
    Key("f_DifficultyFactor_Award_Normal", &g_FormulaConstants.f_DifficultyFactor_Award_Normal),
    Key("f_DifficultyFactor_Award_Hard", &g_FormulaConstants.f_DifficultyFactor_Award_Hard),
    Key("f_DifficultyFactor_Award_Nightmare", &g_FormulaConstants.f_DifficultyFactor_Award_Nightmare),
    Key("n_DamageModifyScale_0", &g_FormulaConstants.n_DamageModifyScale_0),
    Key("n_DamageModifyScale_1", &g_FormulaConstants.n_DamageModifyScale_1),
    Key("n_DamageModifyScale_2", &g_FormulaConstants.n_DamageModifyScale_2),
    Key("n_DamageModifyScale_3", &g_FormulaConstants.n_DamageModifyScale_3),
    Key("n_DamageModifyScale_4", &g_FormulaConstants.n_DamageModifyScale_4),
    Key("n_DamageModifyScale_5", &g_FormulaConstants.n_DamageModifyScale_5),
    Key("n_DamageModifyScale_6", &g_FormulaConstants.n_DamageModifyScale_6),
    Key("n_DamageModifyCostCoins_0", &g_FormulaConstants.n_DamageModifyCostCoins_0),
    Key("n_DamageModifyCostCoins_1", &g_FormulaConstants.n_DamageModifyCostCoins_1),
    Key("n_DamageModifyCostCoins_2", &g_FormulaConstants.n_DamageModifyCostCoins_2),
    Key("n_DamageModifyCostCoins_3", &g_FormulaConstants.n_DamageModifyCostCoins_3),
    Key("n_DamageModifyCostCoins_4", &g_FormulaConstants.n_DamageModifyCostCoins_4),
    Key("n_DamageModifyCostCoins_5", &g_FormulaConstants.n_DamageModifyCostCoins_5),
    Key("n_DamageModifyCostCoins_6", &g_FormulaConstants.n_DamageModifyCostCoins_6),
    Key("n_3rdPlayerStayDeadAnimProbability", &g_FormulaConstants.n_3rdPlayerStayDeadAnimProbability),
    Key("n_AttackerRank_PVP", &g_FormulaConstants.n_AttackerRank_PVP),
};
// The two mark distances pass kLengthWithSquare and two addresses, one for the distance and one
// for its square. Code that changes such a distance at run time has to update the square as well,
// or tests using the two fields will disagree. The three gravity components carry no length
// conversion, so they are not treated like the distances beside them.
const CXmlConfigReader::SKey kPhysicsKeys[] = {
    Key("fAccelerationOfGravity_x", &g_FormulaConstants.fAccelerationOfGravity_x),
    Key("fAccelerationOfGravity_y", &g_FormulaConstants.fAccelerationOfGravity_y),
    Key("fAccelerationOfGravity_z", &g_FormulaConstants.fAccelerationOfGravity_z),
    Key("fHitMarkMaxDist_Bullet", &g_FormulaConstants.fHitMarkMaxDist_Bullet, kLengthWithSquare, 0.0f,
        &g_FormulaConstants.m_fHitMarkMaxDistBulletSquared),
    Key("fHitMarkMaxDist_Blood", &g_FormulaConstants.fHitMarkMaxDist_Blood, kLengthWithSquare, 0.0f,
        &g_FormulaConstants.m_fHitMarkMaxDistBloodSquared),
};
// The two X offsets are the users of kUIScale and come out as whole screen pixels; drawing code
// must not scale them a second time. f_KillShowMoveSpeed is converted as a length, while the show
// times beside it are not. n_ComobMaxNum is a different field from i_ComboMaxNum in the next
// table, so setting one in the data leaves the other as it was.
const CXmlConfigReader::SKey kAwardKeys[] = {
    Key("f_KillShowTime", &g_FormulaConstants.f_KillShowTime),
    Key("f_KillShowMoveSpeed", &g_FormulaConstants.f_KillShowMoveSpeed, kLength),
    Key("n_PveGreenBoxPrice", &g_FormulaConstants.n_PveGreenBoxPrice),
    Key("n_PveBlueBoxPrice", &g_FormulaConstants.n_PveBlueBoxPrice),
    Key("n_BaseKillCoinsShowOffset_X", &g_FormulaConstants.n_BaseKillCoinsShowOffset_X, kUIScale),
    Key("n_BaseKillExpShowOffset_X", &g_FormulaConstants.n_BaseKillExpShowOffset_X, kUIScale),
    Key("f_ComboKillShowTime", &g_FormulaConstants.f_ComboKillShowTime),
    Key("f_ComboKillK1", &g_FormulaConstants.f_ComboKillK1),
    Key("f_ComboKillK0", &g_FormulaConstants.f_ComboKillK0),
    Key("n_ComobMaxNum", &g_FormulaConstants.n_ComobMaxNum),
    Key("f_HeadshotShowTime", &g_FormulaConstants.f_HeadshotShowTime),
    Key("n_HeadshotCoins", &g_FormulaConstants.n_HeadshotCoins),
    Key("f_BreakShowTime", &g_FormulaConstants.f_BreakShowTime),
    Key("n_BreakCoins", &g_FormulaConstants.n_BreakCoins),
    Key("f_DamageModifyShowTime", &g_FormulaConstants.f_DamageModifyShowTime),
    Key("f_DamageModifyShowScale", &g_FormulaConstants.f_DamageModifyShowScale),
    Key("n_BaseKillPlayerCoins", &g_FormulaConstants.n_BaseKillPlayerCoins),
    Key("f_KillPlayerCoopRatio", &g_FormulaConstants.f_KillPlayerCoopRatio),
};
// No row here asks for a conversion, so these values take the default form. The table is a grid
// written out by hand. Each of the four strikes has a row for kills, cooldown, delay, keeping and
// merchandise id, and CarpetBombing has two more for its random interval. Each of the four UAV
// kinds has a cooldown, a level 1 monster id, a licence id and a merchandise id. A fifth strike or
// kind therefore needs a row in each of its groups, and the code using it must name the new
// fields, as nothing here is indexed.
const CXmlConfigReader::SKey kComboKeys[] = {
    Key("i_ComboMaxNum", &g_FormulaConstants.i_ComboMaxNum),
    Key("i_ComboLvlA", &g_FormulaConstants.i_ComboLvlA),
    Key("i_ComboLvlB", &g_FormulaConstants.i_ComboLvlB),
    Key("i_ComboLvlC", &g_FormulaConstants.i_ComboLvlC),
    Key("i_ComboLvlD", &g_FormulaConstants.i_ComboLvlD),
    Key("f_ComboInteval", &g_FormulaConstants.f_ComboInteval),
    Key("n_ComboStrike_Kills_SatelliteScan", &g_FormulaConstants.n_ComboStrike_Kills_SatelliteScan),
    Key("n_ComboStrike_Kills_KineticStrike", &g_FormulaConstants.n_ComboStrike_Kills_KineticStrike),
    Key("n_ComboStrike_Kills_AirStrike", &g_FormulaConstants.n_ComboStrike_Kills_AirStrike),
    Key("n_ComboStrike_Kills_CarpetBombing", &g_FormulaConstants.n_ComboStrike_Kills_CarpetBombing),
    Key("f_ComboStrike_Cooldown_SatelliteScan", &g_FormulaConstants.f_ComboStrike_Cooldown_SatelliteScan),
    Key("f_ComboStrike_Cooldown_KineticStrike", &g_FormulaConstants.f_ComboStrike_Cooldown_KineticStrike),
    Key("f_ComboStrike_Cooldown_AirStrike", &g_FormulaConstants.f_ComboStrike_Cooldown_AirStrike),
    Key("f_ComboStrike_Cooldown_CarpetBombing", &g_FormulaConstants.f_ComboStrike_Cooldown_CarpetBombing),
    Key("f_ComboStrike_Delay_SatelliteScan", &g_FormulaConstants.f_ComboStrike_Delay_SatelliteScan),
    Key("f_ComboStrike_Delay_KineticStrike", &g_FormulaConstants.f_ComboStrike_Delay_KineticStrike),
    Key("f_ComboStrike_Delay_AirStrike", &g_FormulaConstants.f_ComboStrike_Delay_AirStrike),
    Key("f_ComboStrike_Delay_CarpetBombing", &g_FormulaConstants.f_ComboStrike_Delay_CarpetBombing),
    Key("f_ComboStrike_Keeping_SatelliteScan", &g_FormulaConstants.f_ComboStrike_Keeping_SatelliteScan),
    Key("f_ComboStrike_Keeping_KineticStrike", &g_FormulaConstants.f_ComboStrike_Keeping_KineticStrike),
    Key("f_ComboStrike_Keeping_AirStrike", &g_FormulaConstants.f_ComboStrike_Keeping_AirStrike),
    Key("f_ComboStrike_Keeping_CarpetBombing", &g_FormulaConstants.f_ComboStrike_Keeping_CarpetBombing),
    Key("f_ComboStrike_CarpetBombing_IntervalRandMinTime",
        &g_FormulaConstants.f_ComboStrike_CarpetBombing_IntervalRandMinTime),
    Key("f_ComboStrike_CarpetBombing_IntervalRandMaxTime",
        &g_FormulaConstants.f_ComboStrike_CarpetBombing_IntervalRandMaxTime),
    Key("f_CallUAV_Cooldown_UBLV", &g_FormulaConstants.f_CallUAV_Cooldown_UBLV),
    Key("f_CallUAV_Cooldown_Minigun", &g_FormulaConstants.f_CallUAV_Cooldown_Minigun),
    Key("f_CallUAV_Cooldown_UCLV", &g_FormulaConstants.f_CallUAV_Cooldown_UCLV),
    Key("f_CallUAV_Cooldown_UCAV", &g_FormulaConstants.f_CallUAV_Cooldown_UCAV),
    Key("n_UAV_LV1_MONSTER_ID_UBLV", &g_FormulaConstants.n_UAV_LV1_MONSTER_ID_UBLV),
    Key("n_UAV_LV1_MONSTER_ID_Minigun", &g_FormulaConstants.n_UAV_LV1_MONSTER_ID_Minigun),
    Key("n_UAV_LV1_MONSTER_ID_UCLV", &g_FormulaConstants.n_UAV_LV1_MONSTER_ID_UCLV),
    Key("n_UAV_LV1_MONSTER_ID_UCAV", &g_FormulaConstants.n_UAV_LV1_MONSTER_ID_UCAV),
    Key("n_UAV_LICENCE_LV1_MERCH_ID_UBLV", &g_FormulaConstants.n_UAV_LICENCE_LV1_MERCH_ID_UBLV),
    Key("n_UAV_LICENCE_LV1_MERCH_ID_Minigun", &g_FormulaConstants.n_UAV_LICENCE_LV1_MERCH_ID_Minigun),
    Key("n_UAV_LICENCE_LV1_MERCH_ID_UCLV", &g_FormulaConstants.n_UAV_LICENCE_LV1_MERCH_ID_UCLV),
    Key("n_UAV_LICENCE_LV1_MERCH_ID_UCAV", &g_FormulaConstants.n_UAV_LICENCE_LV1_MERCH_ID_UCAV),
    Key("n_UAV_LV1_MERCH_ID_UBLV", &g_FormulaConstants.n_UAV_LV1_MERCH_ID_UBLV),
    Key("n_UAV_LV1_MERCH_ID_Minigun", &g_FormulaConstants.n_UAV_LV1_MERCH_ID_Minigun),
    Key("n_UAV_LV1_MERCH_ID_UCLV", &g_FormulaConstants.n_UAV_LV1_MERCH_ID_UCLV),
    Key("n_UAV_LV1_MERCH_ID_UCAV", &g_FormulaConstants.n_UAV_LV1_MERCH_ID_UCAV),
    Key("n_CS_MERCH_ID_SatelliteScan", &g_FormulaConstants.n_CS_MERCH_ID_SatelliteScan),
    Key("n_CS_MERCH_ID_KineticStrike", &g_FormulaConstants.n_CS_MERCH_ID_KineticStrike),
    Key("n_CS_MERCH_ID_AirStrike", &g_FormulaConstants.n_CS_MERCH_ID_AirStrike),
    Key("n_CS_MERCH_ID_CarpetBombing", &g_FormulaConstants.n_CS_MERCH_ID_CarpetBombing),
    Key("f_UAV_L2A_DamageScale", &g_FormulaConstants.f_UAV_L2A_DamageScale),
    Key("f_UAV_A2C_DamageScale", &g_FormulaConstants.f_UAV_A2C_DamageScale),
    Key("f_UAV_B2L_DamageScale", &g_FormulaConstants.f_UAV_B2L_DamageScale),
    Key("f_UAV_T2B_DamageScale", &g_FormulaConstants.f_UAV_T2B_DamageScale),
};
// Two rows use the fourth argument of Key: f_JoinAgent_CheckInterval passes 8.0 and
// f_JoinAgent_TimeToClose passes 1.0 as the parameter of kAtLeast. These numbers sit in the
// program, not in the configuration, so tuning them means a rebuild. The two distance rows are
// converted as lengths, including f_PlayerMaxMoveDistancePerSecond, although it is a rate: the
// conversion touches its length part alone. The intervals, counts and timeouts carry no conversion
// or parameter here.
const CXmlConfigReader::SKey kNetKeys[] = {
    Key("n_PingScorePoorL", &g_FormulaConstants.n_PingScorePoorL),
    Key("n_PingScoreMidL", &g_FormulaConstants.n_PingScoreMidL),
    Key("n_PingScoreGoodL", &g_FormulaConstants.n_PingScoreGoodL),
    Key("n_SendPlayerSyncPosMsgCountPerSecond", &g_FormulaConstants.n_SendPlayerSyncPosMsgCountPerSecond),
    Key("n_RecivePlayerSyncPosMsgKeepingSecond", &g_FormulaConstants.n_RecivePlayerSyncPosMsgKeepingSecond),
    Key("f_PlayerMaxMoveDistancePerSecond", &g_FormulaConstants.f_PlayerMaxMoveDistancePerSecond, kLength),
    Key("n_SyncPosBackTime", &g_FormulaConstants.n_SyncPosBackTime),
    Key("n_SendPlayerFullSyncPosMsgInterval", &g_FormulaConstants.n_SendPlayerFullSyncPosMsgInterval),
    Key("f_NetPlayerAsyncDisctance", &g_FormulaConstants.f_NetPlayerAsyncDisctance, kLength),
    Key("f_SyncRoundPassTimeInterval", &g_FormulaConstants.f_SyncRoundPassTimeInterval),
    Key("f_RoomGuestEnterRoomReadyTimer", &g_FormulaConstants.f_RoomGuestEnterRoomReadyTimer),
    Key("f_RoomMasterBeginGameTimer", &g_FormulaConstants.f_RoomMasterBeginGameTimer),
    Key("f_RoomGuestEnterGameTimer", &g_FormulaConstants.f_RoomGuestEnterGameTimer),
    Key("f_HostAgent_CheckInterval", &g_FormulaConstants.f_HostAgent_CheckInterval),
    Key("f_JoinAgent_CheckInterval", &g_FormulaConstants.f_JoinAgent_CheckInterval, kAtLeast, 8.0f),
    Key("f_JoinAgent_TimeToClose", &g_FormulaConstants.f_JoinAgent_TimeToClose, kAtLeast, 1.0f),
    Key("f_HostAgent_ComfirmRetunRoomTime", &g_FormulaConstants.f_HostAgent_ComfirmRetunRoomTime),
    Key("n_JoinAgent_PageSize", &g_FormulaConstants.n_JoinAgent_PageSize),
    Key("b_HostAgent_Enable", &g_FormulaConstants.b_HostAgent_Enable),
    Key("b_JoinAgent_Enable", &g_FormulaConstants.b_JoinAgent_Enable),
    Key("n_LoginProxyServerTimeOut", &g_FormulaConstants.n_LoginProxyServerTimeOut),
    Key("n_ResourceTimeOut", &g_FormulaConstants.n_ResourceTimeOut),
    Key("n_HttpLoginTimeOut", &g_FormulaConstants.n_HttpLoginTimeOut),
    Key("n_MultPlayerTimeOut", &g_FormulaConstants.n_MultPlayerTimeOut),
};
// Four plain rows without conversion or parameter. The section still needs its own entry in
// kSections, since that is the way the reader comes to know a table.
const CXmlConfigReader::SKey kGunModifyKeys[] = {
    Key("f_AimMod_Red_Scale", &g_FormulaConstants.f_AimMod_Red_Scale),
    Key("f_AimMod_HG_Scale", &g_FormulaConstants.f_AimMod_HG_Scale),
    Key("f_AimMod_ACOG_Scale", &g_FormulaConstants.f_AimMod_ACOG_Scale),
    Key("f_LaserMod_Accuracy_Modifier", &g_FormulaConstants.f_LaserMod_Accuracy_Modifier),
};
// The first row is built with FloatToIntKey, unlike the other rows of these tables; replacing it
// with Key would let it take Key's own choice of conversion. After it come two groups with
// matching endings, one for damage and one for fire speed. They are not fully parallel: damage has
// separate PVE and PVP rows for BaseInc and RandStep, 13 rows in all, where fire speed has a
// single row for each and 11 in all. Code shared by the two groups has to allow for that.
const CXmlConfigReader::SKey kGunEnhanceKeys[] = {
    FloatToIntKey("f_UpgradeKeepLvlMinCredits", &g_FormulaConstants.f_UpgradeKeepLvlMinCredits),
    Key("f_DamageUpgrade_BaseProp", &g_FormulaConstants.f_DamageUpgrade_BaseProp),
    Key("f_DamageUpgrade_IncPropCoins", &g_FormulaConstants.f_DamageUpgrade_IncPropCoins),
    Key("f_DamageUpgrade_IncPropCredits", &g_FormulaConstants.f_DamageUpgrade_IncPropCredits),
    Key("f_DamageUpgrade_BaseInc_PVE", &g_FormulaConstants.f_DamageUpgrade_BaseInc_PVE),
    Key("f_DamageUpgrade_BaseInc_PVP", &g_FormulaConstants.f_DamageUpgrade_BaseInc_PVP),
    Key("f_DamageUpgrade_RandStep_PVE", &g_FormulaConstants.f_DamageUpgrade_RandStep_PVE),
    Key("n_DamageUpgrade_MinIncValue", &g_FormulaConstants.n_DamageUpgrade_MinIncValue),
    Key("f_DamageUpgrade_RandStep_PVP", &g_FormulaConstants.f_DamageUpgrade_RandStep_PVP),
    Key("f_DamageUpgrade_CostRatioCoins", &g_FormulaConstants.f_DamageUpgrade_CostRatioCoins),
    Key("f_DamageUpgrade_CostConstCoins", &g_FormulaConstants.f_DamageUpgrade_CostConstCoins),
    Key("f_DamageUpgrade_IncIndexCoins", &g_FormulaConstants.f_DamageUpgrade_IncIndexCoins),
    Key("n_DamageUpgrade_CostRatioCredits", &g_FormulaConstants.n_DamageUpgrade_CostRatioCredits),
    Key("n_DamageUpgrade_CostConstCredits", &g_FormulaConstants.n_DamageUpgrade_CostConstCredits),
    Key("f_FireSpeedUpgrade_BaseProp", &g_FormulaConstants.f_FireSpeedUpgrade_BaseProp),
    Key("f_FireSpeedUpgrade_IncPropCoins", &g_FormulaConstants.f_FireSpeedUpgrade_IncPropCoins),
    Key("f_FireSpeedUpgrade_IncPropCredits", &g_FormulaConstants.f_FireSpeedUpgrade_IncPropCredits),
    Key("f_FireSpeedUpgrade_BaseInc", &g_FormulaConstants.f_FireSpeedUpgrade_BaseInc),
    Key("f_FireSpeedUpgrade_RandStep", &g_FormulaConstants.f_FireSpeedUpgrade_RandStep),
    Key("n_FireSpeedUpgrade_MinIncValue", &g_FormulaConstants.n_FireSpeedUpgrade_MinIncValue),
    Key("f_FireSpeedUpgrade_CostRatioCoins", &g_FormulaConstants.f_FireSpeedUpgrade_CostRatioCoins),
    Key("f_FireSpeedUpgrade_CostConstCoins", &g_FormulaConstants.f_FireSpeedUpgrade_CostConstCoins),
    Key("f_FireSpeedUpgrade_IncIndexCoins", &g_FormulaConstants.f_FireSpeedUpgrade_IncIndexCoins),
    Key("n_FireSpeedUpgrade_CostRatioCredits", &g_FormulaConstants.n_FireSpeedUpgrade_CostRatioCredits),
    Key("n_FireSpeedUpgrade_CostConstCredits", &g_FormulaConstants.n_FireSpeedUpgrade_CostConstCredits),
};
// Defence and speed have the same 11 endings in the same order, so the two halves can be compared
// row by row. They also match the fire speed group of the table above. An ending added to one half
// is not picked up by the other, because each row names its own field.
const CXmlConfigReader::SKey kArmorUpgradeKeys[] = {
    Key("f_DefenceUpgrade_BaseProp", &g_FormulaConstants.f_DefenceUpgrade_BaseProp),
    Key("f_DefenceUpgrade_IncPropCoins", &g_FormulaConstants.f_DefenceUpgrade_IncPropCoins),
    Key("f_DefenceUpgrade_IncPropCredits", &g_FormulaConstants.f_DefenceUpgrade_IncPropCredits),
    Key("f_DefenceUpgrade_BaseInc", &g_FormulaConstants.f_DefenceUpgrade_BaseInc),
    Key("f_DefenceUpgrade_RandStep", &g_FormulaConstants.f_DefenceUpgrade_RandStep),
    Key("n_DefenceUpgrade_MinIncValue", &g_FormulaConstants.n_DefenceUpgrade_MinIncValue),
    Key("f_DefenceUpgrade_CostRatioCoins", &g_FormulaConstants.f_DefenceUpgrade_CostRatioCoins),
    Key("f_DefenceUpgrade_CostConstCoins", &g_FormulaConstants.f_DefenceUpgrade_CostConstCoins),
    Key("f_DefenceUpgrade_IncIndexCoins", &g_FormulaConstants.f_DefenceUpgrade_IncIndexCoins),
    Key("n_DefenceUpgrade_CostRatioCredits", &g_FormulaConstants.n_DefenceUpgrade_CostRatioCredits),
    Key("n_DefenceUpgrade_CostConstCredits", &g_FormulaConstants.n_DefenceUpgrade_CostConstCredits),
    Key("f_SpeedUpgrade_BaseProp", &g_FormulaConstants.f_SpeedUpgrade_BaseProp),
    Key("f_SpeedUpgrade_IncPropCoins", &g_FormulaConstants.f_SpeedUpgrade_IncPropCoins),
    Key("f_SpeedUpgrade_IncPropCredits", &g_FormulaConstants.f_SpeedUpgrade_IncPropCredits),
    Key("f_SpeedUpgrade_BaseInc", &g_FormulaConstants.f_SpeedUpgrade_BaseInc),
    Key("f_SpeedUpgrade_RandStep", &g_FormulaConstants.f_SpeedUpgrade_RandStep),
    Key("n_SpeedUpgrade_MinIncValue", &g_FormulaConstants.n_SpeedUpgrade_MinIncValue),
    Key("f_SpeedUpgrade_CostRatioCoins", &g_FormulaConstants.f_SpeedUpgrade_CostRatioCoins),
    Key("f_SpeedUpgrade_CostConstCoins", &g_FormulaConstants.f_SpeedUpgrade_CostConstCoins),
    Key("f_SpeedUpgrade_IncIndexCoins", &g_FormulaConstants.f_SpeedUpgrade_IncIndexCoins),
    Key("n_SpeedUpgrade_CostRatioCredits", &g_FormulaConstants.n_SpeedUpgrade_CostRatioCredits),
    Key("n_SpeedUpgrade_CostConstCredits", &g_FormulaConstants.n_SpeedUpgrade_CostConstCredits),
};
// The rows with the endings A, B and C form two triples, one for prices and one for experience,
// each value in a field of its own. The seven f_EquipmentLvl_KM rows differ in their last letters
// alone, which makes it easy to pair a string with the wrong field; the compiler would accept that
// and one field would stay unset.
const CXmlConfigReader::SKey kEquipmentAddLvlKeys[] = {
    Key("n_EquipmentAddLvl_Price_A", &g_FormulaConstants.n_EquipmentAddLvl_Price_A),
    Key("n_EquipmentAddLvl_Price_B", &g_FormulaConstants.n_EquipmentAddLvl_Price_B),
    Key("n_EquipmentAddLvl_Price_C", &g_FormulaConstants.n_EquipmentAddLvl_Price_C),
    Key("n_EquipmentAddLvl_GetEXP_A", &g_FormulaConstants.n_EquipmentAddLvl_GetEXP_A),
    Key("n_EquipmentAddLvl_GetEXP_B", &g_FormulaConstants.n_EquipmentAddLvl_GetEXP_B),
    Key("n_EquipmentAddLvl_GetEXP_C", &g_FormulaConstants.n_EquipmentAddLvl_GetEXP_C),
    Key("f_WeaponAddLvl_RetrieveModify_Price_K", &g_FormulaConstants.f_WeaponAddLvl_RetrieveModify_Price_K),
    Key("f_EquipmentLvl_KMm", &g_FormulaConstants.f_EquipmentLvl_KMm),
    Key("f_EquipmentLvl_KMs", &g_FormulaConstants.f_EquipmentLvl_KMs),
    Key("f_EquipmentLvl_KMb", &g_FormulaConstants.f_EquipmentLvl_KMb),
    Key("f_EquipmentLvl_KMa", &g_FormulaConstants.f_EquipmentLvl_KMa),
    Key("f_EquipmentLvl_KMpve", &g_FormulaConstants.f_EquipmentLvl_KMpve),
    Key("f_EquipmentLvl_KMpvp", &g_FormulaConstants.f_EquipmentLvl_KMpvp),
    Key("f_EquipmentLvl_KMd", &g_FormulaConstants.f_EquipmentLvl_KMd),
    Key("n_EquipmentAddLvl_ForUpgrade_ResourceMaxH", &g_FormulaConstants.n_EquipmentAddLvl_ForUpgrade_ResourceMaxH),
    Key("n_EquipmentAddLvl_ForSkill_Kp1", &g_FormulaConstants.n_EquipmentAddLvl_ForSkill_Kp1),
    Key("n_EquipmentAddLvl_ForSkill_Kp2", &g_FormulaConstants.n_EquipmentAddLvl_ForSkill_Kp2),
};
// The groups do not share one set of endings: the repair and coin-buying rows use A and B, the
// credit rows use K and B, and the brokerage rows use A, B and C. The two ParamB rows about buying
// coins are separate values, so the full name has to be checked before changing one.
const CXmlConfigReader::SKey kMerchandiseKeys[] = {
    Key("f_HP_A", &g_FormulaConstants.f_HP_A),
    Key("f_HP_B", &g_FormulaConstants.f_HP_B),
    Key("f_RepairEquipmentParamA", &g_FormulaConstants.f_RepairEquipmentParamA),
    Key("f_RepairEquipmentParamB", &g_FormulaConstants.f_RepairEquipmentParamB),
    Key("n_BuyCoinsParamA", &g_FormulaConstants.n_BuyCoinsParamA),
    Key("n_BuyCoinsParamB", &g_FormulaConstants.n_BuyCoinsParamB),
    Key("n_CreditsToBuyCoinsParamK", &g_FormulaConstants.n_CreditsToBuyCoinsParamK),
    Key("n_CreditsToBuyCoinsParamB", &g_FormulaConstants.n_CreditsToBuyCoinsParamB),
    Key("n_BrokeragePriceParamA", &g_FormulaConstants.n_BrokeragePriceParamA),
    Key("n_BrokeragePriceParamB", &g_FormulaConstants.n_BrokeragePriceParamB),
    Key("n_BrokeragePriceParamC", &g_FormulaConstants.n_BrokeragePriceParamC),
};
// Names such as n_Param_A say nothing about their section, yet they live in the same flat
// structure as the constants of the other tables. Another section wanting a similar parameter
// needs a different field name, or both sections would write to one field and the later write
// would win.
const CXmlConfigReader::SKey kPassLevelAppraiseKeys[] = {
    Key("n_BaseScore", &g_FormulaConstants.n_BaseScore),
    Key("n_ReviveScore", &g_FormulaConstants.n_ReviveScore),
    Key("n_PassTimeScore", &g_FormulaConstants.n_PassTimeScore),
    Key("n_ComboKillScore", &g_FormulaConstants.n_ComboKillScore),
    Key("n_HeadshotScore", &g_FormulaConstants.n_HeadshotScore),
    Key("n_Param_A", &g_FormulaConstants.n_Param_A),
    Key("n_Param_B", &g_FormulaConstants.n_Param_B),
    Key("n_Param_C", &g_FormulaConstants.n_Param_C),
};
// The stamina cost of entering a level has one row per mode, seven in all, so a new mode needs a
// field and a row here as well as code that picks it. The default defences of head, body and leg
// are likewise separate. n_PlayerDefaultMoveSpeedPercentInt is stored without conversion, so
// dividing it down is left to the code that uses it.
const CXmlConfigReader::SKey kMiscKeys[] = {
    Key("n_TeamAutoBalanceDelta", &g_FormulaConstants.n_TeamAutoBalanceDelta),
    Key("f_RoomSettingAutoBalanceExpScale", &g_FormulaConstants.f_RoomSettingAutoBalanceExpScale),
    Key("f_RoomSettingAutoAimExpScale", &g_FormulaConstants.f_RoomSettingAutoAimExpScale),
    Key("n_EnterLevelCostGameTiredValue_Campaign", &g_FormulaConstants.n_EnterLevelCostGameTiredValue_Campaign),
    Key("n_EnterLevelCostGameTiredValue_ArenaChallenge",
        &g_FormulaConstants.n_EnterLevelCostGameTiredValue_ArenaChallenge),
    Key("n_EnterLevelCostGameTiredValue_ArenaVS", &g_FormulaConstants.n_EnterLevelCostGameTiredValue_ArenaVS),
    Key("n_EnterLevelCostGameTiredValue_ArenaCooperation",
        &g_FormulaConstants.n_EnterLevelCostGameTiredValue_ArenaCooperation),
    Key("n_EnterLevelCostGameTiredValue_MP_VS", &g_FormulaConstants.n_EnterLevelCostGameTiredValue_MP_VS),
    Key("n_EnterLevelCostGameTiredValue_MP_Cooperation",
        &g_FormulaConstants.n_EnterLevelCostGameTiredValue_MP_Cooperation),
    Key("n_EnterLevelCostGameTiredValue_Offline", &g_FormulaConstants.n_EnterLevelCostGameTiredValue_Offline),
    Key("n_UserReviveStaminaInterval", &g_FormulaConstants.n_UserReviveStaminaInterval),
    Key("n_UserPerReviveStaminaValue", &g_FormulaConstants.n_UserPerReviveStaminaValue),
    Key("n_PlayerDefaultHeadDefence", &g_FormulaConstants.n_PlayerDefaultHeadDefence),
    Key("n_PlayerDefaultBodyDefence", &g_FormulaConstants.n_PlayerDefaultBodyDefence),
    Key("n_PlayerDefaultLegDefence", &g_FormulaConstants.n_PlayerDefaultLegDefence),
    Key("n_PlayerDefaultMoveSpeedPercentInt", &g_FormulaConstants.n_PlayerDefaultMoveSpeedPercentInt),
    Key("n_GameTopVsKillScore", &g_FormulaConstants.n_GameTopVsKillScore),
    Key("n_GameTopVsWinScore", &g_FormulaConstants.n_GameTopVsWinScore),
    Key("n_GameTopVsDrawScore", &g_FormulaConstants.n_GameTopVsDrawScore),
    Key("n_GameTopVsLostScore", &g_FormulaConstants.n_GameTopVsLostScore),
    Key("n_GameTopSPKillScore", &g_FormulaConstants.n_GameTopSPKillScore),
    Key("n_SendMerchandiseBaseCredit", &g_FormulaConstants.n_SendMerchandiseBaseCredit),
    Key("f_SendMerchandisePowerParam", &g_FormulaConstants.f_SendMerchandisePowerParam),
    Key("n_GameResource2ndMax", &g_FormulaConstants.n_GameResource2ndMax),
    Key("n_GameResourceStageValue_1_2", &g_FormulaConstants.n_GameResourceStageValue_1_2),
    Key("n_DataPackage2_Size", &g_FormulaConstants.n_DataPackage2_Size),
    Key("n_DataPackage3_Size", &g_FormulaConstants.n_DataPackage3_Size),
};

// In the order the reader checks them.
const CXmlConfigReader::SSection kSections[] = {
    Section("Weapon", kWeaponKeys),
    Section("Damage", kDamageKeys),
    Section("Physics", kPhysicsKeys),
    Section("Award", kAwardKeys),
    Section("Combo", kComboKeys),
    Section("Net", kNetKeys),
    Section("GunModify", kGunModifyKeys),
    Section("GunEnhance", kGunEnhanceKeys),
    Section("ArmorUpgrade", kArmorUpgradeKeys),
    Section("EquipmentAddLvl", kEquipmentAddLvlKeys),
    Section("Merchandise", kMerchandiseKeys),
    Section("PassLevelAppraise", kPassLevelAppraiseKeys),
    Section("Misc", kMiscKeys),
};

}  // namespace

// The base class gets a pointer to kSections and a count, so the array has to outlive the reader;
// being at namespace scope, it does. The count is taken from the array's size, 13 at present, and
// follows when a section is added. A key table that is missing from kSections still compiles, but
// this reader is not told about it.
CFormulaConfigReader::CFormulaConfigReader(IGameConfigHost* host)
    : CXmlConfigReader("LoadGlobalParamsFormFile", kSections,
                       static_cast<int>(sizeof(kSections) / sizeof(kSections[0])), host) {}

float CFormulaConfigReader::GetUIScale800(float width, float height) {
  // The band is tested before the width is looked at, so a 640x480 screen gives 1.0 although its
  // width alone would give 0.8. Unlike CDeviceSettings::ScreenFactor, this takes floats, so a
  // height of 479.5 can fall inside the band too.
  if (height >= 479.1f && height <= 480.9f) return 1.0f;
  // The smaller ratio keeps a scaled 800x480 layout within both edges: 1024x768 gives min(1.28,
  // 1.6) = 1.28.
  return std::min(width / 800.0f, height / 480.0f);
}

// The conversion code decides which reading of the value is used and whether a float or an int is
// written through the key's address. The field behind the address must have that type: kUIScale
// belongs to int fields, the two angle conversions to float fields.
void CFormulaConfigReader::ApplyKey(const SKey& key, const SValue& value) {
  const float f = value.m_fFloat;
  switch (key.m_nConversion) {
    case kDegreesByConstant:
      // A value of 90 in the file is stored as about 1.5708.
      StoreFloat(key.m_pValue, f * 0.017453292f);
      break;
    case kCosineOfDegrees:
      // The angle is turned into radians first, because std::cos expects them. The steps are a
      // multiplication and then a division, so the radians can differ in the last bits from those
      // of the case above.
      StoreFloat(key.m_pValue, std::cos(f * kPi / 180.0f));
      break;
    // The braces are needed: without them the jump to the default label would cross the
    // initialisation of scale, which C++ rejects.
    case kUIScale: {
      float scale = GetUIScale800(static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight()));
      // Works from the whole-number reading of the value, not from f. At a scale of 1.5 an offset
      // of 25 becomes 37.5 and is stored as 37, and -25 becomes -37, since the cut goes toward
      // zero on both sides. Rounding down instead would shift negative offsets by one pixel.
      StoreInt(key.m_pValue, TruncateToInt(static_cast<float>(value.m_nInt) * scale));
      break;
    }
    default:
      // Takes the plain values as well as kDegrees, kLength, kLengthWithSquare and kAtLeast, none
      // of which has a case above. Without this call the greater part of the tables would not be
      // stored at all.
      CXmlConfigReader::ApplyKey(key, value);
      break;
  }
}

// Reports an empty section twice: a warning for the log, ending in a line break, and a shorter
// text for the caller. For the section "Net" the returned text is: Not Find 'Net' Params.
const char* CFormulaConfigReader::OnEmptySection(const SSection& section) {
  Engine::LogMessage("Warning: Not Find '%s' Params !\n", section.m_szName);
  // The text is kept in a member because the returned pointer refers to its buffer; a local string
  // would be gone by then. The pointer holds until m_sError changes or the reader is destroyed.
  // Starting with std::string makes the plus signs join text, as two bare character pointers
  // cannot be added.
  m_sError = std::string("Not Find '") + section.m_szName + "' Params";
  return m_sError.c_str();
}

int LoadGlobalParamsFormFile(Engine::CStream* stream) {
  // The reader lives for this one call and takes its error text with it, while the values stay
  // behind in g_FormulaConstants. The caller gets the result of Read unchanged. Calling again
  // writes into the same fields, so anything derived from them earlier has to be worked out anew.
  CFormulaConfigReader reader(IGameConfigHost::Get());
  return reader.Read(stream);
}
