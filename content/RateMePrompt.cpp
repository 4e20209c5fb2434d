/*
 * Builds the rating prompt in two layers: an active root that carries RateMePopUp and, under it, a
 * hidden prompt with the shade, card and buttons. The component's activationEvent shows the
 * prompt; either button reports the answer to the component and then hides the prompt, ready for
 * the next event.
 */
#include "content/RateMePrompt.h"

#include "content/TermsAndLinks.h"
#include "content/UiBuilders.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/services/RateMePopUp.h"

using namespace engine;

void AddRateMePrompt(Scene& s, Transform* canvas, const TermsAndLinks& links) {
    GameObject* root = s.CreateObject("RateMe", canvas);
    UiBuilders::Stretch(root);
    // Sits on the root because the prompt starts inactive, and the component must be able to run
    // while it is hidden.
    auto* rateMe = root->AddComponent<RateMePopUp>();
    rateMe->androidStoreLink = links.storePage;

    GameObject* prompt = s.CreateObject("RateMePrompt", root->transform());
    UiBuilders::Stretch(prompt);
    prompt->AddComponent<Image>()->color = Color(0.05f, 0.04f, 0.1f, 0.6f);
    prompt->SetActive(false);
    rateMe->activationEvent.Wire([prompt] { prompt->SetActive(true); });

    GameObject* card = s.CreateObject("RateMeCard", prompt->transform());
    UiBuilders::Place(card, {0.5f, 0.5f}, {460, 330}, {0, 0});
    card->AddComponent<Image>()->picture = "Panel";
    Transform* at = card->transform();
    TextLabel* question = UiBuilders::Label(s, "RateMeQuestion", at, {0.5f, 1}, {420, 110}, {0, -30}, 30,
                                            "<b>Enjoying Crumbtower?</b>\nA rating helps a lot!");
    question->color = Color(1, 0.95f, 0.85f, 1);
    // The two buttons are 190 wide and centred 100 to each side, which leaves 10 between them.
    UiBuilders::AddButton(s, "RateMeYesButton", at, {0.5f, 0}, {190, 70}, {-100, 40}, "Rate it",
                          [rateMe, prompt] {
                              rateMe->AppRated();
                              prompt->SetActive(false);
                          });
    UiBuilders::AddButton(s, "RateMeLaterButton", at, {0.5f, 0}, {190, 70}, {100, 40}, "Later",
                          [rateMe, prompt] {
                              rateMe->AppUnrated();
                              prompt->SetActive(false);
                          });
}
