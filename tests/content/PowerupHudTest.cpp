/*
 * Checks the powerup buttons and the score multiplier in the real stacking scene, built straight
 * from the data files. PoweredGame sets token counts and modifiers before it builds the scene,
 * then runs a few frames so the HUD has settled. The test and the HUD share one wallet object, so
 * a test can spend tokens directly and watch the buttons, or press a button and read the wallet.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/ContentPaths.h"
#include "content/GameContent.h"
#include "content/StackingGameScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "game/stacking/PartSpawner.h"
#include "engine/storage/TempDataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/presentation/PowerupButton.h"
#include "game/rules/GameTimeScale.h"
#include "game/rules/ModifiersManager.h"
#include "game/rules/PowerupSlowTime.h"

using engine::GameObject;

namespace {
// The real stacking scene with the game's data, tokens as given, modifiers switched on first.
struct PoweredGame {
    PoweredGame(int slowTime, int sticky, std::initializer_list<GameplayModifiers> modifiers = {}) {
        // The time scale is static, so slow time left by an earlier game would leak into this one;
        // the destructor resets it for the same reason.
        GameTimeScale::Reset();
        if (auto loaded = WalletData::Load(ContentDataDir() / "wallet.json"))
            wallet = std::make_shared<WalletData>(std::move(*loaded));
        wallet->Currency("SlowTimeToken")->count = slowTime;
        wallet->Currency("StickyToken")->count = sticky;
        content.tuning = std::make_shared<const StackingTuning>(StackingTuning::Load(ContentDataDir() / "stacking.json"));
        content.powerups = std::make_shared<const PowerupTuning>(PowerupTuning::Load(ContentDataDir() / "powerups.json"));
        content.wallet = wallet;
        content.withSound = false;
        // The registry has to be filled before the build, because modifiers decide what gets
        // built: with powerups disabled the buttons are never created. It lives in the kept scene,
        // apart from the scene being built.
        auto* registry = engine.keptScene().CreateObject("GameplayModifiers")->AddComponent<ModifiersManager>();
        for (GameplayModifiers m : modifiers) registry->SetModifier(m, true);
        engine::Scene& s = engine.activeScene();
        s.BeginBuild();
        BuildStackingGameScene(s, content);
        s.EndBuild();
        engine.RunFrames(3);
    }
    ~PoweredGame() { GameTimeScale::Reset(); }

    GameObject* Find(const std::string& name) const { return GameObject::Find(name); }
    // The count is a label on an object of its own, named after the button: "SlowTimeButton" has
    // "SlowTimeButtonCount".
    std::string Count(const std::string& button) const {
        return Find(button + "Count")->GetComponent<engine::TextLabel>()->text;
    }
    bool Pressable(const std::string& button) const {
        return Find(button)->GetComponent<engine::Button>()->interactable;
    }

    engine::test::TempDataFolder data;
    std::shared_ptr<WalletData> wallet;
    GameContent content;
    // Declared last and so destroyed first, while the wallet and content its objects use still
    // exist.
    engine::Engine engine;
};
}  // namespace

TEST(PowerupHud, EachButtonShowsItsTokensAndIsGreyedWithNone) {
    PoweredGame game(3, 0);
    EXPECT_EQ(game.Count("SlowTimeButton"), "3");
    EXPECT_TRUE(game.Pressable("SlowTimeButton"));
    EXPECT_EQ(game.Count("StickyButton"), "0");
    EXPECT_FALSE(game.Pressable("StickyButton"));

    // Fires the button's handlers directly, without a touch. The count and its label are read with
    // no frame in between, so the label has to follow the wallet at once.
    game.Find("SlowTimeButton")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(game.wallet->Currency("SlowTimeToken")->count, 2);
    EXPECT_EQ(game.Count("SlowTimeButton"), "2");
    game.engine.RunFrames(2);
    EXPECT_LT(engine::Time::timeScale(), 1) << "slow time is running";
    GameObject* bar = game.Find("SlowTimeButtonTimeLeft");
    ASSERT_NE(bar, nullptr) << "the running powerup shows its time left";
    // Taken after two frames of running time and used as the reference, so the test does not
    // depend on the bar's exact starting value.
    const float full = bar->GetComponent<engine::Image>()->fillAmount();
    game.engine.RunFrames(60);
    EXPECT_LT(bar->GetComponent<engine::Image>()->fillAmount(), full);

    // The last token spent greys the button; a press then does nothing.
    game.wallet->Currency("SlowTimeToken")->Consume(2);
    // The game began with 3 tokens and one press used 1, so consuming 2 leaves none. Again no
    // frame runs before the checks.
    EXPECT_FALSE(game.Pressable("SlowTimeButton"));
    EXPECT_EQ(game.Count("SlowTimeButton"), "0");
}

TEST(PowerupHud, WithPowerupsSwitchedOffTheButtonsAreGone) {
    // Three tokens of each kind, so a lack of tokens cannot be why the buttons are missing.
    PoweredGame game(3, 3, {GameplayModifiers::DisablePowerups});
    EXPECT_EQ(game.Find("PowerupButtons"), nullptr);
    EXPECT_EQ(game.Find("SlowTimeButton"), nullptr);
}

TEST(PowerupHud, TheMultiplierShowsOnlyWhenModifiersRaiseIt) {
    {
        // The inner scope ends this game before the next is made, so lookups by name never meet
        // two engines at once.
        PoweredGame plain(1, 1);
        EXPECT_EQ(plain.Find("MultiplierText"), nullptr);
    }
    PoweredGame hard(1, 1, {GameplayModifiers::Hardcore, GameplayModifiers::Flipcamera});
    ASSERT_NE(hard.Find("MultiplierText"), nullptr);
    // The figure is for both modifiers together; changing what either adds changes this text.
    EXPECT_EQ(hard.Find("MultiplierText")->GetComponent<engine::TextLabel>()->text, "Score 1.6X");
    EXPECT_EQ(hard.Find("VCam")->transform()->rotation(), 180) << "the flipped camera films upside down";
}

TEST(PowerupHud, ATapOnAPowerupButtonUsesItAndDropsNoPart) {
    PoweredGame game(2, 2);
    engine::ScriptedInput input;
    game.engine.SetInputSource(&input);
    PartSpawner* spawner = game.Find("Sandwich")->GetComponent<PartSpawner>();
    ASSERT_NE(spawner->ActivePart(), nullptr);
    // The id is kept instead of the pointer, since a dropped part may be gone by the time of the
    // comparison.
    const engine::ObjectId swinging = spawner->ActivePart()->id();

    const auto at = game.Find("SlowTimeButton")->GetComponent<engine::RectTransform>()->rect().center();
    input.AddTap(engine::Time::frameCount() + 1, at);
    game.engine.RunFrames(4);
    EXPECT_EQ(game.wallet->Currency("SlowTimeToken")->count, 1);
    ASSERT_NE(spawner->ActivePart(), nullptr);
    // A tap that got through to the game would have dropped this part and left either none or a
    // new one with another id.
    EXPECT_EQ(spawner->ActivePart()->id(), swinging) << "the part still swings";

    // A tap elsewhere drops it, as always.
    input.AddTap(engine::Time::frameCount() + 1, {270, 600});
    game.engine.RunFrames(4);
    // Both outcomes count as a drop, because the next part may or may not have appeared within
    // four frames. The null test comes first so that the id is read only from an existing part.
    EXPECT_TRUE(spawner->ActivePart() == nullptr || spawner->ActivePart()->id() != swinging);
    // The input was declared after the game and is destroyed before it, so the engine must let go
    // of it here.
    game.engine.SetInputSource(nullptr);
}
