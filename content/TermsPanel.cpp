/*
 * Assembles the terms panel: a dimmed, stretched root that carries the TOSMenu, and on it a card
 * with the title, the text and two buttons. The menu gets its date, address and wording from here,
 * while the buttons only call back into it. What accepting means is left to TOSMenu.
 */
#include "content/TermsPanel.h"

#include "content/TermsAndLinks.h"
#include "content/UiBuilders.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/services/TOSMenu.h"

using namespace engine;
using Velmora::Menus::TOSMenu;

namespace {
const Color kInk(1, 0.95f, 0.85f, 1);

// The lines are broken by hand to suit the label below: ten lines at size 23 share a box 460 wide
// and 360 high, so about 36 each.
constexpr const char* kTermsText =
    "Crumbtower keeps your progress, coins and\n"
    "settings on this computer, and in your\n"
    "games-service folder when you sign in.\n"
    "\n"
    "Play statistics stay on this computer too.\n"
    "The videos are the game's own adverts:\n"
    "no advert network is ever contacted.\n"
    "\n"
    "Press Accept to agree to these terms\n"
    "and to the privacy policy.";
}  // namespace

GameObject* AddTermsPanel(Scene& s, Transform* canvas, const TermsAndLinks& links) {
    GameObject* root = s.CreateObject("TermsPanel", canvas);
    UiBuilders::Stretch(root);
    // Covers the whole title, so nothing under it takes a tap until the terms are accepted.
    root->AddComponent<Image>()->color = Color(0.05f, 0.04f, 0.1f, 0.75f);
    auto* menu = root->AddComponent<TOSMenu>();
    menu->tosDateString = links.termsDate;
    menu->URL = links.privacyPolicy;
    menu->androidText = "<b>Accept</b>";

    GameObject* card = s.CreateObject("TermsCard", root->transform());
    UiBuilders::Place(card, {0.5f, 0.5f}, {500, 700}, {0, 0});
    card->AddComponent<Image>()->picture = "Panel";
    Transform* at = card->transform();
    TextLabel* title = UiBuilders::Label(s, "TermsTitle", at, {0.5f, 1}, {460, 60}, {0, -30}, 40,
                                         "<b>Terms of play</b>");
    title->color = Color(1, 0.82f, 0.3f, 1);
    TextLabel* text = UiBuilders::Label(s, "TermsText", at, {0.5f, 1}, {460, 360}, {0, -100}, 23, kTermsText);
    text->color = kInk;

    // Both buttons hold a bare pointer to the menu on the panel's root, so they belong under that
    // root.
    UiBuilders::AddButton(s, "PrivacyPolicyLink", at, {0.5f, 0}, {300, 60}, {0, 140}, "Privacy policy",
                          [menu] { menu->OpenPrivacyPolicy(); });
    // The caption is empty, but the label must exist for the lookup below.
    Button* accept = UiBuilders::AddButton(s, "TermsAcceptButton", at, {0.5f, 0}, {260, 80}, {0, 36}, "",
                                           [menu] { menu->Accept(); });
    // The label TOSMenu writes its platform's word into.
    menu->acceptText = accept->gameObject()->GetComponentInChildren<TextLabel>();
    return root;
}
