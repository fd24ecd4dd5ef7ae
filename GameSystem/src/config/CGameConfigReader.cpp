/*
 * Turns the game's XML configuration into g_GameSettings. Each table row ties a key name to a
 * field and a conversion, and kSections lists the tables in checking order. LoadConfig_GameParams
 * builds a reader on the current host and calls Read; the base class works through the sections
 * and calls back into ApplyKey for the conversions defined here, and into the section hooks for
 * the device check and the socket log level. OnComplete finally builds the AI sample table from
 * what was read. Several rows use fields that other rows fill, so the order of rows matters.
 */
#include "GameSystem/src/config/CGameConfigReader.h"

#include <algorithm>

#include "Actor/src/area/CRingSampleTable.h"
#include "GameSystem/src/config/IGameConfigHost.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/config/WorldUnits.h"

namespace {

using namespace XmlConfigKeys;

// This reader's own conversions, after the shared ones.
enum EConversion {
  // Numbering starts at kFirstOwnConversion so that these values don't overlap the shared ones
  // such as kLength and kDegrees. ApplyKey tells the two groups apart by value alone: what its
  // switch doesn't name goes to the base class. A new conversion therefore needs an entry here and
  // a case there, or its rows end up in shared handling that doesn't know it.
  kVelocityRatio = kFirstOwnConversion,  // the other setting divided by the value
  kScreenWidth,                          // times the screen width in pixels
  kScreenHeight,                         // times the screen height in pixels
  kSquaredLength,                        // the square of the length
  kAtMost,                               // lowered to the parameter
  kDeadZone,                             // kept within 0.01 to 0.99
  kFindPathMax,                          // below the other setting (the minimum): minimum + 0.5
  kLaserLength,                          // at most 50 metres, then a length
  kDefaultIQ,                            // clamped to the IQ range, also the current AI IQ
  kOneVsN,                               // 1 to 6 opponents
  kDegreesAtLeast,                       // degrees raised to the parameter, then radians
  kPhoneOnly,                            // stored on a phone only
  kPadOnly,                              // stored on other devices only
  kGravity,                              // a length into both gravity vectors
  kJumpGravityScale,                     // multiplies the jump gravity's y
};

// Text rows such as sz_3DRoleMainmenuMapName hand the reader a bare buffer inside the settings.
// The buffer and the reader each take the size from their own constant, so changing one alone has
// to stop the build rather than let the two disagree at run time.
static_assert(SGameSettings::kTextSize == CXmlConfigReader::kTextSize, "text rows point at the settings' buffers");

// Needed where a limit applies to the degrees before they are converted; 90 gives kPi / 2. Rows
// without such a limit use the shared kDegrees instead.
float ToRadians(float degrees) { return degrees * CXmlConfigReader::kPi / 180.0f; }

// A row gives the key name, the field to fill, then optionally a conversion, its parameter and a
// second field that the conversion reads or writes. Rows without a conversion keep the number as
// the file has it. The three kLength rows are written in metres and held in world units, so code
// that uses f_MinDistance or f_MaxDistance must compare them with world distances.
const CXmlConfigReader::SKey kAudioSystemKeys[] = {
    Key("n_maxchannels", &g_GameSettings.n_maxchannels),
    Key("f_dopplerscale", &g_GameSettings.f_dopplerscale),
    Key("f_distancefactor", &g_GameSettings.f_distancefactor, kLength),
    Key("f_rolloffscale", &g_GameSettings.f_rolloffscale),
    Key("f_MinDistance", &g_GameSettings.f_MinDistance, kLength),
    Key("f_MaxDistance", &g_GameSettings.f_MaxDistance, kLength),
    Key("f_dopplerscale_bullettime", &g_GameSettings.f_dopplerscale_bullettime),
    Key("f_rolloffscale_bullettime", &g_GameSettings.f_rolloffscale_bullettime),
    Key("f_LevelBGMusicInterval_min", &g_GameSettings.f_LevelBGMusicInterval_min),
    Key("f_LevelBGMusicInterval_max", &g_GameSettings.f_LevelBGMusicInterval_max),
};
// No row names a conversion, so ratios, times and colour parts reach the settings in the file's
// own scale and without limits. A setting that must stay in a range needs a conversion in its row,
// since nothing later in this reader checks it.
const CXmlConfigReader::SKey kRageSystemKeys[] = {
    Key("f_MaxValue", &g_GameSettings.f_MaxValue),
    Key("f_Ki", &g_GameSettings.f_Ki),
    Key("f_Kf_A", &g_GameSettings.f_Kf_A),
    Key("f_Kf_B", &g_GameSettings.f_Kf_B),
    Key("f_Kf_C", &g_GameSettings.f_Kf_C),
    Key("f_UseLimit", &g_GameSettings.f_UseLimit),
    Key("i_TimeIncSpeed", &g_GameSettings.i_TimeIncSpeed),
    Key("i_ComboFactorA", &g_GameSettings.i_ComboFactorA),
    Key("i_ComboFactorB", &g_GameSettings.i_ComboFactorB),
    Key("i_ComboFactorC", &g_GameSettings.i_ComboFactorC),
    Key("i_ComboFactorD", &g_GameSettings.i_ComboFactorD),
    Key("i_HeadShotFactor", &g_GameSettings.i_HeadShotFactor),
    Key("f_HurtFactorA", &g_GameSettings.f_HurtFactorA),
    Key("f_HurtFactorB", &g_GameSettings.f_HurtFactorB),
    Key("f_CooldownRadio", &g_GameSettings.f_CooldownRadio),
    Key("f_Bullettime_SlowRatio", &g_GameSettings.f_Bullettime_SlowRatio),
    Key("f_Bullettime_TransitionTime", &g_GameSettings.f_Bullettime_TransitionTime),
    Key("f_Bullettime_TargetGrayAlpha", &g_GameSettings.f_Bullettime_TargetGrayAlpha),
    Key("f_Fd", &g_GameSettings.f_Fd),
    Key("f_Fr", &g_GameSettings.f_Fr),
    Key("f_SoundFrequencyScale", &g_GameSettings.f_SoundFrequencyScale),
    Key("n_RageOverlayColorR", &g_GameSettings.n_RageOverlayColorR),
    Key("n_RageOverlayColorG", &g_GameSettings.n_RageOverlayColorG),
    Key("n_RageOverlayColorB", &g_GameSettings.n_RageOverlayColorB),
    Key("f_RageOverlayFactor", &g_GameSettings.f_RageOverlayFactor),
    Key("f_RageBloomBrightLuminance", &g_GameSettings.f_RageBloomBrightLuminance),
};
// n_ClickPixelRage is stored as written; unlike the f_ValidRectScale pair of the aim table it
// isn't multiplied by the screen size, so the same number applies at each resolution.
const CXmlConfigReader::SKey kVirtualInputKeys[] = {
    Key("f_ClickT", &g_GameSettings.f_ClickT),
    Key("f_HoldT", &g_GameSettings.f_HoldT),
    Key("n_ClickPixelRage", &g_GameSettings.n_ClickPixelRage),
};
// f_ValidRectScale_X and f_ValidRectScale_Y are fractions of the screen in the file but pixels in
// the settings, despite the word scale in their names. Code that reads them must not multiply by
// the screen size again. The other rows are stored as read.
const CXmlConfigReader::SKey kAimSystemKeys[] = {
    Key("f_Kam_PVE", &g_GameSettings.f_Kam_PVE),
    Key("f_Kam_PVP", &g_GameSettings.f_Kam_PVP),
    Key("f_A1x", &g_GameSettings.f_A1x),
    Key("f_A1y", &g_GameSettings.f_A1y),
    Key("f_A1_Scale_Touch", &g_GameSettings.f_A1_Scale_Touch),
    Key("f_A1_Scale_Mouse", &g_GameSettings.f_A1_Scale_Mouse),
    Key("f_A1_Scale_Stick", &g_GameSettings.f_A1_Scale_Stick),
    Key("f_A2x", &g_GameSettings.f_A2x),
    Key("f_A2y", &g_GameSettings.f_A2y),
    Key("f_VK_PVE", &g_GameSettings.f_VK_PVE),
    Key("f_VK_PVP", &g_GameSettings.f_VK_PVP),
    Key("f_Va1", &g_GameSettings.f_Va1),
    Key("f_Va2", &g_GameSettings.f_Va2),
    Key("f_Va3", &g_GameSettings.f_Va3),
    Key("f_Va3_Scale_Touch", &g_GameSettings.f_Va3_Scale_Touch),
    Key("f_Va3_Scale_Mouse", &g_GameSettings.f_Va3_Scale_Mouse),
    Key("f_Va3_Scale_Stick", &g_GameSettings.f_Va3_Scale_Stick),
    Key("f_Td1", &g_GameSettings.f_Td1),
    Key("f_Td2", &g_GameSettings.f_Td2),
    Key("f_CrosshairLengthCoefficient", &g_GameSettings.f_CrosshairLengthCoefficient),
    Key("f_Shotgun_CrosshairLengthCoefficient", &g_GameSettings.f_Shotgun_CrosshairLengthCoefficient),
    Key("f_AutoAimRatioXZ", &g_GameSettings.f_AutoAimRatioXZ),
    Key("f_HitMarkShowTime", &g_GameSettings.f_HitMarkShowTime),
    Key("f_HitMarkLengthFactor", &g_GameSettings.f_HitMarkLengthFactor),
    Key("n_DynamicGrade", &g_GameSettings.n_DynamicGrade),
    Key("b_GunSightAutoTurn", &g_GameSettings.b_GunSightAutoTurn),
    Key("b_SightCenterDot", &g_GameSettings.b_SightCenterDot),
    Key("f_SightCenterDotLen", &g_GameSettings.f_SightCenterDotLen),
    Key("f_ValidRectScale_X", &g_GameSettings.f_ValidRectScale_X, kScreenWidth),
    Key("f_ValidRectScale_Y", &g_GameSettings.f_ValidRectScale_Y, kScreenHeight),
    Key("n_Sight_ReticuleID_ACOG", &g_GameSettings.n_Sight_ReticuleID_ACOG),
    Key("n_Sight_ReticuleID_RedDot", &g_GameSettings.n_Sight_ReticuleID_RedDot),
    Key("n_Sight_ReticuleID_Holographic", &g_GameSettings.n_Sight_ReticuleID_Holographic),
    Key("n_SilhouetteID_UBLV", &g_GameSettings.n_SilhouetteID_UBLV),
    Key("n_SilhouetteID_MINIGUN", &g_GameSettings.n_SilhouetteID_MINIGUN),
    Key("n_SilhouetteID_UCLV", &g_GameSettings.n_SilhouetteID_UCLV),
    Key("n_SilhouetteID_UCAV", &g_GameSettings.n_SilhouetteID_UCAV),
    Key("n_cfg_SilhouetteID_KineticStrike", &g_GameSettings.n_cfg_SilhouetteID_KineticStrike),
    Key("n_cfg_SilhouetteID_CarpetBombing", &g_GameSettings.n_cfg_SilhouetteID_CarpetBombing),
    Key("n_cfg_SilhouetteID_AirStrike", &g_GameSettings.n_cfg_SilhouetteID_AirStrike),
};
// The four f_Player3rd3dMaxVelocity rows divide a speed stored by an earlier row, so f_VTwalk,
// f_VTrun, f_VTsprint and f_VTrun_Crouch have to stay above them; otherwise the division would use
// the speed left from before this read. The crouch row takes the crouched run speed, not the
// crouched walk. Afterwards these four fields hold ratios, not velocities.
const CXmlConfigReader::SKey kMoveSystemKeys[] = {
    Key("f_A1", &g_GameSettings.f_A1),
    Key("f_A2", &g_GameSettings.f_A2),
    Key("f_VTwalk", &g_GameSettings.f_VTwalk),
    Key("f_VTrun", &g_GameSettings.f_VTrun),
    Key("f_A1_Crouch", &g_GameSettings.f_A1_Crouch),
    Key("f_A2_Crouch", &g_GameSettings.f_A2_Crouch),
    Key("f_VTwalk_Crouch", &g_GameSettings.f_VTwalk_Crouch),
    Key("f_VTrun_Crouch", &g_GameSettings.f_VTrun_Crouch),
    Key("f_VTsprint", &g_GameSettings.f_VTsprint),
    Key("f_VTHighScale", &g_GameSettings.f_VTHighScale),
    Key("f_VTLowScale", &g_GameSettings.f_VTLowScale),
    Key("f_Sprint_Max", &g_GameSettings.f_Sprint_Max),
    Key("f_Sprint_Inc", &g_GameSettings.f_Sprint_Inc),
    Key("f_Sprint_Dec", &g_GameSettings.f_Sprint_Dec),
    Key("f_Sprint_Start", &g_GameSettings.f_Sprint_Start),
    Key("f_Player3rd3dMaxVelocityWalk", &g_GameSettings.f_Player3rd3dMaxVelocityWalk, kVelocityRatio, 0.0f,
        &g_GameSettings.f_VTwalk),
    Key("f_Player3rd3dMaxVelocityRun", &g_GameSettings.f_Player3rd3dMaxVelocityRun, kVelocityRatio, 0.0f,
        &g_GameSettings.f_VTrun),
    Key("f_Player3rd3dMaxVelocitySprint", &g_GameSettings.f_Player3rd3dMaxVelocitySprint, kVelocityRatio, 0.0f,
        &g_GameSettings.f_VTsprint),
    Key("f_Player3rd3dMaxVelocityCrouch", &g_GameSettings.f_Player3rd3dMaxVelocityCrouch, kVelocityRatio, 0.0f,
        &g_GameSettings.f_VTrun_Crouch),
    Key("f_StandToCrouch_Time", &g_GameSettings.f_StandToCrouch_Time),
    Key("f_CrouchToStand_Time", &g_GameSettings.f_CrouchToStand_Time),
    Key("f_DoubleClickShootTime", &g_GameSettings.f_DoubleClickShootTime),
    Key("f_InteractJumpingTotalTime", &g_GameSettings.f_InteractJumpingTotalTime),
    Key("f_InteractJumpDeltaMaxHeightDefault", &g_GameSettings.f_InteractJumpDeltaMaxHeightDefault, kLength),
    Key("f_FreeJumpMoveSpeed_Y", &g_GameSettings.f_FreeJumpMoveSpeed_Y, kLength),
    Key("f_FallGroundWaitingTime", &g_GameSettings.f_FallGroundWaitingTime),
    Key("f_FallGroundCameraDownMaxHeight", &g_GameSettings.f_FallGroundCameraDownMaxHeight, kLength),
};
// Two groups depend on row order. f_AI_FindPathFailedIntervalMin must come before its Max, which
// is checked against it, and n_AIPlayer_MinIQ and n_AIPlayer_MaxIQ must come before
// n_AIPlayer_DefaultIQ, which is clamped between them. The kLengthWithSquare rows name a second
// field for the squared distance, while f_AI_ShootSkill_ArmsDist keeps the square in the field
// itself and has no plain length beside it. Angles marked kDegrees are held in radians.
const CXmlConfigReader::SKey kAISystemKeys[] = {
    Key("n_MaxNumLivingCharactors", &g_GameSettings.n_MaxNumLivingCharactors),
    Key("f_ZombieBodyKeepTime", &g_GameSettings.f_ZombieBodyKeepTime),
    Key("n_ChooseWaypointRandNum", &g_GameSettings.n_ChooseWaypointRandNum, kAtLeast, 1.0f),
    Key("b_AI_Findpath_Enable", &g_GameSettings.b_AI_Findpath_Enable),
    Key("f_AI_MarchTo_Dist", &g_GameSettings.f_AI_MarchTo_Dist, kLengthWithSquare, 0.0f,
        &g_GameSettings.m_fAIMarchToDistSquared),
    Key("f_AI_ShootSkill_RandDuration_Min", &g_GameSettings.f_AI_ShootSkill_RandDuration_Min),
    Key("f_AI_ShootSkill_RandDuration_Max", &g_GameSettings.f_AI_ShootSkill_RandDuration_Max),
    Key("n_AI_ShootSkill_RandCouchRatio", &g_GameSettings.n_AI_ShootSkill_RandCouchRatio),
    Key("f_AI_ShootSkill_ArmsDist", &g_GameSettings.f_AI_ShootSkill_ArmsDist, kSquaredLength),
    Key("f_AI_SkillPosHeightRatio_Melee", &g_GameSettings.f_AI_SkillPosHeightRatio_Melee),
    Key("f_AI_SkillPosHeightRatio_Shoot", &g_GameSettings.f_AI_SkillPosHeightRatio_Shoot),
    Key("f_AI_AimPos_HeightRatio", &g_GameSettings.f_AI_AimPos_HeightRatio),
    Key("f_AI_MaxDeltaAngle_InAim", &g_GameSettings.f_AI_MaxDeltaAngle_InAim, kDegrees),
    Key("f_AI_FindSkillPos_RangeFactor", &g_GameSettings.f_AI_FindSkillPos_RangeFactor),
    Key("f_AI_FindCanDoSkillPosWaitTimer", &g_GameSettings.f_AI_FindCanDoSkillPosWaitTimer),
    Key("f_AI_IQ_AccuracySniperScale", &g_GameSettings.f_AI_IQ_AccuracySniperScale),
    Key("f_ZombieGetGoundAltitudeMax", &g_GameSettings.f_ZombieGetGoundAltitudeMax, kLength),
    Key("f_ZombieGetGoundAltitudeMin", &g_GameSettings.f_ZombieGetGoundAltitudeMin, kLength),
    Key("f_Zombie_StepOffset", &g_GameSettings.f_Zombie_StepOffset, kLength),
    Key("f_Player_StepOffset", &g_GameSettings.f_Player_StepOffset, kLength),
    Key("f_FlyZombie_StepOffset", &g_GameSettings.f_FlyZombie_StepOffset, kLength),
    Key("f_UAV_StepOffset", &g_GameSettings.f_UAV_StepOffset, kLength),
    Key("f_AI_CheckTaskInterval", &g_GameSettings.f_AI_CheckTaskInterval),
    Key("f_AI_MovingTimeoutInterval", &g_GameSettings.f_AI_MovingTimeoutInterval),
    Key("f_AI_FindPathFailedIntervalMin", &g_GameSettings.f_AI_FindPathFailedIntervalMin),
    Key("f_AI_FindPathFailedIntervalMax", &g_GameSettings.f_AI_FindPathFailedIntervalMax, kFindPathMax, 0.0f,
        &g_GameSettings.f_AI_FindPathFailedIntervalMin),
    Key("Stroll_bEnable", &g_GameSettings.Stroll_bEnable),
    Key("f_ZombieDeafultRadius", &g_GameSettings.f_ZombieDeafultRadius, kLength),
    Key("f_AI_ZombieDeafultHight", &g_GameSettings.f_AI_ZombieDeafultHight, kLength),
    Key("f_AI_ZombieCurrentHightModifyScale", &g_GameSettings.f_AI_ZombieCurrentHightModifyScale),
    Key("f_AI_Turret_MaxPitch", &g_GameSettings.f_AI_Turret_MaxPitch, kDegrees),
    Key("f_AI_Turret_MinPitch", &g_GameSettings.f_AI_Turret_MinPitch, kDegrees),
    Key("f_AI_3rdLazerLenth", &g_GameSettings.f_AI_3rdLazerLenth, kLaserLength),
    Key("f_AI_3rdLazerEnd", &g_GameSettings.f_AI_3rdLazerEnd),
    Key("f_AI_TestPos_Height", &g_GameSettings.f_AI_TestPos_Height, kLength),
    Key("f_AI_FOOT_Height", &g_GameSettings.f_AI_FOOT_Height, kLength),
    Key("f_AI_ArriveTryMoveTo_Dist2D", &g_GameSettings.f_AI_ArriveTryMoveTo_Dist2D, kLengthWithSquare, 0.0f,
        &g_GameSettings.m_fAIArriveTryMoveToDist2DSquared),
    Key("f_AI_ArriveTryMoveTo_DistH", &g_GameSettings.f_AI_ArriveTryMoveTo_DistH, kLength),
    Key("f_AI_ArriveTryMoveTo_DeltaYaw", &g_GameSettings.f_AI_ArriveTryMoveTo_DeltaYaw, kDegrees),
    Key("f_AI_ArriveMoving_Dist2D", &g_GameSettings.f_AI_ArriveMoving_Dist2D, kLengthWithSquare, 0.0f,
        &g_GameSettings.m_fAIArriveMovingDist2DSquared),
    Key("f_AI_ArriveMoving_DistH", &g_GameSettings.f_AI_ArriveMoving_DistH, kLength),
    Key("f_AI_ArriveTruning_DeltaYaw", &g_GameSettings.f_AI_ArriveTruning_DeltaYaw, kDegrees),
    Key("n_AI_FindCanDoSkillPosTabLayers", &g_GameSettings.n_AI_FindCanDoSkillPosTabLayers),
    Key("f_AI_ReturnFireTime", &g_GameSettings.f_AI_ReturnFireTime),
    Key("f_Player_DefaultKnife_Range", &g_GameSettings.f_Player_DefaultKnife_Range, kLength),
    Key("f_Player_DefaultKnife_Angle", &g_GameSettings.f_Player_DefaultKnife_Angle, kDegrees),
    Key("f_Player_DefaultKnife_TopHeight", &g_GameSettings.f_Player_DefaultKnife_TopHeight, kLength),
    Key("f_Player_DefaultKnife_BottomHeight", &g_GameSettings.f_Player_DefaultKnife_BottomHeight, kLength),
    Key("f_Player_DefaultKnife_Damage", &g_GameSettings.f_Player_DefaultKnife_Damage),
    Key("f_Player_DefaultKnife_CheckTimer", &g_GameSettings.f_Player_DefaultKnife_CheckTimer),
    Key("f_Player_DefaultKnife_CoolDownTimer", &g_GameSettings.f_Player_DefaultKnife_CoolDownTimer),
    Key("f_Player_DefaultKnife_TargetMoveDist", &g_GameSettings.f_Player_DefaultKnife_TargetMoveDist, kLength),
    Key("f_Player_DefaultKnife_MinDistance", &g_GameSettings.f_Player_DefaultKnife_MinDistance, kLength),
    Key("f_Player_DefaultKnife_HeadDeciMin", &g_GameSettings.f_Player_DefaultKnife_HeadDeciMin),
    Key("f_Player_DefaultKnife_HeadDeciMax", &g_GameSettings.f_Player_DefaultKnife_HeadDeciMax),
    Key("f_CreateUAV_TestRadius", &g_GameSettings.f_CreateUAV_TestRadius, kLength),
    Key("f_CreateUAV_TestStepDis", &g_GameSettings.f_CreateUAV_TestStepDis, kLength),
    Key("n_CreateUAV_TestStepNum", &g_GameSettings.n_CreateUAV_TestStepNum),
    Key("n_CreateUAV_TestStepRadNum", &g_GameSettings.n_CreateUAV_TestStepRadNum),
    Key("f_Player_DeafultRadius", &g_GameSettings.f_Player_DeafultRadius, kLength),
    Key("f_Player_DeafultHight_Stand", &g_GameSettings.f_Player_DeafultHight_Stand, kLength),
    Key("f_Player_DeafultHight_Crouch", &g_GameSettings.f_Player_DeafultHight_Crouch, kLength),
    Key("f_Player_DeafultHight_Prone", &g_GameSettings.f_Player_DeafultHight_Prone, kLength),
    Key("n_AIPlayer_BaseMonsterID", &g_GameSettings.n_AIPlayer_BaseMonsterID),
    Key("n_AIPlayer_MinIQ", &g_GameSettings.n_AIPlayer_MinIQ),
    Key("n_AIPlayer_MaxIQ", &g_GameSettings.n_AIPlayer_MaxIQ),
    Key("n_AIPlayer_DefaultIQ", &g_GameSettings.n_AIPlayer_DefaultIQ, kDefaultIQ),
    Key("n_Enemy_AI_Player_IQ_ChallengeAdd", &g_GameSettings.n_Enemy_AI_Player_IQ_ChallengeAdd),
    Key("n_AIPlayer_1vsN", &g_GameSettings.n_AIPlayer_1vsN, kOneVsN),
    Key("f_PlayerBeAimerInterval", &g_GameSettings.f_PlayerBeAimerInterval),
};
// The four n_CS_..._MerchID keys fill one array, each at the slot of its SGameSettings enumerator,
// so the order of these rows doesn't matter but the enumerator in each must match its key. The
// remaining rows each fill a field of their own, and no row here converts or limits its number.
const CXmlConfigReader::SKey kLevelSystemKeys[] = {
    Key("Level_nSurvivalWaveStartTick", &g_GameSettings.Level_nSurvivalWaveStartTick),
    Key("Level_nSurvivalWaveRedTime", &g_GameSettings.Level_nSurvivalWaveRedTime),
    Key("Level_fSurvivalWaveRedKill", &g_GameSettings.Level_fSurvivalWaveRedKill),
    Key("Level_fSurvivalWaveWinSlowTime", &g_GameSettings.Level_fSurvivalWaveWinSlowTime),
    Key("MissionAccomplished_fSlowRatio", &g_GameSettings.MissionAccomplished_fSlowRatio),
    Key("MissionAccomplished_fTransitionTime", &g_GameSettings.MissionAccomplished_fTransitionTime),
    Key("b_MP_CompetitionMode_Survive_Open", &g_GameSettings.b_MP_CompetitionMode_Survive_Open),
    Key("b_MP_CompetitionMode_Kill_Open", &g_GameSettings.b_MP_CompetitionMode_Kill_Open),
    Key("b_MP_CompetitionMode_Boss_Open", &g_GameSettings.b_MP_CompetitionMode_Boss_Open),
    Key("b_MP_CompetitionMode_Escape_Open", &g_GameSettings.b_MP_CompetitionMode_Escape_Open),
    Key("b_MP_CompetitionMode_Defense_Open", &g_GameSettings.b_MP_CompetitionMode_Defense_Open),
    Key("b_MP_CompetitionMode_PassWave_Open", &g_GameSettings.b_MP_CompetitionMode_PassWave_Open),
    Key("b_MP_CompetitionMode_KillTarget_Open", &g_GameSettings.b_MP_CompetitionMode_KillTarget_Open),
    Key("b_MP_CompetitionMode_DM_Open", &g_GameSettings.b_MP_CompetitionMode_DM_Open),
    Key("b_MP_CompetitionMode_TDM_Open", &g_GameSettings.b_MP_CompetitionMode_TDM_Open),
    Key("b_MP_CompetitionMode_Conquer_Open", &g_GameSettings.b_MP_CompetitionMode_Conquer_Open),
    Key("b_MP_CompetitionMode_CTF_Open", &g_GameSettings.b_MP_CompetitionMode_CTF_Open),
    Key("b_MP_CompetitionMode_DE_Open", &g_GameSettings.b_MP_CompetitionMode_DE_Open),
    Key("b_MP_CompetitionMode_VIP_Open", &g_GameSettings.b_MP_CompetitionMode_VIP_Open),
    Key("b_MP_CompetitionMode_Infect_Open", &g_GameSettings.b_MP_CompetitionMode_Infect_Open),
    Key("b_MP_CompetitionMode_Protect_Open", &g_GameSettings.b_MP_CompetitionMode_Protect_Open),
    Key("b_MP_CompetitionMode_TeamKill_Open", &g_GameSettings.b_MP_CompetitionMode_TeamKill_Open),
    Key("n_PrologTrainLevelID", &g_GameSettings.n_PrologTrainLevelID),
    Key("n_PrologChapterFinalLevelID_1", &g_GameSettings.n_PrologChapterFinalLevelID_1),
    Key("n_PrologChapterFinalLevelID_2", &g_GameSettings.n_PrologChapterFinalLevelID_2),
    Key("n_PrologChapterFinalLevelID_3", &g_GameSettings.n_PrologChapterFinalLevelID_3),
    Key("n_AnyLevelIconID", &g_GameSettings.n_AnyLevelIconID),
    Key("n_FirstChapterFinalLevelID", &g_GameSettings.n_FirstChapterFinalLevelID),
    Key("n_SecondChapterFinalLevelID", &g_GameSettings.n_SecondChapterFinalLevelID),
    Key("n_ThirdChapterFinalLevelID", &g_GameSettings.n_ThirdChapterFinalLevelID),
    Key("n_TimeToPlayBattleEndMusic", &g_GameSettings.n_TimeToPlayBattleEndMusic),
    Key("n_Game_Stamina_per_buy", &g_GameSettings.n_Game_Stamina_per_buy),
    Key("f_BuyStaminaParam_A", &g_GameSettings.f_BuyStaminaParam_A),
    Key("f_BuyStaminaParam_B", &g_GameSettings.f_BuyStaminaParam_B),
    Key("f_BuyStaminaParam_C", &g_GameSettings.f_BuyStaminaParam_C),
    Key("n_FAD_MerchID", &g_GameSettings.n_FAD_MerchID),
    Key("n_Manufacture_MerchID", &g_GameSettings.n_Manufacture_MerchID),
    Key("n_ComboDec_MerchID", &g_GameSettings.n_ComboDec_MerchID),
    Key("n_TeamCombo_MerchID", &g_GameSettings.n_TeamCombo_MerchID),
    Key("n_CS_SatelliteScan_MerchID", &g_GameSettings.n_CS_MerchID[SGameSettings::kCS_SatelliteScan]),
    Key("n_CS_KineticStrike_MerchID", &g_GameSettings.n_CS_MerchID[SGameSettings::kCS_KineticStrike]),
    Key("n_CS_AirStrike_MerchID", &g_GameSettings.n_CS_MerchID[SGameSettings::kCS_AirStrike]),
    Key("n_CS_CarpetBombing_MerchID", &g_GameSettings.n_CS_MerchID[SGameSettings::kCS_CarpetBombing]),
    Key("n_UAV_CD_MerchID", &g_GameSettings.n_UAV_CD_MerchID),
    Key("n_GloriousGrenade_EquipID", &g_GameSettings.n_GloriousGrenade_EquipID),
    Key("n_BlastKineticStrikeID", &g_GameSettings.n_BlastKineticStrikeID),
    Key("n_BlastAirStrikeID", &g_GameSettings.n_BlastAirStrikeID),
    Key("n_BlastCarpetBombingID", &g_GameSettings.n_BlastCarpetBombingID),
};
// These maximum counts have no lower limit here, so a zero in the file reaches the code that uses
// them as zero.
const CXmlConfigReader::SKey kEffectEntitySystemKeys[] = {
    Key("i_BulletMarkMaxNum", &g_GameSettings.i_BulletMarkMaxNum),
    Key("i_BloodMarkMaxNum", &g_GameSettings.i_BloodMarkMaxNum),
    Key("i_BlastMarkMaxNum", &g_GameSettings.i_BlastMarkMaxNum),
    Key("i_BloodSpurtMaxNum", &g_GameSettings.i_BloodSpurtMaxNum),
    Key("i_BloodSpurt_Gs_MaxNum", &g_GameSettings.i_BloodSpurt_Gs_MaxNum),
    Key("i_BloodGroundMaxNum", &g_GameSettings.i_BloodGroundMaxNum),
    Key("i_BulletTraceMaxNum", &g_GameSettings.i_BulletTraceMaxNum),
};
// Plain factors, stored as written: f_ScaleChangeSpeed isn't a length or an angle to this table,
// so it gets no unit change.
const CXmlConfigReader::SKey kCameraShakeSystemKeys[] = {
    Key("f_SprintScale", &g_GameSettings.f_SprintScale),
    Key("f_Scale", &g_GameSettings.f_Scale),
    Key("f_AimScale", &g_GameSettings.f_AimScale),
    Key("f_ScaleChangeSpeed", &g_GameSettings.f_ScaleChangeSpeed),
};
// Units differ from row to row. Distances go from metres to world units and most angles from
// degrees to radians, but f_Camera_FOV_X and f_3DRoleMainmenuCameraFovX have no conversion and
// keep the file's unit, so they can't be mixed with the yaw or turn values without converting. The
// two sz_ rows point at text buffers. The last row has a floor of 0.01 degrees, so a game pad turn
// factor of zero or less can't get through.
const CXmlConfigReader::SKey kCameraControlSystemKeys[] = {
    Key("f_Camera_FOV_X", &g_GameSettings.f_Camera_FOV_X),
    Key("Camera_Z_Near", &g_GameSettings.Camera_Z_Near, kLength),
    Key("f_Camera_Z_Far", &g_GameSettings.f_Camera_Z_Far, kLength),
    Key("f_PlayerAutoTurnSpeed", &g_GameSettings.f_PlayerAutoTurnSpeed, kDegrees),
    Key("f_PlayerAutoLevelTime", &g_GameSettings.f_PlayerAutoLevelTime),
    Key("f_PlayerAutoLevelSpeed", &g_GameSettings.f_PlayerAutoLevelSpeed, kDegrees),
    Key("f_AimDragRatio_480x320", &g_GameSettings.f_AimDragRatio_480x320, kDegrees),
    Key("f_AimDragRatio_1024x768", &g_GameSettings.f_AimDragRatio_1024x768, kDegrees),
    Key("f_MaxAngle_X", &g_GameSettings.f_MaxAngle_X, kDegrees),
    Key("f_ShowKill_CameraPushTime", &g_GameSettings.f_ShowKill_CameraPushTime),
    Key("f_ShowKill_CameraPullTime", &g_GameSettings.f_ShowKill_CameraPullTime),
    Key("f_ShowKill_WatchTime", &g_GameSettings.f_ShowKill_WatchTime),
    Key("f_ShowKill_WatchDistance", &g_GameSettings.f_ShowKill_WatchDistance, kLength),
    Key("f_LOD_Distance_LowToHigh", &g_GameSettings.f_LOD_Distance_LowToHigh, kLength),
    Key("f_LOD_Distance_HighToLow", &g_GameSettings.f_LOD_Distance_HighToLow, kLength),
    Key("b_3DRoleMainmenuEable", &g_GameSettings.b_3DRoleMainmenuEable),
    Key("sz_3DRoleMainmenuDesignName", &g_GameSettings.sz_3DRoleMainmenuDesignName),
    Key("sz_3DRoleMainmenuMapName", &g_GameSettings.sz_3DRoleMainmenuMapName),
    Key("f_3DRoleMainmenuPlayerYaw", &g_GameSettings.f_3DRoleMainmenuPlayerYaw, kDegrees),
    Key("f_3DRoleMainmenuPlayerDeltaPosX", &g_GameSettings.f_3DRoleMainmenuPlayerDeltaPosX, kLength),
    Key("f_3DRoleMainmenuPlayerDeltaPosY", &g_GameSettings.f_3DRoleMainmenuPlayerDeltaPosY, kLength),
    Key("f_3DRoleMainmenuPlayerDeltaPosZ", &g_GameSettings.f_3DRoleMainmenuPlayerDeltaPosZ, kLength),
    Key("f_3DRoleMainmenuCameraDeltaPosX", &g_GameSettings.f_3DRoleMainmenuCameraDeltaPosX, kLength),
    Key("f_3DRoleMainmenuCameraDeltaPosY", &g_GameSettings.f_3DRoleMainmenuCameraDeltaPosY, kLength),
    Key("f_3DRoleMainmenuCameraDeltaPosZ", &g_GameSettings.f_3DRoleMainmenuCameraDeltaPosZ, kLength),
    Key("f_3DRoleMainmenuCameraFovX", &g_GameSettings.f_3DRoleMainmenuCameraFovX),
    Key("f_3DRoleMainmenuCamera_Z_Near", &g_GameSettings.f_3DRoleMainmenuCamera_Z_Near, kLength),
    Key("f_3DRoleMainmenuCamera_Z_Far", &g_GameSettings.f_3DRoleMainmenuCamera_Z_Far, kLength),
    Key("f_3DRoleMainmenuTurnAngleFactor", &g_GameSettings.f_3DRoleMainmenuTurnAngleFactor, kDegrees),
    Key("f_3DRole_TurnSpeedFactor_GamePad", &g_GameSettings.f_3DRole_TurnSpeedFactor_GamePad, kDegreesAtLeast, 0.01f),
};
// The pickup distance, the three f_MaxRand extents and the drop height are metres in the file and
// world units in the settings. Times and the two _Random values stay as written, so a new distance
// row needs kLength to match its neighbours.
const CXmlConfigReader::SKey kDropItemSystemKeys[] = {
    Key("f_Default_ReSpawnIntervale", &g_GameSettings.f_Default_ReSpawnIntervale),
    Key("f_Default_PickupDist", &g_GameSettings.f_Default_PickupDist, kLength),
    Key("i_Coins_Random", &g_GameSettings.i_Coins_Random),
    Key("i_Others_Random", &g_GameSettings.i_Others_Random),
    Key("f_MaxRandX", &g_GameSettings.f_MaxRandX, kLength),
    Key("f_MaxRandY", &g_GameSettings.f_MaxRandY, kLength),
    Key("f_MaxRandZ", &g_GameSettings.f_MaxRandZ, kLength),
    Key("f_AutoPickupCheckInterval", &g_GameSettings.f_AutoPickupCheckInterval),
    Key("n_FilterWeaponPickupAmmo_M134", &g_GameSettings.n_FilterWeaponPickupAmmo_M134),
    Key("f_Default_PlayerDropItem_DeltaHeight", &g_GameSettings.f_Default_PlayerDropItem_DeltaHeight, kLength),
    Key("f_Default_PlayerDropWeapon_KeepTime", &g_GameSettings.f_Default_PlayerDropWeapon_KeepTime),
    Key("f_MonsterDorpItemBeAutoPickDelayTime", &g_GameSettings.f_MonsterDorpItemBeAutoPickDelayTime),
};
// The limits here guard the timing values. f_MinFrameInterval can be at most 1/30 and
// f_MaxFrameInterval at least 1, so the two can't cross whatever the file says.
// f_ServerHeart_TimeID has a floor of 30 and f_WebSaveSystemUpdateInterval a floor of 1, which
// keeps a zero in the file from making either of them zero.
const CXmlConfigReader::SKey kOthersKeys[] = {
    Key("n_Show_UI_Hint_Radar_StringID", &g_GameSettings.n_Show_UI_Hint_Radar_StringID),
    Key("n_NewList_TimeID", &g_GameSettings.n_NewList_TimeID),
    Key("f_ServerHeart_TimeID", &g_GameSettings.f_ServerHeart_TimeID, kAtLeast, 30.0f),
    Key("n_Team_Kill_RoundNum", &g_GameSettings.n_Team_Kill_RoundNum),
    Key("n_Team_Death_Match_RoundNum", &g_GameSettings.n_Team_Death_Match_RoundNum),
    Key("n_Death_Match_RoundNum", &g_GameSettings.n_Death_Match_RoundNum),
    Key("n_VIP_RoundNum", &g_GameSettings.n_VIP_RoundNum),
    Key("f_PlayerRadarTag_ShowTimeOnFire", &g_GameSettings.f_PlayerRadarTag_ShowTimeOnFire),
    Key("f_PVP_ReviveRulesPlayerScale", &g_GameSettings.f_PVP_ReviveRulesPlayerScale),
    Key("f_RevivePointCheckRadius", &g_GameSettings.f_RevivePointCheckRadius, kLength),
    Key("n_TestFreshGuideIndex", &g_GameSettings.n_TestFreshGuideIndex),
    Key("f_BaseKillRewardShowClipRectScaleW", &g_GameSettings.f_BaseKillRewardShowClipRectScaleW),
    Key("f_BaseKillRewardShowClipRectScaleH", &g_GameSettings.f_BaseKillRewardShowClipRectScaleH),
    Key("f_SocketMP_FastInRoom_GetRewardScale", &g_GameSettings.f_SocketMP_FastInRoom_GetRewardScale),
    Key("f_HttpMP_Faied_GetRewardScale", &g_GameSettings.f_HttpMP_Faied_GetRewardScale),
    Key("n_HttpChallengeWinGetPop_ParamA", &g_GameSettings.n_HttpChallengeWinGetPop_ParamA),
    Key("n_HttpChallengeWinGetPop_ParamB", &g_GameSettings.n_HttpChallengeWinGetPop_ParamB),
    Key("n_fps", &g_GameSettings.n_fps),
    Key("f_MinFrameInterval", &g_GameSettings.f_MinFrameInterval, kAtMost, 1.0f / 30.0f),
    Key("f_MaxFrameInterval", &g_GameSettings.f_MaxFrameInterval, kAtLeast, 1.0f),
    Key("f_WebSaveSystemUpdateInterval", &g_GameSettings.f_WebSaveSystemUpdateInterval, kAtLeast, 1.0f),
    Key("n_ModifyLivingObjPos_TestNum", &g_GameSettings.n_ModifyLivingObjPos_TestNum),
    Key("f_ModifyLivingObjPos_TestDeltaDis", &g_GameSettings.f_ModifyLivingObjPos_TestDeltaDis, kLength),
    Key("f_ModifyLivingObjPos_Interval", &g_GameSettings.f_ModifyLivingObjPos_Interval),
};
// The seven keys "f_<device>_..." of one device's sensitivity range.
#define ZORVO_SENSITIVITY_KEYS(device, range, conversion)                                                            \
  Key("f_" device "_MaxSensitivity", &g_GameSettings.m_SensitivityRange[range].m_fMaxSensitivity, conversion),       \
      Key("f_" device "_MinSensitivity", &g_GameSettings.m_SensitivityRange[range].m_fMinSensitivity, conversion),   \
      Key("f_" device "_DefaultSensNormalX", &g_GameSettings.m_SensitivityRange[range].m_fDefaultSensX, conversion), \
      Key("f_" device "_DefaultSensNormalY", &g_GameSettings.m_SensitivityRange[range].m_fDefaultSensY, conversion), \
      Key("f_" device "_MaxAimSensScale", &g_GameSettings.m_SensitivityRange[range].m_fMaxAimScale, conversion),     \
      Key("f_" device "_MinAimSensScale", &g_GameSettings.m_SensitivityRange[range].m_fMinAimScale, conversion),     \
      Key("f_" device "_DefaultSensAimScale", &g_GameSettings.m_SensitivityRange[range].m_fDefaultAimScale,          \
          conversion)

// The Phone and Pad key groups both target the kSensitivityTouch range. Their conversions let one
// group through, chosen by m_bPhone, so the file can carry both and the order of the two groups
// has no effect. With a plain conversion the later group would overwrite the earlier one. Mouse,
// Stick and Gyroscopic have ranges of their own and are stored on each device. The stick scales
// have a floor of 1, so they can enlarge the input but not shrink it.
const CXmlConfigReader::SKey kOptionSystemKeys[] = {
    Key("n_RealoadHintMaxNum", &g_GameSettings.n_RealoadHintMaxNum),
    Key("n_TurnbackHintMaxNum", &g_GameSettings.n_TurnbackHintMaxNum),
    Key("n_BullettimeHintMaxNum", &g_GameSettings.n_BullettimeHintMaxNum),
    Key("n_AutoAimingHintMaxNum", &g_GameSettings.n_AutoAimingHintMaxNum),
    Key("n_MilliatrySupportHintMaxNum", &g_GameSettings.n_MilliatrySupportHintMaxNum),
    Key("n_AdvControlHintMaxNum", &g_GameSettings.n_AdvControlHintMaxNum),
    Key("n_GamePadHintMaxNum", &g_GameSettings.n_GamePadHintMaxNum),
    Key("b_GameAutofireDefault", &g_GameSettings.b_GameAutofireDefault),
    Key("f_MoveStickDeadZone", &g_GameSettings.f_MoveStickDeadZone, kDeadZone),
    Key("f_RotateStickDeadZone", &g_GameSettings.f_RotateStickDeadZone, kDeadZone),
    Key("f_LTStickDeadZone", &g_GameSettings.f_LTStickDeadZone, kDeadZone),
    Key("f_RTStickDeadZone", &g_GameSettings.f_RTStickDeadZone, kDeadZone),
    Key("f_MoveStickScale", &g_GameSettings.f_MoveStickScale, kAtLeast, 1.0f),
    Key("f_RotateStickScale", &g_GameSettings.f_RotateStickScale, kAtLeast, 1.0f),
    Key("n_MaxVolume", &g_GameSettings.n_MaxVolume),
    Key("n_MinVolume", &g_GameSettings.n_MinVolume),
    ZORVO_SENSITIVITY_KEYS("Phone", SGameSettings::kSensitivityTouch, kPhoneOnly),
    ZORVO_SENSITIVITY_KEYS("Pad", SGameSettings::kSensitivityTouch, kPadOnly),
    ZORVO_SENSITIVITY_KEYS("Mouse", SGameSettings::kSensitivityMouse, kAsRead),
    ZORVO_SENSITIVITY_KEYS("Stick", SGameSettings::kSensitivityStick, kAsRead),
    ZORVO_SENSITIVITY_KEYS("Gyroscopic", SGameSettings::kSensitivityGyroscope, kAsRead),
};
#undef ZORVO_SENSITIVITY_KEYS

// Only f_MonsterHPHeadHeight is a world length. f_MonsterHPWidth and f_MonsterHPHeight are kept as
// written, so they aren't in the same unit as the head height and can't be added to it directly.
const CXmlConfigReader::SKey kRenderTextSystemKeys[] = {
    Key("f_MonsterHPHeadHeight", &g_GameSettings.f_MonsterHPHeadHeight, kLength),
    Key("f_MonsterHPWidth", &g_GameSettings.f_MonsterHPWidth),
    Key("f_MonsterHPHeight", &g_GameSettings.f_MonsterHPHeight),
    Key("f_MonsterHPShowTime", &g_GameSettings.f_MonsterHPShowTime),
    Key("f_CommonHintInfo_FlashClrR", &g_GameSettings.f_CommonHintInfo_FlashClrR),
    Key("f_CommonHintInfo_FlashClrG", &g_GameSettings.f_CommonHintInfo_FlashClrG),
    Key("f_CommonHintInfo_FlashClrB", &g_GameSettings.f_CommonHintInfo_FlashClrB),
    Key("f_CommonHintInfo_ShowTime", &g_GameSettings.f_CommonHintInfo_ShowTime),
    Key("f_BlackScreenFadeInTime_PlayVideo", &g_GameSettings.f_BlackScreenFadeInTime_PlayVideo),
    Key("f_BlackScreenFadeOutTime", &g_GameSettings.f_BlackScreenFadeOutTime),
    Key("f_GameInfoString_ShowTime", &g_GameSettings.f_GameInfoString_ShowTime),
    Key("f_KillInfo_ShowTime", &g_GameSettings.f_KillInfo_ShowTime),
    Key("f_GameInfoString_DenfenceObjBeAttacked_CDTime", &g_GameSettings.f_GameInfoString_DenfenceObjBeAttacked_CDTime),
    Key("f_FlashBomb_EnterFlashTime", &g_GameSettings.f_FlashBomb_EnterFlashTime),
    Key("f_FlashBomb_LeaveFlashTime", &g_GameSettings.f_FlashBomb_LeaveFlashTime),
    Key("f_FlashBomb_TotalFlashTime", &g_GameSettings.f_FlashBomb_TotalFlashTime),
    Key("f_FlashBomb_FlashColor_R", &g_GameSettings.f_FlashBomb_FlashColor_R),
    Key("f_FlashBomb_FlashColor_G", &g_GameSettings.f_FlashBomb_FlashColor_G),
    Key("f_FlashBomb_FlashColor_B", &g_GameSettings.f_FlashBomb_FlashColor_B),
};
// Each gravity row fills two vectors, the global one and the jump one. fJumpGravityY_Scale then
// multiplies the jump y in place, so it must stay below fGlobalGravityY: placed above, its result
// would be overwritten. Because the gravity row sets the jump y afresh, reading the file again
// doesn't scale an already scaled value. A y of -10 with a scale of 2 leaves -10 metres in the
// global vector and -20 in the jump one, both in world units.
const CXmlConfigReader::SKey kPhysicsKeys[] = {
    Key("fGlobalGravityX", &g_GameSettings.m_vGlobalGravity.x, kGravity, 0.0f, &g_GameSettings.m_vJumpGravity.x),
    Key("fGlobalGravityY", &g_GameSettings.m_vGlobalGravity.y, kGravity, 0.0f, &g_GameSettings.m_vJumpGravity.y),
    Key("fGlobalGravityZ", &g_GameSettings.m_vGlobalGravity.z, kGravity, 0.0f, &g_GameSettings.m_vJumpGravity.z),
    Key("fJumpGravityY_Scale", &g_GameSettings.m_vJumpGravity.y, kJumpGravityScale),
};
// The stored level has no effect on the sockets by itself; OnSectionChild passes it on to the
// host.
const CXmlConfigReader::SKey kLogKeys[] = {
    Key("nSocketLogLevel_distribution", &g_GameSettings.nSocketLogLevel_distribution),
};
// Rank levels, experience amounts and the text ID start are stored as written. The three
// n_RateMeRankLevel keys are independent rows, so this table doesn't require them to rise from 0
// to 2.
const CXmlConfigReader::SKey kRankExpSystemKeys[] = {
    Key("n_ExpPerM", &g_GameSettings.n_ExpPerM),
    Key("n_ExpPerK", &g_GameSettings.n_ExpPerK),
    Key("n_PlayerMaxRankLevel", &g_GameSettings.n_PlayerMaxRankLevel),
    Key("n_RateMeRankLevel0", &g_GameSettings.n_RateMeRankLevel0),
    Key("n_RateMeRankLevel1", &g_GameSettings.n_RateMeRankLevel1),
    Key("n_RateMeRankLevel2", &g_GameSettings.n_RateMeRankLevel2),
    Key("n_RateMeRandProb", &g_GameSettings.n_RateMeRandProb),
    Key("n_Adv_Ctrl_RankLevel", &g_GameSettings.n_Adv_Ctrl_RankLevel),
    Key("n_ArmoryAddLevel_RankLevel", &g_GameSettings.n_ArmoryAddLevel_RankLevel),
    Key("n_RankNameTextIDStart", &g_GameSettings.n_RankNameTextIDStart),
};
// The two picture indices are stored independently and aren't compared here, so the file itself
// has to keep the minimum at or below the maximum.
const CXmlConfigReader::SKey kProtectObjHintTextureInfoKeys[] = {
    Key("n_LoadingPicIndexMin", &g_GameSettings.n_LoadingPicIndexMin),
    Key("n_LoadingPicIndexMax", &g_GameSettings.n_LoadingPicIndexMax),
    Key("f_TextHint_ShowTime", &g_GameSettings.f_TextHint_ShowTime),
};
// Weapon and rank numbers pass through unchanged; whether an ID names an existing weapon isn't
// checked during the read.
const CXmlConfigReader::SKey kGunSystemKeys[] = {
    Key("n_RB_SniperRifle_AfterReloadAutoArm", &g_GameSettings.n_RB_SniperRifle_AfterReloadAutoArm),
    Key("nPreloadWeaponRankLimit", &g_GameSettings.nPreloadWeaponRankLimit),
    Key("nTeachPreLoadWeaponID", &g_GameSettings.nTeachPreLoadWeaponID),
};

// In the order the reader checks them. "FreeAward" and "SaveFileSystem" hold
// nothing the game reads but must not be empty.
const CXmlConfigReader::SSection kSections[] = {
    Section("AudioSystem", kAudioSystemKeys, "Not Find AudioSystem-Params"),
    Section("RageSystem", kRageSystemKeys, "Not Find RageSystem-Params"),
    Section("VirtualInput", kVirtualInputKeys, "Not Find VirtualInput-Params"),
    Section("AimSystem", kAimSystemKeys, "Not Find AimSystem-Params"),
    Section("MoveSystem", kMoveSystemKeys, "Not Find MoveSystem-Params"),
    Section("AISystem", kAISystemKeys, "Not Find AISystem-Params"),
    Section("LevelSystem", kLevelSystemKeys, "Not Find LevelSystem-Params"),
    Section("EffectEntitySystem", kEffectEntitySystemKeys, "Not Find EffectEntitySystem-Params"),
    Section("CameraShakeSystem", kCameraShakeSystemKeys, "Not Find CameraShakeSystem-Params"),
    Section("CameraControlSystem", kCameraControlSystemKeys, "Not Find CameraControlSystem-Params"),
    Section("DropItemSystem", kDropItemSystemKeys, "Not Find DropItemSystem-Params"),
    Section("Others", kOthersKeys, "Not Find Others-Params"),
    Section("OptionSystem", kOptionSystemKeys, "Not Find OptionSystem-Params"),
    Section("RenderTextSystem", kRenderTextSystemKeys, "Not Find RenderTextSystem-Params"),
    Section("Physics", kPhysicsKeys, "Not Find Physics Params"),
    Section("log", kLogKeys, "Not Find log Params"),
    {"FreeAward", "Not Find FreeAward Params", nullptr, 0},
    Section("RankExpSystem", kRankExpSystemKeys, "Not Find RankExpSystem Params"),
    {"SaveFileSystem", "Not Find SaveFileSystem Params", nullptr, 0},
    Section("ProtectObjHintTextureInfo", kProtectObjHintTextureInfoKeys, "Not Find ProtectObjHintTextureInfo Params"),
    Section("GunSystem", kGunSystemKeys, "Not Find GunSystem Params"),
};

// The hooks recognise a section by its address in kSections, so these references depend on
// position: 12 is "OptionSystem" when counting from 0. Inserting or removing an entry further up
// shifts the positions without a compile error, and the device check would then run for a
// different section. Change both indices together with the list.
const CXmlConfigReader::SSection& kOptionSection = kSections[12];
// Position 15 is "log". The two sections without keys, "FreeAward" and "SaveFileSystem", come
// after it but still take up a position each.
const CXmlConfigReader::SSection& kLogSection = kSections[15];

}  // namespace

// The entry count comes from the array's own size, so adding a section to kSections needs no
// change here. m_bPhone starts as a phone and holds that value until the option section is
// entered, where the real device type replaces it.
CGameConfigReader::CGameConfigReader(IGameConfigHost* host)
    : CXmlConfigReader("LoadConfig_Game", kSections, static_cast<int>(sizeof(kSections) / sizeof(kSections[0])), host),
      m_bPhone(1) {}

// Handles the conversions numbered in EConversion and leaves the rest to the base class.
// kDefaultIQ and kOneVsN take the integer form of the value and store an int; the other cases take
// the float form and store a float. A row's conversion must therefore fit the type of the field it
// points at. Cases that use m_pOther need a row that supplies a second field.
void CGameConfigReader::ApplyKey(const SKey& key, const SValue& value) {
  // Held as a reference because kDefaultIQ works with settings that its row doesn't name: both IQ
  // limits and the current IQ.
  SGameSettings& settings = g_GameSettings;
  const float f = value.m_fFloat;
  const int32_t n = value.m_nInt;
  switch (key.m_nConversion) {
    // The result is the speed of the other field divided by the value read: with f_VTrun at 6 and
    // a file value of 4, the field becomes 1.5.
    case kVelocityRatio:
      // A zero (or missing) ratio would divide by zero: keep the last value.
      if (f != 0.0f) StoreFloat(key.m_pValue, ReadFloat(key.m_pOther) / f);
      break;
    // The pixel size is worked out once, at read time: 0.5 on a screen 1280 pixels wide stores
    // 640. A later change of screen size leaves the stored number as it is until the next read.
    case kScreenWidth:
      StoreFloat(key.m_pValue, f * static_cast<float>(ScreenWidth()));
      break;
    // Uses the height, so equal X and Y fractions give a rectangle with the proportions of the
    // screen, not a square.
    case kScreenHeight:
      StoreFloat(key.m_pValue, f * static_cast<float>(ScreenHeight()));
      break;
    case kSquaredLength: {
      // Metres become world units before squaring. Squaring first would leave the result short by
      // a factor of kWorldUnitsPerMetre. Compare the stored value with a squared distance, which
      // spares a square root.
      float length = f * kWorldUnitsPerMetre;
      StoreFloat(key.m_pValue, length * length);
      break;
    }
    // With the limit of 1/30 used for f_MinFrameInterval, 0.05 is lowered to about 0.033 and 0.01
    // stays. Smaller values pass unchanged.
    case kAtMost:
      StoreFloat(key.m_pValue, f > key.m_fParam ? key.m_fParam : f);
      break;
    // Neither end can be reached: 0 becomes 0.01 and 1 becomes 0.99, so the travel left outside
    // the dead zone, 1 minus the value, is at least 0.01.
    case kDeadZone:
      StoreFloat(key.m_pValue, std::min(std::max(f, 0.01f), 0.99f));
      break;
    case kFindPathMax: {
      // Read from the settings, not from the file, so this is the new minimum only if its row has
      // already been applied.
      float minimum = ReadFloat(key.m_pOther);
      // Keeps the maximum from falling below the minimum. With a minimum of 2, a value of 1
      // becomes 2.5, while 2 stays 2 because equal ends are accepted.
      StoreFloat(key.m_pValue, f < minimum ? minimum + 0.5f : f);
      break;
    }
    case kLaserLength:
      // The cap works in metres, so it has to come before the unit change: 80 ends as 50 metres in
      // world units. Applied afterwards, it would cut the laser to 50 world units.
      StoreFloat(key.m_pValue, std::min(f, 50.0f) * kWorldUnitsPerMetre);
      break;
    // With limits of 1 and 10, a default of 12 becomes 10 and a default of 0 becomes 1; 5 stays.
    // The limits are taken from the settings as they stand at this moment, which is why their rows
    // come first.
    case kDefaultIQ: {
      int32_t iq = n;
      if (iq < settings.n_AIPlayer_MinIQ) {
        iq = settings.n_AIPlayer_MinIQ;
      } else if (iq > settings.n_AIPlayer_MaxIQ) {
        iq = settings.n_AIPlayer_MaxIQ;
      }
      StoreInt(key.m_pValue, iq);
      // The running IQ follows the clamped default, so reading the configuration again also resets
      // an IQ that was changed in the meantime.
      settings.m_nCurrentAIIQ = iq;
      break;
    }
    case kOneVsN:
      // Zero and negatives become 1, and 7 or more becomes 6; 3 stays 3. Code that uses the
      // setting can count on at least one opponent.
      StoreInt(key.m_pValue, n <= 0 ? 1 : (n >= 7 ? 6 : n));
      break;
    case kDegreesAtLeast:
      // The floor is compared in degrees, as the row gives it, and the conversion comes last. With
      // a floor of 0.01, a value of 0 ends as 0.01 degrees, about 0.00017 radians.
      StoreFloat(key.m_pValue, ToRadians(f < key.m_fParam ? key.m_fParam : f));
      break;
    // On other devices the key is read but dropped, so the value from the matching Pad key stands.
    case kPhoneOnly:
      if (m_bPhone) StoreFloat(key.m_pValue, f);
      break;
    // The exact opposite of kPhoneOnly, so for a given device one of the two rows stores and the
    // other doesn't.
    case kPadOnly:
      if (!m_bPhone) StoreFloat(key.m_pValue, f);
      break;
    // The jump vector gets the same component as the global one, so without a scale the two are
    // equal. Any earlier scaling of the jump y is replaced here.
    case kGravity:
      StoreFloat(key.m_pValue, f * kWorldUnitsPerMetre);
      StoreFloat(key.m_pOther, f * kWorldUnitsPerMetre);
      break;
    case kJumpGravityScale:
      // Reads and writes the same field and does no unit change, since kGravity has already stored
      // world units. A scale of 1 changes nothing, and 0 removes the vertical jump gravity.
      StoreFloat(key.m_pValue, ReadFloat(key.m_pValue) * f);
      break;
    // Receives the shared conversions, such as kAsRead, kLength, kDegrees and kAtLeast, along with
    // the whole value, so text rows can be handled there as well.
    default:
      CXmlConfigReader::ApplyKey(key, value);
      break;
  }
}

// Settles the device type for the option section, whose Phone and Pad rows depend on it. It has to
// be known before those rows are applied, or a pad would take the phone's sensitivity because of
// the starting value.
void CGameConfigReader::OnSectionEnter(const SSection& section) {
  if (&section == &kOptionSection) m_bPhone = IsPhone() != 0;
}

// Passes the socket log level to the host for the "log" section and ignores the others. The level
// comes from the settings rather than from the element, so the host gets whatever is stored at the
// time of the call. A reader may run without a host, and the setting is then stored but not passed
// on.
void CGameConfigReader::OnSectionChild(const SSection& section) {
  if (&section == &kLogSection && Host() != nullptr) {
    Host()->SetSocketLogLevel(g_GameSettings.nSocketLogLevel_distribution);
  }
}

// Builds data that depends on finished settings, here the offsets for
// n_AI_FindCanDoSkillPosTabLayers rings. Running it earlier could use a layer count that the file
// still changes.
void CGameConfigReader::OnComplete() {
  // The count is capped at kMaxSampleRings, so a large number in the file can't ask for more rings
  // than that limit. The cap applies to this local count; the setting itself keeps the file's
  // number, so code that walks the table by the setting must apply the same limit.
  int rings = std::min(g_GameSettings.n_AI_FindCanDoSkillPosTabLayers, static_cast<int32_t>(kMaxSampleRings));
  CRingSampleTable::GetRingOffsets(g_GameSettings.m_AISkillPosSampleTable, rings);
}

// The reader lives for one call, so the device flag starts over each time, while the results stay
// in g_GameSettings. The value returned is that of Read. Install the host before calling, because
// it is looked up once, here, and used for the whole read.
int LoadConfig_GameParams(Engine::CStream* stream) {
  CGameConfigReader reader(IGameConfigHost::Get());
  return reader.Read(stream);
}
