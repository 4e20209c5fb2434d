/*
 * Builds the shop's object tree from the catalogue and ties each card to the wallet assets it
 * sells. AddShopScreen makes the frame, the scroll view and the popup, then fills each page with
 * cards through AddCard, which gets the selling component from MakeItem. The popup has to exist
 * before the first card, because each item keeps a pointer to it. The Shop struct only carries
 * shared references during building; afterwards the components and button callbacks do the work.
 */
#include "content/ShopScreen.h"

#include <memory>
#include <string>
#include <utility>

#include "content/SceneAudio.h"
#include "content/ShopCatalogue.h"
#include "content/UiBuilders.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/economy/ConfirmationScreen.h"
#include "game/economy/CurrencyShopItem.h"
#include "game/economy/CurrencyShopItem_RandomBundle.h"
#include "game/economy/PackShopItem.h"
#include "game/economy/ShopEntryAffordability.h"
#include "game/economy/ShowCurrencyInText.h"
#include "game/economy/ThemeShopItem.h"
#include "game/economy/ThemeShopTimeActivator.h"
#include "game/economy/WalletData.h"
#include "game/menus/ScrollRectScreenSetup.h"
#include "game/menus/SmoothScrollRectSnap.h"
#include "game/presentation/GameTheme.h"
#include "game/stacking/IngredientPack.h"

using namespace engine;
using Kind = ShopEntryDesign::Kind;

namespace {
// Two cards side by side have x offsets of -128 and 128, which leaves 256 - 240 = 16 between them;
// rows are 188 + 12 = 200 apart.
constexpr Vector2 kCard{240, 188};
// Heights kept free above the pages for the title, balance and tabs, and below them for the back
// button.
constexpr float kPagesTop = 230, kPagesBottom = 120;
const Color kInk(0.2f, 0.13f, 0.05f, 1);
const Color kHeadingInk(0.45f, 0.2f, 0.08f, 1);

// What the card builders share. It lives on the stack of AddShopScreen, so nothing that runs later
// may keep a reference to it; items copy the coin pointer and the popup pointer out of it.
struct Shop {
    Scene& s;
    const WalletData& wallet;
    std::shared_ptr<CurrencyPurchaseObject> coins;
    ConfirmationScreen* popup = nullptr;
};

// The wallet assets an entry names; false, with an error naming the entry, when one is missing or of the
// wrong kind, so the shop never offers what it cannot deliver.
bool ResolveTokens(const Shop& shop, const ShopEntryDesign& d, std::vector<std::shared_ptr<PurchaseObject>>& out) {
    for (const std::string& name : d.tokens) {
        std::shared_ptr<PurchaseObject> asset;
        // A theme's tokens are looked up among the owned items, the other kinds' among the
        // currencies, so a name held only on the wrong side counts as missing.
        if (d.kind == Kind::Theme) asset = shop.wallet.OwnedItem(name);
        else asset = shop.wallet.Currency(name);
        if (!asset) {
            Log::Error("Shop: entry '" + d.name + "' names '" + name + "', which the wallet does not hold; it is left out");
            return false;
        }
        out.push_back(std::move(asset));
    }
    return true;
}

// Adds the selling component for the entry's kind and fills the fields shared by all kinds.
// Returns null, with the reason logged and no component added, when the wallet lacks something the
// entry names; the caller then disposes of the card.
ShopItem* MakeItem(const Shop& shop, GameObject* card, const ShopEntryDesign& d) {
    std::vector<std::shared_ptr<PurchaseObject>> tokens;
    if (!ResolveTokens(shop, d, tokens)) return nullptr;
    ShopItem* item = nullptr;
    switch (d.kind) {
        case Kind::Tokens: {
            auto* tokensItem = card->AddComponent<CurrencyShopItem>();
            tokensItem->purchaseAmount = d.amount;
            item = tokensItem;
            break;
        }
        case Kind::Bundle: {
            auto* bundle = card->AddComponent<CurrencyShopItem_RandomBundle>();
            bundle->purchaseAmount = d.amount;
            item = bundle;
            break;
        }
        case Kind::Theme: {
            auto* theme = card->AddComponent<ThemeShopItem>();
            // The theme object is made here and carries just the asset name from the catalogue;
            // unlike tokens and packs, it is not looked up in the wallet.
            theme->theme = std::make_shared<GameTheme>();
            theme->theme->name = d.theme;
            item = theme;
            break;
        }
        case Kind::Pack: {
            // The pack is checked before its component is added, so a refused entry leaves no
            // half-filled item on the card.
            std::shared_ptr<IngredientPack> pack = shop.wallet.Pack(d.pack);
            if (!pack) {
                Log::Error("Shop: entry '" + d.name + "' names the pack '" + d.pack + "', which the wallet does not hold; it is left out");
                return nullptr;
            }
            card->AddComponent<PackShopItem>()->pack = std::move(pack);
            item = card->GetComponent<PackShopItem>();
            break;
        }
    }
    // From here the item is set for each kind, as the refusals have already returned.
    item->currency = shop.coins;
    item->currencyCost.constantVariable = d.price;
    item->token = std::move(tokens);
    item->confimationPopup = shop.popup;
    item->popupMessage = d.message;
    return item;
}

// Builds one card in a grid two columns wide, filled row by row. Index 3 gives column 1 and row 1,
// so the card sits at x = 120 + 8 = 128 and y = -10 - 200 = -210.
void AddCard(const Shop& shop, Transform* page, const ShopEntryDesign& d, int index, ThemeShopTimeActivator& seasons) {
    Scene& s = shop.s;
    const int column = index % 2, row = index / 2;
    GameObject* card = s.CreateObject(d.name, page);
    UiBuilders::Place(card, {0.5f, 1}, kCard, {(column == 0 ? -1.f : 1.f) * (kCard.x / 2 + 8), -10 - row * (kCard.y + 12)});
    card->AddComponent<Image>()->color = Color(1, 0.96f, 0.86f, 0.97f);
    ShopItem* item = MakeItem(shop, card, d);
    SceneAudio::WirePurchaseSound(item);
    if (!item) {
        // The card was created before the wallet was asked, so it has to go again, or an empty box
        // would stay on the page.
        s.Destroy(card);
        return;
    }
    Transform* at = card->transform();

    GameObject* picture = s.CreateObject(d.name + "Picture", at);
    UiBuilders::Place(picture, {0.5f, 1}, {66, 66}, {0, -10});
    auto* image = picture->AddComponent<Image>();
    image->picture = d.picture;
    image->preserveAspect = true;
    // The picture is decoration and must not catch taps.
    image->raycastTarget = false;

    TextLabel* title = UiBuilders::Label(s, d.name + "Title", at, {0.5f, 1}, {230, 30}, {0, -78}, 26, "<b>" + d.title + "</b>");
    title->color = kInk;
    TextLabel* price = UiBuilders::Label(s, d.name + "Price", at, {0.5f, 1}, {230, 26}, {0, -106}, 22, "");
    // The label starts empty and is handed to the item, since the price is held by the item's
    // currencyCost.
    item->priceText = price;

    const Vector2 buttonSize{150, 44}, buttonAt{0, 10};
    Button* buy = UiBuilders::AddButton(s, d.name + "Buy", at, {0.5f, 0}, buttonSize, buttonAt, "Buy",
                                        [item] { item->DisplayPopup(); });
    // The affordability component needs both the item and its button, so it is added once the two
    // exist.
    auto* affordability = card->AddComponent<ShopEntryAffordability>();
    affordability->item = item;
    affordability->buyButton = buy;

    // Token and bundle cards are finished with the Buy button; themes and packs need a second
    // control for what the player owns.
    if (auto* theme = dynamic_cast<ThemeShopItem*>(item)) {
        theme->purchaseButton = buy;
        // Only themes with a window are given to the page's activator; one without a window is not
        // in its list.
        if (d.window) seasons.enableObjects.push_back({theme, *d.window});
        // Use has the same place and size as Buy, so the two would cover each other if shown
        // together; the item holds both buttons.
        theme->activateButton = UiBuilders::AddButton(s, d.name + "Use", at, {0.5f, 0}, buttonSize, buttonAt, "Use",
                                                      [theme] { theme->ActivateTheme(); });
    } else if (auto* pack = dynamic_cast<PackShopItem*>(item)) {
        pack->purchaseButton = buy;
        // The switch takes the place of the Buy button at the card's foot, 200 wide instead of 150
        // to hold its caption.
        GameObject* switchObject = s.CreateObject(d.name + "Switch", at);
        UiBuilders::Place(switchObject, {0.5f, 0}, {200, 44}, buttonAt);
        auto* toggle = switchObject->AddComponent<Toggle>();
        TextLabel* caption = UiBuilders::Label(s, d.name + "SwitchCaption", switchObject->transform(), {0, 0.5f},
                                               {110, 44}, {0, 0}, 22, "In games");
        caption->color = kInk;
        pack->activateToggle = toggle;
        // This is wired before the purchase handler below, which relies on the switch to pass its
        // state on to EnablePack.
        toggle->onValueChanged.Wire([pack](bool on) { pack->EnablePack(on); }, pack);
        // A pack just bought is switched on, so the next game has it.
        pack->onPurchase.Wire([toggle] { toggle->SetIsOn(true); }, pack);
    }
}

// Builds the one confirmation popup that all cards share. The caller needs two things from it: the
// component, through popupOut, for the items to point at, and the root object, as the result, to
// move it to the front.
GameObject* AddPopup(Scene& s, Transform* screen, ConfirmationScreen*& popupOut) {
    GameObject* popupObject = s.CreateObject("ShopConfirmation", screen);
    UiBuilders::Stretch(popupObject);
    popupObject->AddComponent<Image>()->color = Color(0, 0, 0, 0.5f);  // catches the taps meant for the shop below
    auto* popup = popupObject->AddComponent<ConfirmationScreen>();
    GameObject* box = s.CreateObject("ShopConfirmationBox", popupObject->transform());
    UiBuilders::Place(box, {0.5f, 0.5f}, {440, 250}, {0, 0});
    box->AddComponent<Image>()->color = Color(0.14f, 0.16f, 0.26f, 0.97f);
    popup->displayText = UiBuilders::Label(s, "ShopConfirmationQuestion", box->transform(), {0.5f, 1}, {420, 120},
                                           {0, -20}, 32, "");
    // Yes and No are 150 wide with centres meant 180 apart, which leaves 30 between them against
    // mistaken taps.
    UiBuilders::AddButton(s, "ShopConfirmationYes", box->transform(), {0.5f, 0}, {150, 70}, {-90, 30}, "Yes",
                          [popup] { popup->Accept(); });
    UiBuilders::AddButton(s, "ShopConfirmationNo", box->transform(), {0.5f, 0}, {150, 70}, {90, 30}, "No",
                          [popup] { popup->Decline(); });
    // Hidden only after the whole popup is built; it belongs to the shop screen, so it is
    // destroyed along with it.
    popupObject->SetActive(false);
    popupOut = popup;
    return popupObject;
}
}  // namespace

GameObject* AddShopScreen(Scene& s, Transform* canvas, const ShopCatalogue& catalogue, const WalletData& wallet,
                          std::function<void()> onClose) {
    GameObject* screen = s.CreateObject("ShopScreen", canvas);
    UiBuilders::Stretch(screen);
    screen->AddComponent<Image>()->color = Color(0.99f, 0.84f, 0.55f, 1);
    Transform* at = screen->transform();
    // The popup pointer is still null here and is set below, before any card copies it.
    Shop shop{s, wallet, wallet.Currency(catalogue.currency)};
    if (!shop.coins) Log::Error("Shop: the wallet has no '" + catalogue.currency + "' to pay with; the shop is empty");

    TextLabel* heading = UiBuilders::Label(s, "ShopTitle", at, {0.5f, 1}, {300, 70}, {0, -24}, 54, "<b>Shop</b>");
    heading->color = kHeadingInk;
    TextLabel* balance = UiBuilders::Label(s, "ShopBalance", at, {1, 1}, {200, 50}, {-20, -34}, 36, "");
    balance->alignment = TextLabel::Alignment::Right;
    balance->color = kHeadingInk;
    // Dark like the number: white letters are hard to read on the shop's pale ground.
    TextLabel* unit = UiBuilders::Label(s, "ShopBalanceUnit", at, {1, 1}, {200, 30}, {-20, -80}, 22, "gold");
    unit->alignment = TextLabel::Alignment::Right;
    unit->color = kHeadingInk;
    // Without the currency the balance stays blank and no cards are made, but the title, tabs and
    // back button still work, so the player can leave.
    if (shop.coins) {
        auto* show = balance->gameObject()->AddComponent<ShowCurrencyInText>();
        show->currency = shop.coins;
        show->text = balance;
    }

    // The pages, side by side one screen wide each, snapping to the nearest when let go.
    GameObject* view = s.CreateObject("ShopPages", at);
    // The view fills the screen less the two margins: 230 + 120 = 350 off the height, and a shift
    // of (120 - 230) / 2 = -55. Around a centred pivot that puts the top edge 230 below the
    // screen's top and the bottom edge 120 above its foot.
    auto* viewRect = view->AddComponent<RectTransform>();
    viewRect->anchorMin = {0, 0};
    viewRect->anchorMax = {1, 1};
    viewRect->sizeDelta = {0, -(kPagesTop + kPagesBottom)};
    viewRect->SetAnchoredPosition({0, (kPagesBottom - kPagesTop) / 2});
    auto* scroll = view->AddComponent<ScrollRect>();
    // Pages are moved through sideways only.
    scroll->vertical = false;
    GameObject* content = s.CreateObject("ShopPagesContent", view->transform());
    auto* contentRect = content->AddComponent<RectTransform>();
    // The content is as tall as the view and is pinned to its left edge with no width of its own;
    // with the pivot on the left, any width given to it extends to the right.
    contentRect->anchorMin = {0, 0};
    contentRect->anchorMax = {0, 1};
    contentRect->pivot = {0, 0.5f};
    contentRect->sizeDelta = {0, 0};
    scroll->content = contentRect;

    ConfirmationScreen* popup = nullptr;
    GameObject* popupObject = AddPopup(s, at, popup);
    // Must come before the page loop, because MakeItem copies this pointer into each item.
    shop.popup = popup;

    const int pages = static_cast<int>(catalogue.pages.size());
    for (int p = 0; p < pages; ++p) {
        const std::string& name = catalogue.pages[static_cast<size_t>(p)];
        GameObject* page = s.CreateObject("ShopPage" + name, content->transform());
        auto* pageRect = page->AddComponent<RectTransform>();
        pageRect->anchorMin = {0, 0};
        pageRect->anchorMax = {0, 1};
        pageRect->sizeDelta = {520, 0};
        // Each page has its own activator, which AddCard fills with that page's seasonal themes.
        auto* seasons = page->AddComponent<ThemeShopTimeActivator>();
        int index = 0;
        // Items are bought with shop.coins, so no card is made without it; the page itself is
        // still created, which keeps page numbers and tabs in step.
        if (shop.coins)
            for (const ShopEntryDesign* entry : catalogue.EntriesOn(name))
                AddCard(shop, page->transform(), *entry, index++, *seasons);
    }
    view->AddComponent<ScrollRectScreenSetup>();
    auto* snap = view->AddComponent<SmoothScrollRectSnap>();
    // At least one step is set even with no pages, so the count never reaches zero.
    snap->numberOfSteps = {std::max(pages, 1), 1};

    // A tab per page, above the pages.
    const float tabWidth = pages > 0 ? std::min(130.f, 520.f / static_cast<float>(pages)) : 0;
    for (int p = 0; p < pages; ++p) {
        // Tabs are centred as a row. Three pages give a width of 130 and x = -130, 0, 130; five
        // pages give 520 / 5 = 104 and x from -208 to 208. With no pages the width is 0 and the
        // loop does not run.
        const float x = (static_cast<float>(p) - (static_cast<float>(pages) - 1) / 2) * tabWidth;
        // The tab is 8 narrower than its share of the row, which leaves a gap. The page number is
        // captured by value, because p changes as the loop goes on.
        UiBuilders::AddButton(s, "ShopTab" + catalogue.pages[static_cast<size_t>(p)], at, {0.5f, 1},
                              {tabWidth - 8, 56}, {x, -150}, catalogue.pages[static_cast<size_t>(p)],
                              [snap, p] { snap->ScrollToSnapX(p); });
    }

    UiBuilders::AddButton(s, "ShopBack", at, {0.5f, 0}, {240, 72}, {0, 30}, "Back",
                          [screen, onClose = std::move(onClose)] {
                              // The shop is hidden before onClose runs, so the callback finds it
                              // closed and may show another screen. An empty callback is allowed.
                              screen->SetActive(false);
                              if (onClose) onClose();
                          });
    // The popup draws over everything else on the screen.
    popupObject->transform()->SetAsLastSibling();
    // Hidden last, once everything is attached; the caller shows it by activating the returned
    // object.
    screen->SetActive(false);
    return screen;
}
