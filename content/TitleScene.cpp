#include "content/TitleScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/ComebackReminder.h"
#include "content/DailyLoginPanel.h"
#include "content/CrossPromotionStrip.h"
#include "content/DebugOverlay.h"
#include "content/GameContent.h"
#include "content/MenuBackdrop.h"
#include "content/ModifiersScreen.h"
#include "content/QuestServices.h"
#include "content/QuestsScreen.h"
#include "content/RateMePrompt.h"
#include "content/SceneAudio.h"
#include "content/SettingsScreen.h"
#include "content/ShopScreen.h"
#include "content/TitleScenery.h"
#include "content/TermsPanel.h"
#include "content/UiBuilders.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/WalletLedger.h"
#include "game/menus/SmoothScrollRectSnap.h"
#include "game/menus/TitleSceneMenu.h"
#include "game/services/LinkToDownload.h"
#include "game/services/OpenLeaderboard.h"
#include "game/services/PrivacyPolicyButton.h"
#include "game/stacking/TouchDragDetector.h"

using namespace engine;

namespace {
// The wallet (kept, so its balances carry into the game) and the shop that spends it.
GameObject* AddShop(Scene& s, const GameContent& content, Transform* canvas, Transform* parent,
                    TouchDragDetector* drag) {
    if (!content.wallet || !content.shop) return nullptr;
    content.wallet->ApplyTo(*s.CreateObject("WalletLedger")->AddComponent<WalletLedger>());
    // The menu would follow drags meant for the shop's pages.
    GameObject* shop = AddShopScreen(s, canvas, *content.shop, *content.wallet, [drag] { drag->SetEnabled(true); });
    UiBuilders::AddButton(s, "ShopButton", parent, {0.5f, 0.5f}, {145, 76}, {-78, -105}, "Shop", [shop, drag] {
        drag->SetEnabled(false);
        shop->SetActive(true);
    });
    return shop;
}

// What is new in the shop, at the bottom; an advert opens the shop on its page.
void AddShopAdverts(Scene& s, const GameContent& content, Transform* parent, GameObject* shop,
                    TouchDragDetector* drag) {
    if (!shop) return;
    const std::vector<std::string> pages = content.shop->pages;
    AddCrossPromotionStrip(s, parent, [shop, drag, pages](const std::string& page) {
        drag->SetEnabled(false);
        shop->SetActive(true);
        const auto at = std::find(pages.begin(), pages.end(), page);
        auto* snap = shop->GetComponentInChildren<SmoothScrollRectSnap>();
        if (snap && at != pages.end()) snap->ScrollToSnapX(static_cast<int>(at - pages.begin()));
    });
}

void AddModifiersMenu(Scene& s, Transform* canvas, Transform* parent, TouchDragDetector* drag) {
    AddModifierRegistry(s);
    GameObject* screen = AddModifiersScreen(s, canvas, [drag] { drag->SetEnabled(true); });
    UiBuilders::AddButton(s, "ModifiersButton", parent, {0.5f, 0.5f}, {145, 76}, {78, -105}, "Modifiers",
                          [screen, drag] {
                              drag->SetEnabled(false);
                              screen->SetActive(true);
                          });
}

// The current quests (loaded and refreshed as the title starts) and their screen, with a badge on the
// button while a reward waits. Claims pay into the wallet, so the title needs the ledger even without a shop.
void AddQuests(Scene& s, const GameContent& content, Transform* canvas, Transform* parent,
               TouchDragDetector* drag) {
    if (!content.quests) return;
    if (!content.shop) content.wallet->ApplyTo(*s.CreateObject("WalletLedger")->AddComponent<WalletLedger>());
    AddQuestServices(s, *content.quests);
    GameObject* screen = AddQuestsScreen(s, canvas, *content.quests, [drag] { drag->SetEnabled(true); });
    Button* button = UiBuilders::AddButton(s, "QuestsButton", parent, {0.5f, 0.5f}, {145, 76}, {-78, -200},
                                           "Quests", [screen, drag] {
                                               drag->SetEnabled(false);
                                               screen->SetActive(true);
                                           });
    AddQuestBadge(s, button->transform(), *content.quests);
}

// Over the menu, last so they lie on top: the rating prompt, the day's login reward, and the terms panel
// until the terms are accepted (the Terms button on the credits shows it again).
void AddDailyAndTerms(Scene& s, const GameContent& content, Transform* canvas, Transform* credits) {
    if (!content.terms) return;
    AddRateMePrompt(s, canvas, *content.terms);
    if (content.daily) AddDailyLoginPanel(s, canvas, *content.daily);
    if (content.daily && !content.shop && !content.quests)
        content.wallet->ApplyTo(*s.CreateObject("WalletLedger")->AddComponent<WalletLedger>());
    GameObject* terms = AddTermsPanel(s, canvas, *content.terms);
    UiBuilders::AddButton(s, "TermsButton", credits, {0.5f, 1}, {300, 66}, {0, -230}, "Terms",
                          [terms] { terms->SetActive(true); });
    auto* privacy = s.CreateObject("PrivacyPolicy", credits)->AddComponent<PrivacyPolicyButton>();
    privacy->URL = content.terms->privacyPolicy;
    UiBuilders::AddButton(s, "PrivacyPolicyButton", credits, {0.5f, 1}, {300, 66}, {0, -310}, "Privacy policy",
                          [privacy] { privacy->OpenPrivacyPolicy(); });
    auto* download = s.CreateObject("LinkToDownload", credits)->AddComponent<LinkToDownload>();
    download->playStoreAddress = content.terms->storePage;
    UiBuilders::AddButton(s, "DownloadButton", credits, {0.5f, 1}, {300, 66}, {0, -390}, "Get the game",
                          [download] { download->LinkPressed(); });
}

void BuildTitleScene(Scene& s, const GameContent& content) {
    Transform* canvas = AddMenuBackdrop(s);
    AddTitleScenery(s, content.tuning.get());

    // The menu is one tall column in screen pixels: the main screen, with the credits a screen below it.
    GameObject* menuObject = s.CreateObject("TitleMenu", canvas);
    UiBuilders::Stretch(menuObject);
    auto* menu = menuObject->AddComponent<TitleSceneMenu>();
    auto* drag = menuObject->AddComponent<TouchDragDetector>();
    drag->OnDrag.Wire([menu](Vector2 delta) { menu->OnTouchDrag(delta); }, menu);

    GameObject* mainMenu = s.CreateObject("MainMenu", menuObject->transform());
    UiBuilders::Stretch(mainMenu);
    menu->mainMenu = mainMenu->AddComponent<Panel>();
    Transform* main = mainMenu->transform();
    // Made first so the shop's adverts are drawn behind the menu's buttons and leave them their touches.
    GameObject* advertSlot = s.CreateObject("ShopAdvertSlot", main);
    UiBuilders::Stretch(advertSlot);

    GameObject* mainSection = s.CreateObject("MainSection", main);
    UiBuilders::Place(mainSection, {0.5f, 0.5f}, {460, 600}, {0, 0});
    GameObject* credits = s.CreateObject("Credits", main);
    UiBuilders::Place(credits, {0.5f, 0.5f}, {460, 600}, {0, -960});
    Transform* mainAt = mainSection->transform();
    Transform* creditsAt = credits->transform();

    GameObject* art = s.CreateObject("TitleArt", main);
    UiBuilders::Place(art, {0.5f, 1}, {300, 210}, {0, -12});
    auto* artImage = art->AddComponent<Image>();
    artImage->picture = "TitleArt";
    artImage->raycastTarget = false;

    // The name, drawn as lettering (its picture is 558 × 110).
    GameObject* name = s.CreateObject("GameTitle", mainSection->transform());
    UiBuilders::Place(name, {0.5f, 1}, {470, 93}, {0, -14});
    auto* nameImage = name->AddComponent<Image>();
    nameImage->picture = "TitleLogo";
    nameImage->raycastTarget = false;
    UiBuilders::Label(s, "Tagline", mainSection->transform(), {0.5f, 1}, {460, 50}, {0, -120}, 30,
                      "Stack it high before the clock runs out");
    UiBuilders::AddButton(s, "PlayButton", mainSection->transform(), {0.5f, 0.5f}, {300, 90}, {0, -10},
                          "Play", [menu] { menu->LoadStackingScene(); });
    GameObject* shop = AddShop(s, content, canvas, mainSection->transform(), drag);
    AddShopAdverts(s, content, advertSlot->transform(), shop, drag);
    AddModifiersMenu(s, canvas, mainSection->transform(), drag);
    AddQuests(s, content, canvas, mainSection->transform(), drag);
    UiBuilders::AddButton(s, "HalloweenButton", mainSection->transform(), {0.5f, 0.5f},
                          content.quests ? Vector2{145, 76} : Vector2{300, 80},
                          {content.quests ? 78.f : 0.f, -200}, "Halloween",
                          [menu] { menu->LoadHalloweenStackingScene(); });
    // The games service's leaderboard screen, from a corner so the main column keeps its buttons.
    auto* leaderboard = s.CreateObject("OpenLeaderboard", main)->AddComponent<OpenLeaderboard>();
    UiBuilders::AddButton(s, "LeaderboardButton", main, {1, 1}, {150, 60}, {-16, -16}, "Scores",
                          [leaderboard] { leaderboard->Open(); });
    // The player's own games summed up, from the other corner.
    UiBuilders::AddButton(s, "StatisticsButton", main, {0, 1}, {150, 60}, {16, -16}, "Stats",
                          [] { SceneManager::LoadScene("Statistics"); });
    // Settings, under it.
    GameObject* settings = AddSettingsScreen(s, canvas, [drag] { drag->SetEnabled(true); });
    UiBuilders::AddButton(s, "SettingsButton", main, {0, 1}, {150, 60}, {16, -86}, "Settings", [settings, drag] {
        drag->SetEnabled(false);
        settings->SetActive(true);
    });
    UiBuilders::AddButton(s, "CreditsButton", mainSection->transform(), {0.5f, 0.5f}, {300, 70}, {0, -290},
                          "Credits", [menu, creditsAt] { menu->ChangeMenuPosition(creditsAt); });

    UiBuilders::Label(s, "CreditsText", credits->transform(), {0.5f, 1}, {460, 200}, {0, -40}, 34,
                      "<b>Crumbtower</b>\nA sandwich stacking game");
    UiBuilders::AddButton(s, "BackButton", credits->transform(), {0.5f, 0}, {240, 70}, {0, 40}, "Back",
                          [menu, mainAt] { menu->ChangeMenuPosition(mainAt); });

    SceneAudio::AddSceneAudio(s, content);
    AddComebackReminder(s);
    AddDailyAndTerms(s, content, canvas, credits->transform());
    AddDebugOverlay(s);
}
}  // namespace

void RegisterTitleScene(const GameContent& content) {
    SceneManager::Register("TitleScene", [content](Scene& s) { BuildTitleScene(s, content); });
}
