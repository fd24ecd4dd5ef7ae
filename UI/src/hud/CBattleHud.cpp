/*
 * Connects the game system's battle calls to the touch input, the HUD registry and the text
 * system. The touch input is a member and outlives battles, while the registry exists only from
 * BeginBattleHud to EndBattleHud, so the registry calls test it for null and do nothing, or report
 * false or null, without one. Reward and debug texts go to the living CRenderTextSystem first and
 * to the forwarding target second; the battle-scene calls ask the target first. Elements take
 * their keys out of the touch input when they are destroyed, so the registry has to go while the
 * input still lives.
 */
#include "UI/src/hud/CBattleHud.h"

#include "GameSystem/src/saves/CInputKeySet.h"
#include "GameSystem/src/system/IBattleSubsystem.h"
#include "UI/src/input/BattleActions.h"
#include "UI/src/hud/CBaseUI.h"
#include "UI/src/widgets/CGameUI_BattleBanners.h"
#include "UI/src/effects/CRenderTextSystem.h"
#include "UI/src/input/CRotateControlUI.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "UI/src/scene/GameUI_fightScene.h"
#include "UI/src/input/GamepadKeys.h"
#include "UI/src/input/UIKeyInput.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

// Touch points arrive as floats in HUD points; keys work in whole points.
int32_t Point(float value) { return static_cast<int32_t>(value); }

// The game system's debug line: text entity 1 in flags 8.
constexpr uint32_t kDebugTextId = 1;
constexpr int32_t kDebugTextFlags = 8;

}  // namespace

CBattleHud::CBattleHud(CVirtualInput::Clock clock) : m_Input(clock) {
  // The key sets read held controller buttons (sprint) through the HUD's
  // controller input.
  CInputKeySet::SetPadKeyReader(IsGamepadKeyPressed);
  // The look control keeps a pointer to this object's member, which is why the destructor sets the
  // hooks back to null.
  CRotateControlUI::SetLookFireHooks(&m_LookFire);
}

CBattleHud::~CBattleHud() {
  // The qualified name calls this class's version without virtual dispatch.
  CBattleHud::EndBattleHud();
  CRotateControlUI::SetLookFireHooks(nullptr);
}

// Differs from ReleaseTouchKeys only in the call on the input: ResetAll here, ReleaseAll there.
// The stick state is kept outside m_Input, so both have to clear it separately.
void CBattleHud::ResetTouches() {
  m_Input.ResetAll();
  ResetDigitalStickState();
}

void CBattleHud::ReleaseTouchKeys() {
  m_Input.ReleaseAll();
  ResetDigitalStickState();
}

void CBattleHud::BeginBattleHud() {
  ResetDigitalStickState();
  ResetTriggerStates();
  CRotateControlUI::ResetFiringState();
  // The old registry is destroyed first on purpose. The assignment below alone would build the new
  // one while the old still lived, and the old elements would then remove their keys after the new
  // registry was made.
  m_pRegistry.reset();
  m_Input.ResetAll();
  m_pRegistry = std::make_unique<CUIManagerSystem>();
}

void CBattleHud::EndBattleHud() { m_pRegistry.reset(); }

// Point drops the fraction towards zero: 10.9 becomes 10 and -0.5 becomes 0.
void CBattleHud::TouchBegan(float x, float y, int touchId) { m_Input.TouchBegan(Point(x), Point(y), touchId); }

void CBattleHud::TouchMoved(float x, float y, int touchId) { m_Input.TouchMoved(Point(x), Point(y), touchId); }

void CBattleHud::TouchEnded(float x, float y, int touchId) { m_Input.TouchEnded(Point(x), Point(y), touchId); }

void CBattleHud::DrawVirtualInput() { m_Input.DrawDebug(Engine::HashName("Default"), Engine::HashName("UI")); }

bool CBattleHud::IsRadarKeyClicked() {
  // The hash is computed on the first call and kept for later ones.
  static const uint32_t kRadarKey = Engine::HashName(CUIManagerSystem::kRadarKeyName);
  return m_Input.IsClicked(kRadarKey) != 0;
}

bool CBattleHud::GetCustomiseMode(int* customising) {
  // On false the caller's value is left unwritten, so it must not be read then.
  if (m_pRegistry == nullptr) return false;
  *customising = m_pRegistry->GetMode();
  return true;
}

bool CBattleHud::SetCustomiseMode(int customising) {
  if (m_pRegistry == nullptr) return false;
  m_pRegistry->SetMode(customising);
  return true;
}

void CBattleHud::UpdateHudRegistry(float dt) {
  if (m_pRegistry != nullptr) m_pRegistry->Update(dt);
}

bool CBattleHud::CreateHudElement(const char* name) {
  // False means either that no battle HUD is running or that the registry made no element.
  return m_pRegistry != nullptr && m_pRegistry->CreateUI(name) != 0;
}

void CBattleHud::DrawHudRegistry(uint32_t drawGroup, int arg) {
  // The integer argument becomes the float time of the registry's draw.
  if (m_pRegistry != nullptr) m_pRegistry->Draw(drawGroup, static_cast<float>(arg));
}

IHudElement* CBattleHud::FindHudElement(const char* name) {
  return m_pRegistry != nullptr ? m_pRegistry->FindUI(name) : nullptr;
}

void CBattleHud::AddBloodSoakRequest(const SBloodSoakRequest& request) {
  if (m_pRegistry != nullptr) m_pRegistry->AddBloodSoakRequest(request);
}

void CBattleHud::ReloadHudLayouts(bool left) {
  // The second argument asks for the player's own positions on top of the layout; the
  // customisation dialog's reset passes 0 there instead.
  if (m_pRegistry != nullptr) m_pRegistry->LoadAllLayouts(left ? 1 : 0, 1);
}

void CBattleHud::PollGamepad(float) { ::PollGamepad(); }

void CBattleHud::OnDeviceMotion(float roll, float yaw, float pitch) {
  if (m_pOthers != nullptr) m_pOthers->OnDeviceMotion(roll, yaw, pitch);
}

IBattleSubsystem* CBattleHud::CreateBattleSubsystem(int slot) {
  // Slots other than the hint texts get null.
  return slot == IBattleSubsystem::kHintTexts ? new CRenderTextSystem() : nullptr;
}

void CBattleHud::ShowDebugText(const char* text) {
  if (CRenderTextSystem* texts = CRenderTextSystem::GetInstance()) {
    texts->DrawText(kDebugTextId, text, nullptr, nullptr, kDebugTextFlags, nullptr, nullptr, 1.0f);
  } else if (m_pOthers != nullptr) {
    m_pOthers->ShowDebugText(text);
  }
}

// The rewards' coins stand beside their hint elements while the timers run.
void CBattleHud::ShowHeadshotText(float seconds, int32_t coins, bool doubled) {
  if (CRenderTextSystem* texts = CRenderTextSystem::GetInstance()) {
    texts->SetHeadShotReward(seconds, coins, doubled ? 1 : 0);
  } else if (m_pOthers != nullptr) {
    m_pOthers->ShowHeadshotText(seconds, coins, doubled);
  }
}

void CBattleHud::ShowComboText(float seconds, int32_t coins, int combo, bool doubled) {
  if (CRenderTextSystem* texts = CRenderTextSystem::GetInstance()) {
    texts->SetComboReward(seconds, coins, combo, doubled ? 1 : 0);
  } else if (m_pOthers != nullptr) {
    m_pOthers->ShowComboText(seconds, coins, combo, doubled);
  }
}

void CBattleHud::DrawHudIcon(int kind, int index, float x, float y) {
  // Icons have no forwarding: without a text system nothing is drawn.
  if (CRenderTextSystem* texts = CRenderTextSystem::GetInstance()) texts->DrawIconAbove(kind, index, x, y);
}

bool CBattleHud::HasBattleScene() {
  // With a forwarding target its answer is final, even when it is false and a fight scene exists
  // here.
  if (m_pOthers != nullptr) return m_pOthers->HasBattleScene();
  return GameUI_fightScene::Current() != nullptr;
}

void CBattleHud::ShowKillHint(const char* text) {
  if (m_pOthers != nullptr) {
    m_pOthers->ShowKillHint(text);
  } else if (GameUI_fightScene* scene = GameUI_fightScene::Current()) {
    scene->GetBanners()->ShowSlideNotice(text);
  }
}

void CBattleHud::SetComboCountdown(float seconds) {
  // There is no local fallback, so the countdown is dropped without a target.
  if (m_pOthers != nullptr) m_pOthers->SetComboCountdown(seconds);
}
