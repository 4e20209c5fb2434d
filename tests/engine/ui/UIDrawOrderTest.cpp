/*
 * Checks the flat list of UI elements that the draw order gathers from the scene: which objects
 * are in it, in what order, and with what sorting order, alpha and raycast blocking. Small helpers
 * build the object trees, and the collected elements are copied into plain records that can be
 * compared with literal lists and printed on failure. No test runs a frame, so the list has to
 * reflect the tree as it stands when it is collected. Each tree is built in a fresh engine, so no
 * objects carry over between cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawOrder.h"

using namespace engine;

namespace {
struct Listed {
    std::string name;
    int sortingOrder;
    float alpha;
    bool blocksRaycasts;
    bool operator==(const Listed&) const = default;
};

std::vector<Listed> Collected() {
    std::vector<Listed> out;
    for (const UIElement& e : UIDrawOrder::Collect())
        out.push_back({e.object->name, e.sortingOrder, e.alpha, e.blocksRaycasts});
    return out;
}

// Gives one entry per element, such as "Hud(0,0.250000,through) ", for the failure message.
std::string Describe(const std::vector<Listed>& list) {
    std::string s;
    for (const Listed& l : list)
        s += l.name + "(" + std::to_string(l.sortingOrder) + "," + std::to_string(l.alpha) + "," +
             (l.blocksRaycasts ? "blocks" : "through") + ") ";
    return s;
}

// An object with a RectTransform and nothing to draw, which is enough to be listed under a canvas.
// Without a parent it becomes a root.
GameObject* Ui(Scene& scene, const std::string& name, GameObject* parent = nullptr) {
    GameObject* o = scene.CreateObject(name, parent ? parent->transform() : nullptr);
    o->AddComponent<RectTransform>();
    return o;
}

// The canvas object has a RectTransform of its own, so it appears in the list ahead of its
// children.
GameObject* CanvasObject(Scene& scene, const std::string& name, int sortingOrder,
                         GameObject* parent = nullptr) {
    GameObject* o = Ui(scene, name, parent);
    o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return o;
}

void Group(GameObject* o, float alpha, bool blocksRaycasts) {
    auto* g = o->AddComponent<CanvasGroup>();
    g->alpha = alpha;
    g->blocksRaycasts = blocksRaycasts;
}
}  // namespace

// Canvases anywhere in the tree, in any creation order: the list follows the hierarchy (roots in order,
// siblings in order), then the sorting order, and carries the canvas groups above each canvas.
TEST(UIDrawOrder, ListsTheUiUnderEveryCanvasInHierarchyOrderWithTheGroupsAboveIt) {
    Engine engine;
    Scene& scene = engine.activeScene();
    GameObject* menu = CanvasObject(scene, "Menu", 0);
    Ui(scene, "MenuButton", menu);

    GameObject* world = scene.CreateObject("World");  // no canvas: its UI hangs under canvases below it
    Group(world, 0.5f, true);
    GameObject* holder = scene.CreateObject("Holder", world->transform());
    // Groups combine down the tree: alpha multiplies, 0.5 * 0.5 = 0.25, and one group that lets
    // raycasts through is enough for all below it. Hud gets both, while Banner, directly under
    // World, keeps 0.5 and blocks.
    Group(holder, 0.5f, false);
    GameObject* hud = CanvasObject(scene, "Hud", 0, holder);
    GameObject* score = Ui(scene, "Score", hud);
    Ui(scene, "ScoreIcon", score);
    GameObject* banner = CanvasObject(scene, "Banner", 0, world);  // created after Hud, moved before it
    banner->transform()->SetParent(world->transform());
    // Puts Holder behind Banner, so Banner is expected before Hud although it was made later.
    holder->transform()->SetAsLastSibling();

    GameObject* off = CanvasObject(scene, "Off", 0);
    // Only the component is disabled and the object stays active, so the walk still goes down to
    // Inner.
    off->GetComponent<Canvas>()->SetEnabled(false);
    GameObject* inner = CanvasObject(scene, "Inner", 0, off);  // reached through the disabled canvas
    Ui(scene, "InnerText", inner);
    // Its one canvas above is disabled, so it is expected to be left out.
    Ui(scene, "OutsideAnyCanvas", off);

    GameObject* hidden = CanvasObject(scene, "Hidden", 0);
    Ui(scene, "HiddenText", hidden);
    // Unlike a disabled canvas, an inactive object takes its whole subtree out of the list.
    hidden->SetActive(false);

    GameObject* popup = CanvasObject(scene, "Popup", 3);  // on top of everything
    // Carries sorting order 3 from the canvas above it, having none of its own.
    Ui(scene, "PopupText", popup);
    GameObject* kept = CanvasObject(scene, "Kept", 0);  // the kept objects come first
    DontDestroyOnLoad(kept);

    const std::vector<Listed> expected = {
        {"Kept", 0, 1, true},           {"Menu", 0, 1, true},      {"MenuButton", 0, 1, true},
        {"Banner", 0, 0.5f, true},      {"Hud", 0, 0.25f, false},  {"Score", 0, 0.25f, false},
        {"ScoreIcon", 0, 0.25f, false}, {"Inner", 0, 1, true},     {"InnerText", 0, 1, true},
        {"Popup", 3, 1, true},          {"PopupText", 3, 1, true},
    };
    const std::vector<Listed> actual = Collected();
    EXPECT_EQ(actual, expected) << "got: " << Describe(actual);
}

// What leaves the UI leaves the list at once: a disabled or destroyed canvas, a canvas under another one
// (listed once, through the outer), and an object being destroyed with the whole tree under it.
TEST(UIDrawOrder, CanvasesThatGoTakeTheirTreeWithThemAndNestedOnesAreListedOnce) {
    struct Case {
        const char* label;
        // A plain function pointer: the lambdas capture nothing and get the objects they change as
        // arguments.
        void (*change)(GameObject* outer, GameObject* nested, GameObject* item);
        std::vector<std::string> expected;
    };
    // Losing only its canvas component removes Outer alone, since Nested then counts as a canvas
    // in its own right. Disabling Nested changes nothing, because Outer still covers it and Item.
    // Destroying or deactivating the outer object removes everything but Second.
    const Case cases[] = {
        {"as built", [](GameObject*, GameObject*, GameObject*) {}, {"Outer", "Nested", "Item", "Second"}},
        {"outer canvas disabled",
         [](GameObject* outer, GameObject*, GameObject*) {
             outer->GetComponent<Canvas>()->SetEnabled(false);
         },
         {"Nested", "Item", "Second"}},
        {"outer canvas destroyed alone",
         [](GameObject* outer, GameObject*, GameObject*) { Destroy(outer->GetComponent<Canvas>()); },
         {"Nested", "Item", "Second"}},
        {"nested canvas disabled",
         [](GameObject*, GameObject* nested, GameObject*) {
             nested->GetComponent<Canvas>()->SetEnabled(false);
         },
         {"Outer", "Nested", "Item", "Second"}},
        {"item destroyed",
         [](GameObject*, GameObject*, GameObject* item) { Destroy(item); },
         {"Outer", "Nested", "Second"}},
        {"outer object destroyed",
         [](GameObject* outer, GameObject*, GameObject*) { Destroy(outer); },
         {"Second"}},
        {"outer object deactivated",
         [](GameObject* outer, GameObject*, GameObject*) { outer->SetActive(false); },
         {"Second"}},
    };
    for (const Case& c : cases) {
        Engine engine;
        Scene& scene = engine.activeScene();
        GameObject* outer = CanvasObject(scene, "Outer", 0);
        GameObject* nested = CanvasObject(scene, "Nested", 0, outer);
        GameObject* item = Ui(scene, "Item", nested);
        CanvasObject(scene, "Second", 0);
        // The list is collected right after the change, so a destroyed object must be missing even
        // before a frame could finish its removal.
        c.change(outer, nested, item);
        std::vector<std::string> names;
        for (const Listed& l : Collected()) names.push_back(l.name);
        EXPECT_EQ(names, c.expected) << c.label;
    }
}
