/*
 * Builds the pause button, the pause menu with its settings and questions, and the end panel's
 * buttons, and lets one Panel steer them. The pause button, the key and Resume only call Show or
 * Hide on that panel; its onShow and onHide handlers do the actual pausing and the clearing up.
 * Scene changes go through a single SceneChanger, after a Yes in the pause menu and directly from
 * the end panel.
 */
#include "content/InGameMenu.h"

#include <functional>
#include <string>
#include <utility>

#include "content/SettingsScreen.h"
#include "content/UiBuilders.h"
#include "engine/anim/Ease.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/menus/KeyDownEvent.h"
#include "game/menus/PauseButton.h"
#include "game/menus/SceneChanger.h"
#include "game/presentation/TweenToPos.h"
#include "game/rules/GameTimer.h"
#include "game/services/OpenLeaderboard.h"

using namespace engine;

namespace {
// A question with Yes and No; hidden until the menu opens it.
GameObject* AddConfirmation(Scene& s, Transform* canvas, const std::string& name, const std::string& question,
                            SceneChanger* changer, std::function<void()> onYes) {
    GameObject* popup = s.CreateObject(name, canvas);
    UiBuilders::Stretch(popup);
    popup->AddComponent<Image>()->color = Color(0, 0, 0, 0.45f);  // catches touches meant for the menu below
    GameObject* box = s.CreateObject(name + "Box", popup->transform());
    UiBuilders::Place(box, {0.5f, 0.5f}, {420, 240}, {0, 0});
    box->AddComponent<Image>()->picture = "Panel";
    UiBuilders::Label(s, name + "Question", box->transform(), {0.5f, 1}, {400, 110}, {0, -20}, 34, question);
    UiBuilders::AddButton(s, name + "Yes", box->transform(), {0.5f, 0}, {150, 70}, {-90, 30}, "Yes",
                          std::move(onYes));
    // No only closes this pop-up. The handler leaves the pause panel and the pause state alone, so
    // the player is back in the pause menu.
    UiBuilders::AddButton(s, name + "No", box->transform(), {0.5f, 0}, {150, 70}, {90, 30}, "No",
                          [changer, popup] { changer->ConfirmationPopupClose(popup); });
    popup->SetActive(false);
    return popup;
}

// Top left, clear of the timer and of the middle of the screen where play happens. It slides off screen
// when the game ends and back if the game is continued.
PauseButton* AddPauseButton(Scene& s, Transform* canvas, Panel* pausePanel, GameTimer& timer) {
    const Vector2 corner{0, 1}, size{84, 84};
    // Two empty objects mark where the button rests and where it hides, with the button's own
    // corner and size. The first repeats the button's offset, so sliding back ends exactly where
    // it started; the second lies 140 above the top edge, more than the button's height of 84.
    GameObject* home = s.CreateObject("PauseButtonHome", canvas);
    UiBuilders::Place(home, corner, size, {24, -24});
    GameObject* away = s.CreateObject("PauseButtonAway", canvas);
    UiBuilders::Place(away, corner, size, {24, 140});

    Button* button = UiBuilders::AddButton(s, "PauseButton", canvas, corner, size, {24, -24}, "II",
                                           [pausePanel] { pausePanel->Show(); });
    auto* slide = button->gameObject()->AddComponent<TweenToPos>();
    slide->duration = 0.4f;
    slide->curve = Ease::InOut();
    Transform* awayAt = away->transform();
    Transform* homeAt = home->transform();
    timer.OnTimeExpired.Wire([slide, awayAt] { slide->StartTween(awayAt); }, slide);
    timer.OnContinue.Wire([slide, homeAt] { slide->StartTween(homeAt); }, slide);
    return button->gameObject()->AddComponent<PauseButton>();
}
}  // namespace

// The canvas, the timer and the end panel must all be set, and the end panel must already exist,
// since its buttons are added here.
Panel* AddInGameMenu(Scene& s, const InGameMenuParts& parts) {
    GameObject* menu = s.CreateObject("GameMenu");
    auto* changer = menu->AddComponent<SceneChanger>();

    // Over the whole HUD, whatever the scene adds to its canvas after the menu (the powerup buttons).
    GameObject* menus = s.CreateObject("GameMenus", parts.canvas);
    UiBuilders::Stretch(menus);
    menus->AddComponent<Canvas>()->sortingOrder = UiBuilders::kCoverSortingOrder;
    Transform* over = menus->transform();

    GameObject* pauseMenu = s.CreateObject("PauseMenu", over);
    UiBuilders::Stretch(pauseMenu);
    pauseMenu->AddComponent<Image>()->color = Color(0.05f, 0.06f, 0.12f, 0.7f);
    auto* pausePanel = pauseMenu->AddComponent<Panel>();
    UiBuilders::Label(s, "PausedTitle", pauseMenu->transform(), {0.5f, 0.5f}, {400, 90}, {0, 200}, 64,
                      "<b>Paused</b>");
    UiBuilders::AddButton(s, "ResumeButton", pauseMenu->transform(), {0.5f, 0.5f}, {280, 80}, {0, 60},
                          "Resume", [pausePanel] { pausePanel->Hide(); });
    // The confirmation does not exist yet at this point. The handler reads it from the changer
    // when pressed, by which time it has been assigned further down; capturing its value here
    // would capture an unset one. The Title button works the same way.
    UiBuilders::AddButton(s, "PauseRestartButton", pauseMenu->transform(), {0.5f, 0.5f}, {280, 80}, {0, -40},
                          "Restart",
                          [changer] { changer->ConfirmationPopUpOpen(changer->restartConfirmation.get()); });
    UiBuilders::AddButton(s, "PauseTitleButton", pauseMenu->transform(), {0.5f, 0.5f}, {280, 80}, {0, -140},
                          "Title",
                          [changer] { changer->ConfirmationPopUpOpen(changer->mainMenuConfirmation.get()); });
    // Settings, from the pause menu; covering it, and gone with it. Drawing goes in sibling order: the
    // settings cover the panel, and the pop-ups made next cover both.
    GameObject* settings = AddSettingsScreen(s, over, nullptr);
    UiBuilders::AddButton(s, "PauseSettingsButton", pauseMenu->transform(), {0.5f, 0.5f}, {280, 80},
                          {0, -240}, "Settings", [settings] { settings->SetActive(true); });
    pausePanel->onHide.Wire([settings] { settings->SetActive(false); }, pausePanel);
    pauseMenu->SetActive(false);

    // Goes on the HUD canvas and not on the menus' own, so the pause menu covers it while open.
    PauseButton* pause = AddPauseButton(s, parts.canvas, pausePanel, *parts.timer);
    changer->restartConfirmation = AddConfirmation(s, over, "RestartConfirmation", "Restart this game?",
                                                   changer, [changer] { changer->ReloadScene(); });
    changer->mainMenuConfirmation =
        AddConfirmation(s, over, "MainMenuConfirmation", "Back to the title screen?", changer,
                        [changer] { changer->MainMenuSwitch(); });

    // Pausing hangs on the panel's events and not on the buttons, so every way of opening or
    // closing the menu through Show and Hide keeps the game's state in step with it. A new button
    // needs only to call one of the two.
    pausePanel->onShow.Wire([pause] { pause->PauseGame(true); }, pause);
    // Closing the questions as well matters when the key hides the panel while one is open: the
    // question would otherwise stay over the running game.
    pausePanel->onHide.Wire(
        [pause, changer] {
            pause->PauseGame(false);
            changer->ConfirmationPopupClose(changer->restartConfirmation.get());
            changer->ConfirmationPopupClose(changer->mainMenuConfirmation.get());
        },
        pause);
    GameTimer* timer = parts.timer;
    // The key toggles the panel. The check for expired time guards only the opening, so a panel
    // that is already showing can still be closed.
    menu->AddComponent<KeyDownEvent>()->onKeyDown.Wire(
        [pausePanel, timer] {
            if (pausePanel->IsShowing())
                pausePanel->Hide();
            else if (!timer->TimeExpired())  // no pause over the end of a game: the button has gone too
                pausePanel->Show();
        },
        pausePanel);

    // Nothing is lost once the game is over, so the end panel asks no questions.
    Transform* endPanel = parts.endPanel->transform();
    // Three buttons 138 wide at steps of 148 leave gaps of 10 and take 3 * 138 + 2 * 10 = 434
    // across the panel.
    UiBuilders::AddButton(s, "RestartButton", endPanel, {0.5f, 0}, {138, 68}, {-148, 40}, "Restart",
                          [changer] { changer->ReloadScene(); });
    auto* leaderboard = s.CreateObject("OpenLeaderboard", endPanel)->AddComponent<OpenLeaderboard>();
    UiBuilders::AddButton(s, "LeaderboardButton", endPanel, {0.5f, 0}, {138, 68}, {0, 40}, "Scores",
                          [leaderboard] { leaderboard->Open(); });
    UiBuilders::AddButton(s, "TitleButton", endPanel, {0.5f, 0}, {138, 68}, {148, 40}, "Title",
                          [changer] { changer->MainMenuSwitch(); });
    return pausePanel;
}
