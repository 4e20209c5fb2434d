/*
 * Runs the title scene with the game's real ingredients and watches the sandwich pieces that fall
 * behind the menu. It first checks the sky and the logo, then steps through ten minutes of frames,
 * counting live pieces and noting their names. The counts show that rain keeps coming without
 * building up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "content/ContentPaths.h"
#include "content/GameContent.h"
#include "content/TitleScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/menus/StubScenes.h"
#include "game/stacking/SandwichRain.h"

using engine::GameObject;

TEST(TitleScenery, SandwichPartsRainThroughTheSkyBehindTheMenuForAsLongAsItShows) {
    menus_test::RegisterStubScenes();
    GameContent content;
    // Set before the scene is registered, because the content is handed over in that call.
    content.tuning = std::make_shared<const StackingTuning>(StackingTuning::Load(ContentDataDir() / "stacking.json"));
    RegisterTitleScene(content);
    engine::Engine engine;
    ASSERT_TRUE(engine.LoadSceneNow("TitleScene"));

    GameObject* sky = GameObject::Find("TitleSky");
    ASSERT_NE(sky, nullptr);
    const auto* camera = GameObject::Find("Main Camera")->GetComponent<engine::Camera>();
    // The orthographic size is half the height of the view, so the sky covers it from top to
    // bottom.
    EXPECT_NEAR(sky->GetComponent<engine::SpriteRenderer>()->size.y, camera->orthographicSize * 2, 1e-4f);
    EXPECT_EQ(GameObject::Find("GameTitle")->GetComponent<engine::Image>()->picture, "TitleLogo");

    GameObject* rainObject = GameObject::Find("SandwichRain");
    ASSERT_NE(rainObject, nullptr);
    // Ten minutes of title: the pieces come and go, never piling up.
    size_t most = 0;
    std::set<std::string> kinds;
    for (int frame = 0; frame < 60 * 600; ++frame) {
        engine.Frame();
        size_t now = 0;
        for (engine::Transform* piece : rainObject->transform()->children()) {
            // A piece already marked for destruction can still be listed as a child, and would
            // inflate the count.
            if (piece->gameObject()->IsDestroyPending()) continue;
            ++now;
            kinds.insert(piece->gameObject()->name);
            const auto* sprite = piece->gameObject()->GetComponent<engine::SpriteRenderer>();
            ASSERT_NE(sprite, nullptr);
            EXPECT_GT(sprite->sortingOrder, sky->GetComponent<engine::SpriteRenderer>()->sortingOrder);
        }
        most = std::max(most, now);
    }
    // The slowest piece crosses the screen and a little more in under 8 s; one comes at least every 0.9 s.
    EXPECT_GE(most, 3u);
    // The bound is about 24.9, so 24 pieces at once pass and 25 fail.
    EXPECT_LE(most, 8 / 0.35 + 2);
    EXPECT_EQ(kinds.size(), content.tuning->ingredients.size()) << "every ingredient falls sooner or later";
}
