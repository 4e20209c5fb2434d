/*
 * Builds the stacking level in code and wires its objects together. A tap makes the spawner drop a
 * part, a new stack top moves the spawn point, and what the culler catches is reported as a miss.
 * The timer's expiry and continue events switch play off and on again. BuildStackingGame makes
 * this core and hands back the pointers that BuildStackingGameScene needs to add optional systems
 * such as the wallet, powerups and quests. The HUD has to come after the timer label and the
 * ribbon are set, because it builds on both.
 */
#include "content/StackingGameScene.h"

#include "content/EndPanelVideoOffers.h"
#include "content/IngredientTemplates.h"
#include "content/PowerupHud.h"
#include "content/QuestServices.h"
#include "content/QuestsScreen.h"
#include "content/SceneAudio.h"
#include "content/StackingEndPanel.h"
#include "content/StackingHud.h"
#include "content/ThemedBackground.h"
#include "content/TimeChangedBubbleTemplate.h"
#include "content/UiBuilders.h"
#include "engine/anim/Ease.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/ShowCurrencyInText.h"
#include "game/economy/WalletLedger.h"
#include "game/presentation/CameraShakeController.h"
#include "game/presentation/StackCameraTarget.h"
#include "game/rules/CurrencyManager.h"
#include "game/rules/GameTimer.h"
#include "game/rules/ScoreSystem.h"
#include "game/rules/Tracker.h"
#include "game/rules/TweenEndGame.h"
#include "game/stacking/CollapseProcessor.h"
#include "game/stacking/PartSpawner.h"
#include "game/stacking/SandwichCuller.h"
#include "game/stacking/SandwichStack.h"
#include "game/stacking/SandwichStackPart.h"
#include "game/stacking/SpawnLocation.h"
#include "game/stacking/StackTopWatcher.h"
#include "game/stacking/TapInputDetector.h"

using namespace engine;

namespace {
FloatReference Constant(float value) {
    FloatReference r;
    r.constantVariable = value;
    return r;
}

// Copies the curve into an asset of its own, so the spawner keeps nothing that points back into
// the tuning, which may be gone by the time the game runs.
std::shared_ptr<AnimationCurveAsset> CurveAsset(const AnimationCurve& curve) {
    return std::make_shared<AnimationCurveAsset>(std::make_shared<AnimationCurve>(curve));
}

// The width is captured by value because the lambda runs when a ribbon is made, after this call
// has returned.
Template RibbonTemplate(float width) {
    return Template("BestScoreRibbon", [width](GameObject& root) {
        auto* sprite = root.AddComponent<SpriteRenderer>();
        sprite->shape = SpriteShape::Rectangle;
        sprite->size = {width, 0.08f};
        sprite->styleName = "BestRibbon";
        sprite->color = Color(1, 0.84f, 0.2f, 0.9f);
        sprite->sortingOrder = -5;
    });
}

// What the wallet and the powerups attach to: the rules object, the balance labels on the HUD and the end
// panel, the canvas, the stack and the virtual camera.
struct GameParts {
    GameObject* rules = nullptr;
    TextLabel* hud = nullptr;
    // The balance label inside the end panel, not the panel itself; that one is endPanelObject.
    TextLabel* endPanel = nullptr;
    Transform* canvas = nullptr;
    SandwichStack* stack = nullptr;
    VirtualCamera* vcam = nullptr;
    GameObject* endPanelObject = nullptr;
    GameTimer* timer = nullptr;
};

// The ledger (kept across scenes; a second one removes itself), the coins for height, and the balance on
// the HUD and the end panel.

void AddWallet(Scene& s, const WalletData& wallet, const GameParts& displays) {
    GameObject* ledgerObject = s.CreateObject("WalletLedger");
    wallet.ApplyTo(*ledgerObject->AddComponent<WalletLedger>());
    const auto coins = wallet.Currency("Coins");
    // Without coins the ledger stays, but nothing is paid for height and neither label gets a
    // balance to show.
    if (!coins) {
        Log::Error("The wallet has no \"Coins\" currency; no coins are paid in this scene.");
        return;
    }
    displays.rules->AddComponent<CurrencyManager>()->currencyObject = coins;
    for (TextLabel* label : {displays.hud, displays.endPanel}) {
        auto* show = label->gameObject()->AddComponent<ShowCurrencyInText>();
        show->currency = coins;
        show->text = label;
    }
}

GameParts BuildStackingGame(Scene& s, const StackingTuning& t, const ThemeCatalogue& themes, const std::string& onlyTheme) {
    // Camera rig: the target follows the top of the stack, the virtual camera follows the target with
    // damping and carries the shake, and the main camera shows what the virtual camera frames.
    GameObject* cameraObject = s.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    // Starts where the virtual camera will put it: the target's height endRestY and the follow
    // offset of -10 in depth, (0, 2.5, -10) with the built-in values. Another start would make the
    // opening view glide into place.
    cameraObject->transform()->SetPosition({0, t.endRestY, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = t.orthographicSize;
    camera->backgroundColor = Color(0.55f, 0.78f, 0.95f, 1);

    GameObject* cameraTargetObject = s.CreateObject("CameraTarget");
    cameraTargetObject->transform()->SetPosition({0, t.endRestY, 0});
    auto* cameraTarget = cameraTargetObject->AddComponent<StackCameraTarget>();
    // followOffsetY is measured from the spawn height, not from the stack: the built-in 4.0 and
    // -2.6 put the target 1.4 above the top part, so raising heightAboveStack lifts the view along
    // with the spawn point.
    cameraTarget->heightAboveTop = t.heightAboveStack + t.followOffsetY;

    GameObject* vcamObject = s.CreateObject("VCam");
    vcamObject->tag = "VCam";
    auto* vcam = vcamObject->AddComponent<VirtualCamera>();
    vcam->follow = cameraTargetObject->transform();
    vcam->followOffset = {0, 0, -10};
    vcam->damping = t.damping;
    vcam->noise.positionAmplitude = t.noisePositionAmplitude;
    vcam->noise.rollAmplitude = t.noiseRollAmplitude;
    vcam->noise.frequency = t.noiseFrequency;
    auto* shake = vcamObject->AddComponent<CameraShakeController>();
    shake->shakeAmount = t.shakeAmount;
    shake->shakeLength = t.shakeLength;

    // Parallax layers, made after the camera so they follow this frame's camera position.
    AddThemedBackground(s, themes, onlyTheme);

    // The plate the sandwich is built on, on a pedestal no wider than the plate: a part that misses the
    // plate falls past it to the culler instead of piling up beside the sandwich.
    GameObject* counter = s.CreateObject("Counter");
    // The box is 2 high, so its centre lies 1 below its top. With the built-in plate height of
    // 0.24 the top is at -0.24, just where a plate at plateY 0 has its underside.
    counter->transform()->SetPosition({0, -t.plateHeight - 1.0f, 0});
    counter->AddComponent<BoxCollider2D>()->SetSize({t.plateWidth, 2.0f});
    auto* counterSprite = counter->AddComponent<SpriteRenderer>();
    counterSprite->size = {t.plateWidth, 2.0f};
    counterSprite->styleName = "Counter";

    GameObject* sandwich = s.CreateObject("Sandwich");
    auto* stack = sandwich->AddComponent<SandwichStack>();
    stack->activeRigidbodyCount = t.activeRigidbodyCount;
    GameObject* plate = s.CreateObject("Plate", sandwich->transform());
    plate->tag = "SandwichPart";
    plate->transform()->SetPosition({0, t.plateY - t.plateHeight / 2, 0});  // its top edge at plateY
    auto* plateBody = plate->AddComponent<Rigidbody2D>();
    // A static body is moved neither by gravity nor by what lands on it, so the plate can carry
    // the sandwich.
    plateBody->SetBodyType(RigidbodyType2D::Static);
    plate->AddComponent<BoxCollider2D>()->SetSize({t.plateWidth, t.plateHeight});
    auto* plateSprite = plate->AddComponent<SpriteRenderer>();
    plateSprite->shape = SpriteShape::RoundedRectangle;
    plateSprite->size = {t.plateWidth, t.plateHeight};
    plateSprite->cornerRadius = t.plateHeight / 2;
    plateSprite->styleName = "Plate";
    auto* platePart = plate->AddComponent<SandwichStackPart>();
    stack->bottomPart = platePart;
    cameraTarget->stack = stack;

    GameObject* spawnPoint = s.CreateObject("SpawnLocation");
    auto* spawnLocation = spawnPoint->AddComponent<SpawnLocation>();
    spawnLocation->heightAboveStack = Constant(t.heightAboveStack);
    spawnLocation->stack = stack;

    // The spawner must sit on the same object as the stack: BuildStackingGameScene looks it up
    // there to add the extras.
    auto* spawner = sandwich->AddComponent<PartSpawner>();
    spawner->respawnDelay = t.respawnDelay;
    spawner->dropForce = t.dropForce;
    spawner->spawnLocation = spawnPoint->transform();
    spawner->partSpeedCurve = CurveAsset(t.partSpeedCurve);
    spawner->speedIncreaseOverTime = CurveAsset(t.speedIncreaseOverTime);
    // A tuning from StackingTuning::Load has at least one curve and one ingredient that may start
    // a game; a tuning filled by other means has to keep that too, or the spawner has nothing to
    // pick from.
    for (const auto& curve : t.motionCurves) spawner->allCurves.push_back(CurveAsset(curve));
    for (const auto& design : t.ingredients) spawner->allSandwichParts.push_back(MakeIngredientTemplate(design));
    spawner->defaultLandedParticles = MakeLandingCrumbsTemplate();

    // The spawn point keeps its height above whatever is on top now.
    auto* topWatcher = sandwich->AddComponent<StackTopWatcher>();
    topWatcher->stack = stack;
    // The spawner holds this point's transform, so moving the point is enough to raise the place
    // where the next part appears.
    topWatcher->OnTopChanged.Wire([spawnLocation] { spawnLocation->UpdatePosition(); }, spawnLocation);

    GameObject* tapObject = s.CreateObject("TapInput");
    auto* tapInput = tapObject->AddComponent<TapInputDetector>();
    tapInput->OnTap.Wire([spawner] { spawner->DropPart(); }, spawner);

    // UI: the countdown at the top and the end screen.
    GameObject* canvasObject = s.CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<RectTransform>();
    s.CreateObject("EventSystem")->AddComponent<EventSystem>();
    TextLabel* timerText = UiBuilders::Label(s, "TimerText", canvasObject->transform(), {0.5f, 1}, {300, 110}, {0, -40}, 88,
                                    "");
    // The balance, with a coin beside it.
    TextLabel* coinsHud =
        UiBuilders::Label(s, "CoinsHud", canvasObject->transform(), {1, 1}, {160, 60}, {-68, -30}, 40, "");
    coinsHud->alignment = TextLabel::Alignment::Right;
    UiBuilders::Icon(s, "CoinsHudCoin", canvasObject->transform(), {1, 1}, {42, 42}, {-20, -39}, "CoinIcon");

    const StackingEndPanel end = AddStackingEndPanel(s, canvasObject->transform());
    GameObject* endPanel = end.panel;

    // Rules: countdown, score, game end, and the coin save shortly after the end.
    GameObject* rules = s.CreateObject("GameRules");
    auto* tracker = rules->AddComponent<Tracker>();
    auto* timer = rules->AddComponent<GameTimer>();
    timer->startingGrace = Constant(t.startingGrace);
    timer->initialTime = Constant(t.initialTime);
    timer->missPenalty = Constant(t.missPenalty);
    timer->stackBonus = Constant(t.stackBonus);
    timer->maxTime = Constant(t.maxTime);
    timer->missedGraceTime = t.missedGraceTime;
    // Has to be set before AddStackingHud, which reads the label back from the timer to attach the
    // low-time warning and leaves the warning out when there is none.
    timer->timerField = timerText;
    timer->timeChangedPrefab = MakeTimeChangedBubbleTemplate();
    auto* score = rules->AddComponent<ScoreSystem>();
    score->stack = stack;
    score->RibbonPrefab = RibbonTemplate(t.plateWidth + 2.0f);
    rules->AddComponent<CollapseProcessor>();

    GameObject* culler = s.CreateObject("Culler");
    culler->transform()->SetPosition({0, t.cullerY, 0});
    auto* cullerArea = culler->AddComponent<BoxCollider2D>();
    cullerArea->SetSize({t.cullerWidth, t.cullerHeight});
    // A trigger reports what enters it without stopping it. With the built-in values it spans -10
    // to -8 in height, well under the counter, and its width of 80 also catches parts that fly far
    // to the side.
    cullerArea->SetIsTrigger(true);
    culler->AddComponent<SandwichCuller>()->OnMissedSandwich.Wire([tracker] { tracker->Missed(true); }, tracker);

    // The end move carries the camera target down to the plate, then shows the end panel.
    auto* endMove = rules->AddComponent<TweenEndGame>();
    // This is the same object that StackCameraTarget moves, so only one of the two may drive it at
    // a time; the expiry and continue listeners below hand it over.
    endMove->movingGameOBJ = cameraTargetObject->transform();
    endMove->stackStartPos = {0, t.endRestY, 0};
    endMove->endMoveCurve = Ease::InOut();
    endMove->returnCurve = Ease::InOut();
    endMove->toggleObject = endPanel;
    timer->OnTimeExpired.Wire([cameraTarget] { cameraTarget->StopFollowing(); }, cameraTarget);
    timer->OnTimeExpired.Wire([endMove] { endMove->EndGameTween(); }, endMove);
    // Has no counterpart on OnContinue, unlike the other expiry listeners, so it runs again when a
    // continued game runs out of time.
    timer->OnTimeExpired.Wire([tracker] { tracker->FinalScoreTally(true); }, tracker);
    timer->OnContinue.Wire([cameraTarget] { cameraTarget->ResumeFollowing(); }, cameraTarget);
    timer->OnContinue.Wire([endMove] { endMove->StopEndMove(); }, endMove);
    timer->OnContinue.Wire([endPanel] { endPanel->SetActive(false); }, endPanel);
    // Once the time is up nothing more is dropped and the heights reached no longer count, until the game
    // is continued.
    timer->OnTimeExpired.Wire([tapInput] { tapInput->SetEnabled(false); }, tapInput);
    // What is switched off at expiry has to be switched on here; without this line a continued
    // game would run its countdown but take no taps.
    timer->OnContinue.Wire([tapInput] { tapInput->SetEnabled(true); }, tapInput);
    timer->OnTimeExpired.Wire([stack] { stack->StopCountingHeight(); }, stack);
    timer->OnContinue.Wire([stack] { stack->ResumeCountingHeight(); }, stack);
    // Filled by position, so the values must follow the field order of StackingHudParts. It comes
    // last because the HUD hooks into the timer, the score and the tap detector made above.
    AddStackingHud(s, {canvasObject->transform(), camera, vcam, stack, timer, score, tapInput, endPanel});
    // Also filled by position: the HUD label and the end panel label have the same type, so
    // swapping them would still compile.
    return {rules,
            coinsHud,
            end.balance,
            canvasObject->transform(),
            stack,
            vcam,
            end.panel,
            timer};
}
}  // namespace

// The core comes first because later steps attach to the pointers in GameParts. Modifiers, video
// offers and audio are added in any case; extras, quests, and the wallet with its powerups depend
// on the content.
void BuildStackingGameScene(Scene& s, const GameContent& content, const std::string& onlyTheme) {
    // The tuning is required and used unchecked; without themes the plain catalogue takes their
    // place.
    const GameParts parts = BuildStackingGame(s, *content.tuning, content.themes ? *content.themes : ThemeCatalogue::Plain(), onlyTheme);
    AddModifiers(s, *parts.vcam, parts.canvas);
    if (content.extras) AddStackingExtras(s, *parts.stack->gameObject()->GetComponent<PartSpawner>(), *content.extras, parts.canvas);
    if (content.wallet) {
        AddWallet(s, *content.wallet, parts);
        AddPowerups(s, {parts.canvas, parts.stack, content.wallet.get(), content.powerups.get(), parts.timer});
    }
    // Runs with or without a wallet, so the wallet pointer it gets may be null.
    AddEndPanelVideoOffers(s, parts.endPanelObject, *parts.timer, content.wallet.get());
    if (content.quests) {
        AddQuestServices(s, *content.quests);
        // endPanel is the balance label, so its parent is the object that holds it; the quest
        // lines are given that object, not the label.
        AddQuestProgressLines(s, parts.endPanel->transform()->parent(), *content.quests);
    }
    SceneAudio::AddSceneAudio(s, content);
}

// The lambda keeps its own copy of the content, so the scene can be built again after the caller's
// object is gone.
void RegisterStackingGameScene(const GameContent& content) {
    SceneManager::Register("StackingGame", [content](Scene& s) { BuildStackingGameScene(s, content); });
}
