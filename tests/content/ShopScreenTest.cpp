/*
 * Runs the title scene in process and works its shop and modifiers screens as a player would, by
 * finding objects by name and tapping their centres. TitleWithShop prepares the clock, wallet and
 * shop before it loads the scene, and undoes the static settings afterwards. The wallet is shared
 * with the scene's content, so a purchase can be checked both in the wallet and in the labels on
 * screen. Object names are the link between data and screen: renaming an entry in the shop data
 * changes the names that these tests look up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/ContentPaths.h"
#include "content/GameContent.h"
#include "content/ShopCatalogue.h"
#include "content/TitleScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/TempDataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/economy/ShopItem.h"
#include "game/rules/ModifiersManager.h"
#include "game/menus/StubScenes.h"
#include "game/services/ReceiveDateTime.h"

using engine::GameObject;

namespace {

// The title scene with the game's own shop and wallet data, in a data folder of its own.
struct TitleWithShop {
    // Mid-October: the seasonal Halloween theme is on sale.
    explicit TitleWithShop(int coins, engine::DateTime launch = engine::DateTime(2026, 10, 15, 12, 0, 0,
                                                                               engine::DateTimeKind::Local)) {
        // The initialise time and the device clock are static and outlive any one title. They are
        // set before the scene loads so that a time left by an earlier test cannot decide what is
        // on sale.
        Velmora::LiveOps::ReceiveDateTime::ForgetInitialiseTime();
        Velmora::LiveOps::ReceiveDateTime::SetDeviceClock(launch);
        menus_test::RegisterStubScenes();
        if (auto loaded = WalletData::Load(ContentDataDir() / "wallet.json"))
            wallet = std::make_shared<WalletData>(std::move(*loaded));
        wallet->Currency("Coins")->count = coins;
        // The same object, not a copy: Count() and the tests see what the shop spends and grants.
        content.wallet = wallet;
        content.shop = std::make_shared<const ShopCatalogue>(ShopCatalogue::Load(ContentDataDir() / "shop.json"));
        // Has to come before LoadSceneNow, which asks for the scene by name.
        RegisterTitleScene(content);
        engine.SetInputSource(&input);
        EXPECT_TRUE(engine.LoadSceneNow("TitleScene"));
        engine.RunFrames(5);
    }
    ~TitleWithShop() {
        // Members are destroyed in reverse order, input before engine, so the engine must let go
        // of the input first.
        engine.SetInputSource(nullptr);
        Velmora::LiveOps::ReceiveDateTime::SetDeviceClock(std::nullopt);
        Velmora::LiveOps::ReceiveDateTime::ForgetInitialiseTime();
    }

    GameObject* Find(const std::string& name) const { return GameObject::Find(name); }
    void Tap(const std::string& name) {
        GameObject* o = Find(name);
        // ASSERT leaves only Tap, not the test that called it; the failure is recorded and the
        // test carries on.
        ASSERT_NE(o, nullptr) << name;
        // The tap is booked for the coming frame because the current one has already run. The
        // three frames below cover it and leave two for the screen to respond.
        input.AddTap(engine::Time::frameCount() + 1, o->GetComponent<engine::RectTransform>()->rect().center());
        engine.RunFrames(3);
    }
    int Count(const char* asset) const { return wallet->Currency(asset)->count; }

    // Declared first, so the folder exists before the engine is built and is removed only after
    // the engine is gone.
    engine::test::TempDataFolder data;
    std::shared_ptr<WalletData> wallet;
    GameContent content;
    engine::Engine engine;
    engine::ScriptedInput input;
};

}  // namespace

TEST(ShopScreen, TheTitleOpensTheShopWithEveryEntryOnItsPage) {
    TitleWithShop title(100);
    EXPECT_EQ(title.Find("ShopScreen"), nullptr);  // hidden until opened
    title.Tap("ShopButton");
    ASSERT_NE(title.Find("ShopScreen"), nullptr);
    EXPECT_EQ(title.Find("ShopBalance")->GetComponent<engine::TextLabel>()->text, "100");
    // Expects a card for every entry, which holds only because the default launch date is in
    // October; in June the Halloween theme would have none.
    for (const ShopEntryDesign& entry : title.content.shop->entries) {
        SCOPED_TRACE(entry.name);
        GameObject* card = title.Find(entry.name);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->transform()->parent()->gameObject()->name, "ShopPage" + entry.page);
        EXPECT_EQ(title.Find(entry.name + "Price")->GetComponent<engine::TextLabel>()->text,
                  std::to_string(entry.price) + " gold");
        EXPECT_EQ(title.Find(entry.name + "Title")->GetComponent<engine::TextLabel>()->text, "<b>" + entry.title + "</b>");
    }
}

TEST(ShopScreen, BuyingAsksFirstAndTheBalanceFollows) {
    // 25 is chosen to cross the limits: it pays 20 once, and the 5 left over is too little for a
    // second pack at 20 or a single sticky at 10.
    TitleWithShop title(25);
    // Taken from the wallet file, which may start with tokens, so the test checks the gain and not
    // a fixed total.
    const int before = title.Count("SlowTimeToken");
    title.Tap("ShopButton");
    // What the balance cannot pay is greyed; what it can is not.
    EXPECT_FALSE(title.Find("SlowTime10Buy")->GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(title.Find("SlowTime3Buy")->GetComponent<engine::Button>()->interactable);

    title.Tap("SlowTime3Buy");
    ASSERT_NE(title.Find("ShopConfirmation"), nullptr);
    EXPECT_EQ(title.Find("ShopConfirmationQuestion")->GetComponent<engine::TextLabel>()->text,
              "Buy 3 slow time for 20 gold?");
    title.Tap("ShopConfirmationYes");
    EXPECT_EQ(title.Find("ShopConfirmation"), nullptr);
    EXPECT_EQ(title.Count("Coins"), 5);
    EXPECT_EQ(title.Count("SlowTimeToken"), before + 3);
    EXPECT_EQ(title.Find("ShopBalance")->GetComponent<engine::TextLabel>()->text, "5");
    // The same button could be pressed before the purchase, so this shows that the cards are
    // refreshed when the balance changes.
    EXPECT_FALSE(title.Find("SlowTime3Buy")->GetComponent<engine::Button>()->interactable);

    title.Tap("Sticky1Buy");  // 10 gold: greyed, so no question
    EXPECT_EQ(title.Find("ShopConfirmation"), nullptr);
    EXPECT_EQ(title.Count("Coins"), 5);
}

TEST(ShopScreen, TabsGlideToTheirPages) {
    TitleWithShop title(0);
    title.Tap("ShopButton");
    const auto* packs = title.Find("ShopPagePacks")->GetComponent<engine::RectTransform>();
    EXPECT_GT(packs->rect().x, 0);
    title.Tap("ShopTabPacks");
    // Two seconds' worth of frames at 60 a second for the glide to end. Only the resting place is
    // checked, within one pixel.
    title.engine.RunFrames(120);
    EXPECT_NEAR(packs->rect().center().x, engine::Screen::width() / 2.f, 1);
    title.Tap("ShopTabPowerups");
    title.engine.RunFrames(120);
    EXPECT_NEAR(title.Find("ShopPagePowerups")->GetComponent<engine::RectTransform>()->rect().center().x,
                engine::Screen::width() / 2.f, 1);
}

TEST(ModifiersScreen, TheSwitchesSetTheRegistryAndShowTheTotal) {
    TitleWithShop title(0);
    title.Tap("ModifiersButton");
    ASSERT_NE(title.Find("ModifiersScreen"), nullptr);
    // Each switch is found by its modifier's name plus "Switch", so a new modifier in the list
    // needs a switch named that way, and the totals below need updating.
    for (GameplayModifiers m : kAllGameplayModifiers) title.Tap(std::string(GameplayModifierName(m)) + "Switch");
    EXPECT_EQ(ModifiersManager::CurrentMultiplier(), 2.9f);
    EXPECT_EQ(title.Find("TotalMultiplier")->GetComponent<engine::TextLabel>()->text, "Total score multiplier: 2.9X");
    // A second tap switches it off again and takes 0.5 from the total: 2.9 becomes 2.4.
    title.Tap("HardcoreSwitch");
    EXPECT_EQ(ModifiersManager::CurrentMultiplier(), 2.4f);
    EXPECT_FALSE(ModifiersManager::IsActive(GameplayModifiers::Hardcore));
    title.Tap("ModifiersBack");
    EXPECT_EQ(title.Find("ModifiersScreen"), nullptr);
}

TEST(ShopScreen, TheHalloweenThemeIsOnSaleOnlyInItsSeasonUnlessOwned) {
    struct Case {
        int month;
        bool owned;
        bool shown;
    };
    // October and November are in season and June is not; the last row shows that owning the theme
    // overrides the season.
    for (const Case c : {Case{10, false, true}, Case{11, false, true}, Case{6, false, false}, Case{6, true, true}}) {
        SCOPED_TRACE(std::to_string(c.month) + (c.owned ? " owned" : ""));
        TitleWithShop title(0, engine::DateTime(2026, c.month, 5, 12, 0, 0, engine::DateTimeKind::Local));
        // Set after the scene has loaded but before the shop is opened, so the June row passes
        // only if ownership is read on opening.
        title.wallet->OwnedItem("HalloweenTheme")->purchased = c.owned;
        title.Tap("ShopButton");
        EXPECT_EQ(title.Find("HalloweenThemeEntry") != nullptr, c.shown);
        EXPECT_NE(title.Find("BeachThemeEntry"), nullptr) << "a theme with no season is always on sale";
    }
}
