// What the renderer finds to draw: the sprites, lights, particle systems and labels enabled on active objects.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TextLabel.h"

using namespace engine;

namespace {
// Looks for the address alone and doesn't dereference the item, so it can also be asked about a
// component that has been destroyed.
template <class T>
bool Listed(const T* item) {
    const auto& items = T::Enabled();
    return std::find(items.begin(), items.end(), item) != items.end();
}

// Takes one component through each way of leaving the list and coming back: its own switch, its
// parent's, and finally destruction. T needs a static Enabled() that returns a container of
// pointers.
template <class T>
void ExpectListedOnlyWhileEnabledOnAnActiveObject() {
    Engine engine;
    GameObject* parent = engine.activeScene().CreateObject("parent");
    // The object hangs below a parent so that deactivating the parent alone must take the
    // component off the list.
    GameObject* o = engine.activeScene().CreateObject("o", parent->transform());
    T* item = o->AddComponent<T>();
    EXPECT_TRUE(Listed(item)) << "added";
    item->SetEnabled(false);
    EXPECT_FALSE(Listed(item)) << "disabled";
    item->SetEnabled(true);
    EXPECT_TRUE(Listed(item)) << "enabled again";
    parent->SetActive(false);
    EXPECT_FALSE(Listed(item)) << "its parent deactivated";
    parent->SetActive(true);
    EXPECT_TRUE(Listed(item)) << "its parent active again";
    Destroy(o);
    // The frame lets the destruction take effect. From here on item is only an address to compare.
    engine.Frame();
    EXPECT_FALSE(Listed(item)) << "destroyed";
}
}  // namespace

TEST(RenderList, HoldsWhatIsEnabledOnActiveObjectsOfEachKind) {
    ExpectListedOnlyWhileEnabledOnAnActiveObject<SpriteRenderer>();
    ExpectListedOnlyWhileEnabledOnAnActiveObject<Light2D>();
    ExpectListedOnlyWhileEnabledOnAnActiveObject<ParticleSystem>();
    ExpectListedOnlyWhileEnabledOnAnActiveObject<TextLabel>();
}

TEST(RenderList, KeepsTheOrderOfTheOthersWhenOneLeaves) {
    Engine engine;
    std::vector<SpriteRenderer*> sprites;
    for (int i = 0; i < 4; ++i) sprites.push_back(engine.activeScene().CreateObject("s")->AddComponent<SpriteRenderer>());
    sprites[1]->SetEnabled(false);
    std::vector<SpriteRenderer*> listed;
    // Keeps the list's own order and picks out just the sprites made here.
    for (SpriteRenderer* s : SpriteRenderer::Enabled())
        if (std::find(sprites.begin(), sprites.end(), s) != sprites.end()) listed.push_back(s);
    // Filling the gap with the last entry would give 0, 3, 2 instead, so a removal has to close
    // the gap by shifting.
    EXPECT_EQ(listed, (std::vector<SpriteRenderer*>{sprites[0], sprites[2], sprites[3]}));
}

// The list is reached through a static function and can be read after the engine is gone. A
// pointer left in it would then dangle, so the engine's end must take the sprite out.
TEST(RenderList, IsEmptiedWhenTheEngineGoes) {
    const SpriteRenderer* sprite = nullptr;
    {
        Engine engine;
        sprite = engine.activeScene().CreateObject("s")->AddComponent<SpriteRenderer>();
        EXPECT_TRUE(Listed(sprite));
    }
    EXPECT_FALSE(Listed(sprite));
}
