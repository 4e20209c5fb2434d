/*
 * Puts shop entries through whole purchases with assets held in memory and checks what was paid,
 * delivered, shown and reported. A test first makes an Engine, then a ShopScene on its active
 * scene, and adds entries that share one coins asset and one popup. It buys either directly with
 * TryPurchase or by way of DisplayPopup and the popup's Accept. Results are read back from the
 * coins, tokens and flags, from the purchases counter, and from Reports and Changes, which listen
 * for analytics and change events. Theme and pack tests also use a temporary data folder, because
 * the active theme and the pack switch are kept in PlayerPrefs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/TempDataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/economy/ConfirmationScreen.h"
#include "game/economy/CurrencyShopItem.h"
#include "game/economy/CurrencyShopItem_RandomBundle.h"
#include "game/economy/PackShopItem.h"
#include "game/economy/ThemeShopItem.h"
#include "game/economy/ThemeShopTimeActivator.h"
#include "game/services/ReceiveDateTime.h"
#include "game/presentation/GameTheme.h"
#include "game/rules/AnalyticsHook.h"
#include "game/rules/ScopedListener.h"
#include "game/stacking/IngredientPack.h"

using engine::GameObject;

namespace {

// Serves for the coins as well as for tokens, since both are counted assets of the same type. The
// pointer is shared so that a test can read the count after the entry has changed it.
std::shared_ptr<CurrencyPurchaseObject> Balance(std::string name, int count) {
    auto asset = std::make_shared<CurrencyPurchaseObject>();
    asset->name = std::move(name);
    asset->count = count;
    return asset;
}

std::shared_ptr<BoolPurchaseObject> Flag(std::string name, bool owned) {
    auto asset = std::make_shared<BoolPurchaseObject>();
    asset->name = std::move(name);
    asset->purchased = owned;
    return asset;
}

// Counts the change events of one asset.
struct Changes {
    // The lambda keeps a pointer to this object, so a Changes must stay where it was built while
    // it listens.
    explicit Changes(PurchaseObject& asset) : listening(asset.OnChange, [this](PurchaseObject*) { ++count; }) {}
    // Declared before the listener on purpose: members are built in order and destroyed in
    // reverse, so the counter exists for as long as the listener does.
    int count = 0;
    ScopedListener<PurchaseObject*> listening;
};

// Every analytics report the shop sends, as (kind, first, second).
struct Reports {
    // Both lists precede the listeners that fill them, for the same lifetime reason as in Changes.
    // Only reports sent after construction are recorded, so a test decides by where it declares
    // Reports which steps it observes.
    std::vector<std::pair<std::string, std::string>> selected;
    std::vector<std::pair<std::string, int>> spent;
    ScopedListener<std::string, std::string> a{AnalyticsHook::ItemSelectedAnalytics,
                                               [this](std::string t, std::string c) { selected.emplace_back(t, c); }};
    ScopedListener<std::string, int> b{AnalyticsHook::PurchaseMadeAnalytics,
                                       [this](std::string i, int p) { spent.emplace_back(i, p); }};
};

// A shop screen: the coins, the shared popup and entries under one parent.
struct ShopScene {
    // Builds the popup inactive, so PopupOpen is false until an entry asks its question. The
    // parameter hides the member of the same name, hence the explicit this for the coins.
    explicit ShopScene(engine::Engine& e, int coins = 100) : engine(e), scene(e.activeScene()) {
        this->coins = Balance("Coins", coins);
        scene.BeginBuild();
        GameObject* popupObject = scene.CreateObject("Popup");
        popup = popupObject->AddComponent<ConfirmationScreen>();
        popup->displayText = scene.CreateObject("Question", popupObject->transform())->AddComponent<engine::TextLabel>();
        popupObject->SetActive(false);
        // Entries become children of this object, which lets a test disable and enable all of them
        // together.
        page = scene.CreateObject("Page");
        scene.EndBuild();
    }

    // Creates one entry of the given type and wires what the types have in common. Price becomes a
    // constant cost, the coins and popup are the shared ones, and token may stay empty for entries
    // that need none or are meant to be incomplete. A test can call this inside a build it has
    // opened itself.
    template <class Item>
    Item* Add(const std::string& name, int price, std::vector<std::shared_ptr<PurchaseObject>> token = {}) {
        scene.BeginBuild();
        GameObject* o = scene.CreateObject(name, page->transform());
        auto* item = o->AddComponent<Item>();
        item->currency = coins;
        item->currencyCost.constantVariable = price;
        item->token = std::move(token);
        item->confimationPopup = popup;
        item->popupMessage = "Buy " + name + "?";
        item->priceText = scene.CreateObject(name + "Price", o->transform())->AddComponent<engine::TextLabel>();
        // One counter serves the whole shop, so with several entries it holds the sum of their
        // completed purchases.
        item->onPurchase.Wire([this] { ++purchases; });
        // The requires test depends on the template type, so a missing member makes it false
        // instead of failing to compile. That is how one builder serves entries with an activate
        // button, with a toggle or with neither.
        if constexpr (requires { item->purchaseButton; }) {
            item->purchaseButton = scene.CreateObject(name + "Buy", o->transform())->AddComponent<engine::Button>();
        }
        if constexpr (requires { item->activateButton; }) {
            item->activateButton =
                scene.CreateObject(name + "Activate", o->transform())->AddComponent<engine::Button>();
        }
        if constexpr (requires { item->activateToggle; }) {
            item->activateToggle =
                scene.CreateObject(name + "Switch", o->transform())->AddComponent<engine::Toggle>();
        }
        scene.EndBuild();
        return item;
    }

    bool PopupOpen() const { return popup->gameObject()->activeSelf(); }

    // A reference, so the engine must outlive the shop; tests and fixtures therefore declare the
    // engine first.
    engine::Engine& engine;
    engine::Scene& scene;
    std::shared_ptr<CurrencyPurchaseObject> coins;
    ConfirmationScreen* popup = nullptr;
    GameObject* page = nullptr;
    int purchases = 0;
};

// Reads the object's own active flag and ignores its parents. The pointer must not be null.
bool Shown(const engine::Behaviour* b) {
    return b->gameObject()->activeSelf();
}

}  // namespace

// Covers both sides of the limit. With 100 coins and a price of 30, 70 remain and the tokens go
// from 2 to 5; 30 for 30 is still allowed and leaves 0; 29 for 30 changes nothing.
TEST(ShopItem, APurchaseSpendsThePriceOnlyWhenTheBalanceCoversIt) {
    struct Case {
        int balance, price;
        bool bought;
    };
    for (const Case c : {Case{100, 30, true}, Case{30, 30, true}, Case{29, 30, false}, Case{0, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.balance) + " for " + std::to_string(c.price));
        engine::Engine engine;
        ShopScene shop(engine, c.balance);
        auto tokens = Balance("SlowTimeToken", 2);
        auto* item = shop.Add<CurrencyShopItem>("SlowTime3", c.price, {tokens});
        // Sets how many units one purchase delivers. Entries that leave it alone deliver one, as
        // the popup tests show.
        item->purchaseAmount = 3;
        // Asked before buying, because the purchase changes the answer: after paying 30 out of 30
        // the entry is no longer affordable.
        EXPECT_EQ(item->CanAfford(), c.bought);
        item->TryPurchase();
        EXPECT_EQ(shop.coins->count, c.bought ? c.balance - c.price : c.balance);
        EXPECT_GE(shop.coins->count, 0);
        EXPECT_EQ(tokens->count, c.bought ? 5 : 2);
        EXPECT_EQ(shop.purchases, c.bought ? 1 : 0);
    }
}

// Checks the label for a constant price and for one read from a shared variable, which must update
// the label while the entry is enabled and leave it alone while disabled.
TEST(ShopItem, ThePriceLabelShowsThePriceAndFollowsASharedPrice) {
    engine::Engine engine;
    ShopScene shop(engine);
    auto* fixed = shop.Add<CurrencyShopItem>("Fixed", 12, {Balance("T", 0)});
    engine.Frame();
    EXPECT_EQ(fixed->priceText->text, "12 gold");

    auto shared = std::make_shared<IntegerVariable>();
    shared->SetValue(40);
    // This outer build stays open around the one inside Add, so the entry can be switched to the
    // shared price before the scene is finished.
    engine.activeScene().BeginBuild();
    auto* following = shop.Add<CurrencyShopItem>("Shared", 0, {Balance("T", 0)});
    following->currencyCost.useConstant = false;
    following->currencyCost.variable = shared;
    // Turned off and on after the variable is set, so that enabling happens with the shared price
    // in place and not with the constant 0 passed to Add.
    following->SetEnabled(false);
    following->SetEnabled(true);
    engine.activeScene().EndBuild();
    engine.Frame();
    EXPECT_EQ(following->priceText->text, "40 gold");
    // No frame runs between this change and the check, so the label has to be rewritten by the
    // variable's change itself.
    shared->SetValue(35);
    EXPECT_EQ(following->priceText->text, "35 gold");
    following->SetEnabled(false);
    // The variable now holds 20, but the disabled entry must keep its last text, 35.
    shared->SetValue(20);
    EXPECT_EQ(following->priceText->text, "35 gold");
}

// Follows the normal route from question to payment. The entry for 25 cannot be afforded with 10
// coins, so it must not open the popup, and the final report lists show that it sends nothing
// either.
TEST(ShopItem, ThePopupOpensOnlyWhenAffordableAndAcceptingBuys) {
    engine::Engine engine;
    ShopScene shop(engine, 10);
    Reports reports;
    auto tokens = Balance("StickyToken", 0);
    auto* item = shop.Add<CurrencyShopItem>("Sticky1", 10, {tokens});
    auto* dear = shop.Add<CurrencyShopItem>("Sticky3", 25, {tokens});

    dear->DisplayPopup();
    EXPECT_FALSE(shop.PopupOpen());

    item->DisplayPopup();
    ASSERT_TRUE(shop.PopupOpen());
    EXPECT_EQ(shop.popup->displayText->text, "Buy Sticky1?");
    // Accepting closes the popup and runs the purchase: 10 coins become 0 and one token arrives.
    shop.popup->Accept();
    EXPECT_FALSE(shop.PopupOpen());
    EXPECT_EQ(tokens->count, 1);
    EXPECT_EQ(shop.coins->count, 0);
    using Selected = std::vector<std::pair<std::string, std::string>>;
    // Order matters in this comparison: the purchase is reported before the popup's own answer, so
    // the accept callback has to run before the popup sends its report.
    EXPECT_EQ(reports.selected, (Selected{{"Powerup_Purchase", "StickyToken"}, {"shope_confirmation", "Accepted"}}));
    EXPECT_EQ(reports.spent, (std::vector<std::pair<std::string, int>>{{"StickyToken", 10}}));
}

// Affordability must be checked again when the player accepts, because the balance can change
// while the question is open.
TEST(ShopItem, AnAcceptAfterTheBalanceDroppedBuysNothingButClosesAndReports) {
    engine::Engine engine;
    ShopScene shop(engine, 20);
    Reports reports;
    auto tokens = Balance("SlowTimeToken", 0);
    auto* item = shop.Add<CurrencyShopItem>("SlowTime1", 15, {tokens});
    item->DisplayPopup();
    ASSERT_TRUE(shop.PopupOpen());
    shop.coins->Consume(10);  // another purchase meanwhile

    // The popup opened with 20 coins, but only 10 are left for a price of 15. The purchase is
    // refused, while the popup still closes and reports the answer.
    shop.popup->Accept();
    EXPECT_FALSE(shop.PopupOpen());
    EXPECT_EQ(shop.coins->count, 10);
    EXPECT_EQ(tokens->count, 0);
    EXPECT_EQ(shop.purchases, 0);
    EXPECT_EQ(reports.selected, (std::vector<std::pair<std::string, std::string>>{{"shope_confirmation", "Accepted"}}));
}

// An answer uses up the pending question. The second Accept and the late Decline find nothing to
// run, so 8 coins are paid once and 92 remain.
TEST(ShopItem, AnsweringTwiceBuysOnce) {
    engine::Engine engine;
    ShopScene shop(engine, 100);
    auto tokens = Balance("SlowTimeToken", 0);
    auto* item = shop.Add<CurrencyShopItem>("SlowTime1", 8, {tokens});
    item->DisplayPopup();
    shop.popup->Accept();
    shop.popup->Accept();
    shop.popup->Decline();
    EXPECT_EQ(tokens->count, 1);
    EXPECT_EQ(shop.coins->count, 92);
    EXPECT_EQ(shop.purchases, 1);
}

// Separates the two kinds of callback. The wired events belong to the popup and stay across
// questions, while the functions given to SetupConfirmation belong to one question and are dropped
// when another replaces it.
TEST(ConfirmationScreen, DeclineRunsTheDeclineCallbackAndANewQuestionReplacesTheOld) {
    engine::Engine engine;
    ShopScene shop(engine);
    Reports reports;
    std::vector<std::string> calls;
    int accepts = 0, declines = 0;
    shop.popup->onAccept.Wire([&] { ++accepts; });
    shop.popup->onDecline.Wire([&] { ++declines; });
    shop.popup->SetupConfirmation("first?", [&] { calls.push_back("accept first"); }, [&] { calls.push_back("decline first"); });
    // Passing null for a callback is allowed: declining this question runs no function but still
    // raises onDecline.
    shop.popup->SetupConfirmation("second?", [&] { calls.push_back("accept second"); }, nullptr);
    EXPECT_EQ(shop.popup->displayText->text, "second?");
    shop.popup->Decline();
    // Stays empty because the first question's decline function went away with that question, and
    // the second has none.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(declines, 1);
    EXPECT_FALSE(shop.PopupOpen());
    shop.popup->SetupConfirmation("third?", nullptr, [&] { calls.push_back("decline third"); });
    shop.popup->Decline();
    EXPECT_EQ(calls, std::vector<std::string>{"decline third"});
    EXPECT_EQ(accepts, 0);
    // Two answers give two reports. The replaced first question was not answered and so adds none.
    EXPECT_EQ(reports.selected, (std::vector<std::pair<std::string, std::string>>{
                                    {"shop_confirmation", "Declined"}, {"shop_confirmation", "Declined"}}));
}

// Each token in the list receives the full amount: 1 becomes 4 and 4 becomes 7. The amount arrives
// in one step, which is why three units raise a single change event per token.
TEST(CurrencyShopItem, EachTokenGetsTheAmountAndTwoReports) {
    engine::Engine engine;
    ShopScene shop(engine, 50);
    Reports reports;
    auto slow = Balance("SlowTimeToken", 1), sticky = Balance("StickyToken", 4);
    Changes slowChanges(*slow), stickyChanges(*sticky);
    auto* item = shop.Add<CurrencyShopItem>("Duo", 20, {slow, sticky});
    item->purchaseAmount = 3;
    item->TryPurchase();
    EXPECT_EQ(slow->count, 4);
    EXPECT_EQ(sticky->count, 7);
    EXPECT_EQ(slowChanges.count, 1);
    EXPECT_EQ(stickyChanges.count, 1);
    EXPECT_EQ(reports.selected, (std::vector<std::pair<std::string, std::string>>{
                                    {"Powerup_Purchase", "SlowTimeToken"}, {"Powerup_Purchase", "StickyToken"}}));
    // Both reports carry the whole price of 20; it is not divided between the tokens.
    EXPECT_EQ(reports.spent, (std::vector<std::pair<std::string, int>>{{"SlowTimeToken", 20}, {"StickyToken", 20}}));
}

// The split between the tokens is random, but the total is not, so the sum is checked for several
// amounts and seeds. The purchase costs 40 once, whatever the amount, leaving 60 of 100 coins.
TEST(CurrencyShopItem_RandomBundle, HandsOutExactlyTheAmountAndReportsTheBundleOnce) {
    for (int amount : {1, 3, 10}) {
        for (uint64_t seed : {1u, 2u, 3u}) {
            engine::Engine engine;
            // A fixed seed makes each combination repeatable, so a failure can be reproduced.
            engine::Random::InitState(seed);
            ShopScene shop(engine, 100);
            Reports reports;
            auto a = Balance("SlowTimeToken", 0), b = Balance("StickyToken", 0);
            auto* bundle = shop.Add<CurrencyShopItem_RandomBundle>("Mystery", 40, {a, b});
            bundle->purchaseAmount = amount;
            bundle->TryPurchase();
            EXPECT_EQ(a->count + b->count, amount);
            // A bundle reports itself by its amount, for example RandomBundle_3, and sends one
            // report where a plain currency entry sends one per token.
            const std::string name = "RandomBundle_" + std::to_string(amount);
            EXPECT_EQ(reports.selected, (std::vector<std::pair<std::string, std::string>>{{"Powerup_Purchase", name}}));
            EXPECT_EQ(reports.spent, (std::vector<std::pair<std::string, int>>{{name, 40}}));
            EXPECT_EQ(shop.coins->count, 60);
        }
    }
}

// One purchase of 300 units gives enough draws to show that the token is picked unit by unit and
// that none is left out.
TEST(CurrencyShopItem_RandomBundle, PicksEveryTokenOverManyPurchases) {
    engine::Engine engine;
    engine::Random::InitState(7);
    ShopScene shop(engine, 1000);
    auto a = Balance("A", 0), b = Balance("B", 0), c = Balance("C", 0);
    auto* bundle = shop.Add<CurrencyShopItem_RandomBundle>("Mystery", 1, {a, b, c});
    bundle->purchaseAmount = 300;
    bundle->TryPurchase();
    for (const auto& t : {a, b, c}) {
        // An even draw among three tokens gives about 100 each, with a standard deviation near 8.
        // Bounds of 60 and 140 are almost five deviations away, so they catch a skewed pick
        // without depending on the exact sequence.
        EXPECT_GT(t->count, 60) << t->name;
        EXPECT_LT(t->count, 140) << t->name;
    }
}

// Delivery has to be checked before payment. Each entry here is affordable but has an empty list,
// a token of the wrong type or no pack.
TEST(ShopItem, AnEntryThatCannotDeliverSpendsNothing) {
    engine::LogCapture log;
    engine::Engine engine;
    ShopScene shop(engine, 100);
    auto flag = Flag("BeachTheme", false);
    auto tokens = Balance("SlowTimeToken", 0);
    // FlagBundle mixes a valid token with a flag. Its token count must stay 0 too, so one
    // unsuitable member rules out the whole bundle.
    std::vector<ShopItem*> broken = {
        shop.Add<CurrencyShopItem_RandomBundle>("EmptyBundle", 10, {}),
        shop.Add<CurrencyShopItem_RandomBundle>("FlagBundle", 10, {tokens, flag}),
        shop.Add<CurrencyShopItem>("FlagTokens", 10, {flag}),
        shop.Add<ThemeShopItem>("NoThemeToken", 10, {}),
        shop.Add<ThemeShopItem>("TokenNotAFlag", 10, {tokens}),
        shop.Add<PackShopItem>("NoPack", 10, {}),
    };
    for (ShopItem* item : broken) {
        item->TryPurchase();
        // The error must name the entry's object. The names are distinct and none contains
        // another, so a message from an earlier entry cannot satisfy this check.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, item->gameObject()->name)) << item->gameObject()->name;
    }
    EXPECT_EQ(shop.coins->count, 100);
    EXPECT_EQ(tokens->count, 0);
    EXPECT_FALSE(flag->purchased);
    EXPECT_EQ(shop.purchases, 0);
}

// Subtracting a price of -50 would raise 5 coins to 55. The entry must refuse instead and deliver
// no token.
TEST(ShopItem, ANegativePriceNeverPaysThePlayer) {
    engine::LogCapture log;
    engine::Engine engine;
    ShopScene shop(engine, 5);
    auto tokens = Balance("SlowTimeToken", 0);
    auto* item = shop.Add<CurrencyShopItem>("Negative", -50, {tokens});
    item->TryPurchase();
    EXPECT_EQ(shop.coins->count, 5);
    EXPECT_EQ(tokens->count, 0);
}

// Adds theme entries to a shop with 300 coins, enough for two purchases at 150. The members depend
// on their order: the data folder comes before the engine, and the engine before the shop that
// refers to it.
class ThemeShopItemTest : public ::testing::Test {
protected:
    engine::test::TempDataFolder data;
    engine::Engine engine;
    ShopScene shop{engine, 300};

    ThemeShopItem* Theme(const std::string& name, std::vector<std::shared_ptr<PurchaseObject>> token) {
        auto* item = shop.Add<ThemeShopItem>(name + "Entry", 150, std::move(token));
        // The theme is attached after Add has closed its own build. A test about what enabling
        // does with the theme therefore has to enable the entry again, unless it keeps an outer
        // build open.
        item->theme = std::make_shared<GameTheme>();
        item->theme->name = name;
        return item;
    }
};

// An entry without a token counts as owned, so it offers activation just like one whose flag is
// already set.
TEST_F(ThemeShopItemTest, OwnedThemesOfferActivationAndOthersTheBuyButton) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<PurchaseObject>> token;
        bool owned;
    };
    const Case cases[] = {
        {"NotOwned", {Flag("A", false)}, false},
        {"Owned", {Flag("B", true)}, true},
        {"NoToken", {}, true},
    };
    std::vector<ThemeShopItem*> items;
    for (const Case& c : cases) items.push_back(Theme(c.name, c.token));
    engine.Frame();
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(items[i]->Owned(), cases[i].owned);
        EXPECT_EQ(Shown(items[i]->purchaseButton.get()), !cases[i].owned);
        EXPECT_EQ(Shown(items[i]->activateButton.get()), cases[i].owned);
    }
}

// The buttons must swap during the purchase itself, since no frame runs before they are checked.
// The report carries the flag's name, while activation reports the theme's name.
TEST_F(ThemeShopItemTest, BuyingSetsTheFlagAndSwapsTheButtons) {
    auto flag = Flag("BeachTheme", false);
    Changes changes(*flag);
    Reports reports;
    auto* item = Theme("Beach", {flag});
    engine.Frame();
    item->TryPurchase();
    EXPECT_TRUE(flag->purchased);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(shop.coins->count, 150);
    EXPECT_FALSE(Shown(item->purchaseButton.get()));
    EXPECT_TRUE(Shown(item->activateButton.get()));
    EXPECT_EQ(reports.selected, (std::vector<std::pair<std::string, std::string>>{{"theme_purchase", "BeachTheme"}}));

    // Bought again straight through the purchase: the coins go, the flag raises nothing new.
    item->TryPurchase();
    EXPECT_EQ(shop.coins->count, 0);
    EXPECT_EQ(changes.count, 1);
}

// Activating a theme also reaches the other entries: its own button stops being interactable and
// the previously active theme's button becomes so again.
TEST_F(ThemeShopItemTest, ActivatingStoresTheThemeAndFreesTheOtherActivateButtons) {
    auto* beach = Theme("Beach", {Flag("BeachTheme", true)});
    auto* space = Theme("Space", {Flag("SpaceTheme", true)});
    engine.Frame();
    Reports reports;
    beach->ActivateTheme();
    EXPECT_EQ(engine::PlayerPrefs::GetString("activeTheme"), "Beach");
    EXPECT_FALSE(beach->activateButton->interactable);
    EXPECT_TRUE(space->activateButton->interactable);
    EXPECT_EQ(reports.selected, (std::vector<std::pair<std::string, std::string>>{{"theme", "Beach"}}));

    space->ActivateTheme();
    EXPECT_EQ(engine::PlayerPrefs::GetString("activeTheme"), "Space");
    EXPECT_TRUE(beach->activateButton->interactable);
    EXPECT_FALSE(space->activateButton->interactable);
}

TEST_F(ThemeShopItemTest, TheStoredThemesActivateButtonIsNotInteractableOnEnable) {
    // Stored before the entries exist, as it would be by an earlier session.
    engine::PlayerPrefs::SetString("activeTheme", "Space");
    auto* beach = Theme("Beach", {Flag("BeachTheme", true)});
    auto* space = Theme("Space", {Flag("SpaceTheme", true)});
    // Set to the wrong state by hand, so the later check proves that enabling restores the button
    // and does not merely leave it untouched.
    beach->activateButton->interactable = false;
    // Disabling and enabling the parent makes both entries run their enabling step again, now with
    // their themes attached.
    shop.page->SetActive(false);
    shop.page->SetActive(true);
    EXPECT_TRUE(beach->activateButton->interactable);
    EXPECT_FALSE(space->activateButton->interactable);
}

// Adds pack entries to a shop with 200 coins. The fixture keeps the pack of the latest Pack call,
// so a test can compare the entry with the asset behind it.
class PackShopItemTest : public ::testing::Test {
protected:
    engine::test::TempDataFolder data;
    engine::Engine engine;
    ShopScene shop{engine, 200};

    // The stored switch is looked up by the pack's name when OnEnable runs. The name must be set
    // before that call, and a test that wants a certain state must write it to PlayerPrefs before
    // calling Pack.
    PackShopItem* Pack(bool owned) {
        pack = std::make_shared<IngredientPack>();
        pack->name = "DessertPack";
        pack->purchased = owned;
        pack->OnEnable();  // loaded, as the game loads its packs: it reads its switch from the store
        auto* item = shop.Add<PackShopItem>("DessertPackEntry", 120);
        item->pack = pack;
        return item;
    }
    std::shared_ptr<IngredientPack> pack;
};

// Runs all four combinations of owned and switched on. Ownership decides which control is visible,
// while the toggle's state follows the store even when the toggle is hidden.
TEST_F(PackShopItemTest, ShowsTheBuyButtonUntilOwnedThenTheSwitchWithTheStoredState) {
    for (bool owned : {false, true}) {
        for (bool on : {false, true}) {
            engine::PlayerPrefs::SetInt("DessertPack", on ? 1 : 0);
            auto* item = Pack(owned);
            engine.Frame();
            EXPECT_EQ(Shown(item->purchaseButton.get()), !owned);
            EXPECT_EQ(Shown(item->activateToggle.get()), owned);
            EXPECT_EQ(item->activateToggle->isOn(), on);
        }
    }
}

// Owning a pack and having it switched on are separate: buying takes 120 of 200 coins and sets the
// flag, but the pack stays off until it is activated.
TEST_F(PackShopItemTest, BuyingSetsTheFlagAndTheSwitchStoresThePacksState) {
    auto* item = Pack(false);
    engine.Frame();
    Reports reports;
    item->TryPurchase();
    EXPECT_TRUE(pack->purchased);
    EXPECT_EQ(shop.coins->count, 80);
    EXPECT_FALSE(Shown(item->purchaseButton.get()));
    EXPECT_TRUE(Shown(item->activateToggle.get()));
    EXPECT_FALSE(pack->Enabled());

    item->ActivatePack();
    EXPECT_TRUE(pack->Enabled());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DessertPack"), 1);
    item->EnablePack(false);
    EXPECT_FALSE(pack->Enabled());
    // Switched on again so that DeactivatePack has something to turn off; otherwise the stored 0
    // would prove nothing.
    item->EnablePack(true);
    item->DeactivatePack();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DessertPack"), 0);
    // Besides the purchase, the four switch calls together produce just one report.
    EXPECT_EQ(reports.selected, (std::vector<std::pair<std::string, std::string>>{
                                    {"pack_purchase", "DessertPack"}, {"pack", "DessertPack"}}));
}

// Reuses the theme shop under a fixed date, so the seasonal windows do not depend on the day the
// tests run.
class ThemeShopTimeActivatorTest : public ThemeShopItemTest {
protected:
    void SetUp() override {
        // The time service is shared by the whole process, so any time it took on earlier is
        // dropped before the fixed clock is set.
        Velmora::LiveOps::ReceiveDateTime::ForgetInitialiseTime();
        // Mid-October, local time.
        Velmora::LiveOps::ReceiveDateTime::SetDeviceClock(
            engine::DateTime(2026, 10, 15, 12, 0, 0, engine::DateTimeKind::Local));
    }
    void TearDown() override {
        // Puts back the unset clock and forgets the time derived from it, so later tests do not
        // inherit the fixed date.
        Velmora::LiveOps::ReceiveDateTime::SetDeviceClock(std::nullopt);
        Velmora::LiveOps::ReceiveDateTime::ForgetInitialiseTime();
    }
};

// A window runs from the 1st of its first month to the 28th of its last. 15 October lies inside 1
// October to 28 November and inside 1 September to 28 October, but outside 1 to 28 December.
// There, only the owned theme is shown.
TEST_F(ThemeShopTimeActivatorTest, ASeasonalThemeShowsInItsWindowOrOnceOwned) {
    struct Case {
        const char* name;
        int beginMonth, endMonth;
        bool owned;
        bool shown;
    };
    const Case cases[] = {
        {"InWindow", 10, 11, false, true},
        {"OutOfWindow", 12, 12, false, false},
        {"OutOfWindowOwned", 12, 12, true, true},
        {"InWindowOwned", 9, 10, true, true},
    };
    engine::Scene& scene = engine.activeScene();
    // The build stays open until the activator's list is complete, so the activator does not start
    // with entries missing.
    scene.BeginBuild();
    auto* activator = scene.CreateObject("SeasonalThemes")->AddComponent<ThemeShopTimeActivator>();
    std::vector<ThemeShopItem*> items;
    for (const Case& c : cases) {
        items.push_back(Theme(c.name, {Flag(std::string(c.name) + "Theme", c.owned)}));
        Velmora::LiveOps::RecurringTimeInterval window;
        window.SetAnnualInterval(c.beginMonth, 1, c.endMonth, 28);
        activator->enableObjects.push_back({items.back(), window});
    }
    scene.EndBuild();
    engine.Frame();
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->gameObject()->activeSelf(), cases[i].shown) << cases[i].name;
}
