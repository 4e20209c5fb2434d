#include "content/StackingHud.h"

#include "content/DebugOverlay.h"
#include "content/InGameMenu.h"
#include "content/UiBuilders.h"
#include "engine/anim/Ease.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextLabel.h"
#include "game/menus/SelfDeleter.h"
#include "game/presentation/Confetti.h"
#include "game/presentation/HeightRibbonEffect.h"
#include "game/presentation/LightTweenScript.h"
#include "game/presentation/MaxHeightIndicatorDisplay.h"
#include "game/presentation/MaxHeightTextDisplay.h"
#include "game/presentation/ScoreDisplays.h"
#include "game/presentation/TimerLowWarning.h"
#include "game/presentation/TweenToPos.h"
#include "game/presentation/VignetteFlash.h"
#include "game/rules/GameTimer.h"
#include "game/rules/ScoreSystem.h"
#include "game/stacking/SandwichStack.h"
#include "game/stacking/TapInputDetector.h"

using namespace engine;

namespace {
// The countdown gets a stopwatch beside it and turns red and beats while little time is left.
void AddTimerLook(Scene& s, const StackingHudParts& parts) {
    UiBuilders::Icon(s, "TimerClock", parts.canvas, {0.5f, 1}, {44, 44}, {-90, -80}, "ClockIcon");
    TextLabel* timerText = parts.timer->timerField.get();
    if (!timerText) return;
    auto* warning = timerText->gameObject()->AddComponent<TimerLowWarning>();
    warning->timerText = timerText;
}

void AddHeightDisplays(Scene& s, const StackingHudParts& parts) {
    TextLabel* partCount =
        UiBuilders::Label(s, "PartCountText", parts.canvas, {0.5f, 1}, {240, 56}, {0, -150}, 48, "0");
    partCount->gameObject()->AddComponent<ScoreDisplays>()->scoreText = partCount;
    TextLabel* partCaption =
        UiBuilders::Label(s, "PartCountCaption", parts.canvas, {0.5f, 1}, {240, 28}, {0, -202}, 22, "parts");
    partCaption->color = Color(1, 1, 1, 0.85f);

    TextLabel* heightText =
        UiBuilders::Label(s, "HeightText", parts.canvas, {0.5f, 1}, {240, 40}, {0, -230}, 30, "");
    heightText->color = Color(1, 1, 1, 0.85f);
    heightText->gameObject()->AddComponent<MaxHeightTextDisplay>()->heightMultiplier = 1;

    GameObject* marker = s.CreateObject("MaxHeightMarker");
    auto* markerSprite = marker->AddComponent<SpriteRenderer>();
    markerSprite->size = {0.6f, 0.08f};
    markerSprite->styleName = "MaxHeightMarker";
    markerSprite->sortingOrder = 10;
    marker->AddComponent<MaxHeightIndicatorDisplay>()->stack = parts.stack;
}

// The ribbon keeps the look the scene gave it and gains the check that sets off the confetti.
void AddRibbonEffect(ScoreSystem& score) {
    const Template look = score.RibbonPrefab;
    score.RibbonPrefab = Template(look.name(), [look](GameObject& root) {
        look.Build(root);
        root.AddComponent<HeightRibbonEffect>();
    });
}

// Under the camera, so the burst goes off in view wherever the sandwich has got to.
void AddConfetti(Scene& s, Camera& camera) {
    GameObject* confetti = s.CreateObject("Confetti", camera.transform());
    confetti->transform()->SetLocalPosition({0, camera.orthographicSize * 0.5f, 10});
    auto* particles = confetti->AddComponent<ParticleSystem>();
    auto& p = particles->settings;
    p.duration = 1;
    p.loop = false;
    p.playOnAwake = false;
    p.emissionRate = 0;
    p.burstCount = 90;
    p.startLifetime = {1.6f, 2.6f};
    p.startSpeed = {3, 7};
    p.startSize = {0.08f, 0.18f};
    p.startColor = Color(1, 0.84f, 0.25f);
    p.gravityModifier = 0.35f;
    p.shape = ParticleShape::Circle;
    p.radius = 0.4f;
    p.simulationSpace = ParticleSimulationSpace::World;
    confetti->AddComponent<Confetti>();
}

void AddVignette(VirtualCamera& vcam) {
    vcam.overlayImage = "Vignette";
    vcam.overlayColor = Color(0.75f, 0.05f, 0.05f, 1);
    auto* flash = vcam.gameObject()->AddComponent<VignetteFlash>();
    // Strong enough to be seen at a glance while the countdown is low.
    flash->alphaCurve = AnimationCurve({{0, 0, 0, 0}, {0.5f, 0.6f, 0, 0}, {1, 0, 0, 0}});
    flash->curve = Ease::Linear();
}

// "Miss!" drops in from above the top edge on every miss and goes back after a moment.
void AddMissBanner(Scene& s, const StackingHudParts& parts) {
    GameObject* home = s.CreateObject("MissBannerHome", parts.canvas);
    UiBuilders::Place(home, {0.5f, 1}, {300, 80}, {0, 120});
    GameObject* spot = s.CreateObject("MissBannerSpot", parts.canvas);
    UiBuilders::Place(spot, {0.5f, 1}, {300, 80}, {0, -260});

    TextLabel* banner =
        UiBuilders::Label(s, "MissBanner", parts.canvas, {0.5f, 1}, {300, 80}, {0, 120}, 64, "<b>Miss!</b>");
    banner->color = Color(1, 0.35f, 0.3f, 1);
    auto* slide = banner->gameObject()->AddComponent<TweenToPos>();
    slide->duration = 0.3f;
    slide->curve = Ease::OutBack();
    Transform* spotAt = spot->transform();
    Transform* homeAt = home->transform();
    parts.timer->timeLostEvent.Wire(
        [slide, spotAt, homeAt] { slide->StartTimedTween(spotAt, 0.8f, homeAt->position()); }, slide);
}

// A hint that goes with the first tap: the tap stands for the end of its intro animation. It is kept out of
// sight while the pause menu is up and once the time is up (taps drop nothing then, and the end panel is
// see-through); its spot, which lives as long as the scene, holds that rule.
void AddTapHint(Scene& s, const StackingHudParts& parts, Panel& pauseMenu) {
    GameObject* spot = s.CreateObject("TapHintSpot", parts.canvas);
    UiBuilders::Stretch(spot);
    TextLabel* hint = UiBuilders::Label(s, "TapHint", spot->transform(), {0.5f, 0}, {400, 60}, {0, 140}, 40,
                                        "Tap to drop!");
    Ref<SelfDeleter> deleter = hint->gameObject()->AddComponent<SelfDeleter>();
    // Not owned by the hint: the tap detector outlives it, and later taps find it gone.
    parts.tapInput->OnTap.Wire([deleter] {
        if (deleter) deleter->OnStateEnter();
    });

    GameTimer* timer = parts.timer;
    pauseMenu.onShow.Wire([spot] { spot->SetActive(false); }, spot);
    pauseMenu.onHide.Wire([spot, timer] { spot->SetActive(!timer->TimeExpired()); }, spot);
    timer->OnTimeExpired.Wire([spot] { spot->SetActive(false); }, spot);
    timer->OnContinue.Wire([spot] { spot->SetActive(true); }, spot);
}

void AddFlickeringLamp(Scene& s) {
    GameObject* lamp = s.CreateObject("KitchenLamp");
    lamp->transform()->SetPosition({-2.5f, 7, 0});
    auto* light = lamp->AddComponent<Light2D>();
    light->lightType = Light2D::LightType::Point;
    // Lights add colour times intensity, and the flicker reaches 2.2: a dim warm colour makes a soft glow.
    light->color = Color(0.3f, 0.24f, 0.15f);
    light->pointRadius = 5;
    lamp->AddComponent<LightTweenScript>();
}
}  // namespace

void AddStackingHud(Scene& s, const StackingHudParts& parts) {
    AddTimerLook(s, parts);
    AddHeightDisplays(s, parts);
    AddRibbonEffect(*parts.score);
    AddConfetti(s, *parts.mainCamera);
    AddVignette(*parts.vcam);
    AddMissBanner(s, parts);
    Panel* pauseMenu = AddInGameMenu(s, {parts.canvas, parts.timer, parts.endPanel});
    AddTapHint(s, parts, *pauseMenu);
    AddFlickeringLamp(s);
    AddDebugOverlay(s);
}
