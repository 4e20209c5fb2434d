/*
 * Checks scene changes together with the object lookups, messages and handles that depend on which
 * objects are alive and active. Scenes are registered as builder functions under a name; a load
 * asked for during Update takes effect at the end of that frame. CallRecorder components write
 * into a shared journal, whose contents and order show who was called before and after the change.
 */
#include <gtest/gtest.h>

#include "CallRecorder.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {
class Loader : public Behaviour {
public:
    std::string next;

protected:
    void Update() override {
        // The request is made in the middle of a frame, while the loader's own scene is being
        // updated. Clearing the name afterwards keeps it to one request.
        if (!next.empty()) SceneManager::LoadScene(next);
        next.clear();
    }
};
}  // namespace

TEST(SceneManager, LoadsAtTheEndOfTheFrameAndKeepsMarkedObjects) {
    // The builders capture nothing and name the journal directly, which a static allows, and it
    // still exists should a registered builder outlive the test body. Being static it also
    // survives repeated runs, hence the clear.
    static std::vector<std::string> journal;
    journal.clear();
    SceneManager::Register("TestFirst", [](Scene& s) {
        s.CreateObject("loader")->AddComponent<Loader>()->next = "TestSecond";
        s.CreateObject("doomed")->AddComponent<CallRecorder>(journal, "doomed");
        GameObject* kept = s.CreateObject("kept");
        kept->AddComponent<CallRecorder>(journal, "kept");
        DontDestroyOnLoad(kept);
    });
    SceneManager::Register("TestSecond", [](Scene& s) { s.CreateObject("fresh")->tag = "Fresh"; });
    Engine engine;
    ASSERT_TRUE(engine.LoadSceneNow("TestFirst"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestFirst");
    // Drops whatever the load itself recorded, leaving only the calls of the next frame to
    // examine.
    journal.clear();
    engine.Frame(0.01f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestSecond");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "doomed.LateUpdate"), journal.end())
        << "the old scene finishes its frame";
    // The old scene is torn down after the frame's other calls, so the destruction of the unmarked
    // object is the last entry.
    EXPECT_EQ(journal.back(), "doomed.OnDestroy");
    EXPECT_NE(GameObject::FindWithTag("Fresh"), nullptr);
    EXPECT_NE(GameObject::Find("kept"), nullptr);
    EXPECT_EQ(GameObject::Find("doomed"), nullptr);
    journal.clear();
    engine.Frame(0.01f);
    // The kept object goes on with one Update and one LateUpdate in the new scene, and nothing is
    // heard from the doomed one.
    EXPECT_EQ(Without(journal, "Fixed"), (std::vector<std::string>{"kept.Update", "kept.LateUpdate"}));
}

TEST(SceneManager, UnknownSceneIsRefusedWithAnError) {
    Engine engine;
    LogCapture log;
    EXPECT_FALSE(engine.LoadSceneNow("NoSuchScene"));
    SceneManager::LoadScene("NoSuchScene");
    engine.Frame();
    // Each way of loading reports the name once. The frame in between gives the deferred request
    // its chance to be handled before the count.
    EXPECT_EQ(log.Count("NoSuchScene"), 2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "");
}

TEST(Messages, DeliveredByOperationNameToAnsweringBehaviours) {
    Engine engine;
    struct Shaker : Behaviour {
        int shakes = 0;
        // The handler is registered during construction, so the behaviour can answer as soon as it
        // has been added.
        Shaker() { AnswerMessage("TriggerShake", [this] { ++shakes; }); }
    };
    GameObject* cam = engine.activeScene().CreateObject("cam");
    cam->tag = "VCam";
    auto* shaker = cam->AddComponent<Shaker>();
    EXPECT_TRUE(GameObject::FindWithTag("VCam")->SendMessage("TriggerShake"));
    EXPECT_FALSE(cam->SendMessage("Unknown"));
    cam->SetActive(false);
    EXPECT_FALSE(cam->SendMessage("TriggerShake"));
    EXPECT_EQ(GameObject::FindWithTag("VCam"), nullptr) << "inactive objects are not found";
    // The count stays at one because the send to the inactive object returned false without
    // running the handler.
    EXPECT_EQ(shaker->shakes, 1);
}

TEST(Handles, ReadEmptyOnceDestroyedEvenWhenTheSlotIsReused) {
    Engine engine;
    Ref<GameObject> first = engine.activeScene().CreateObject("first");
    Destroy(first.get());
    engine.Frame();
    EXPECT_FALSE(first);
    // Created right after the first object is gone, so that it can take over the freed slot. A
    // handle that compared the slot alone would then read as the new object.
    GameObject* second = engine.activeScene().CreateObject("second");
    EXPECT_FALSE(first) << "a new object in the old slot is not the old object";
    EXPECT_TRUE(Ref<GameObject>(second));
}

TEST(SceneManager, KeepingAnObjectDuringAWalkSkipsNobody) {
    std::vector<std::string> journal;
    Engine engine;
    struct Keeper : Behaviour {
        GameObject* keep = nullptr;
        void Update() override {
            // The object changes scene while the engine is in the middle of calling Update.
            // Clearing the pointer makes the move happen once, in the first frame.
            if (keep) DontDestroyOnLoad(keep);
            keep = nullptr;
        }
    };
    GameObject* early = engine.activeScene().CreateObject("early");
    early->AddComponent<CallRecorder>(journal, "early");
    engine.activeScene().CreateObject("keeper")->AddComponent<Keeper>()->keep = early;
    engine.activeScene().CreateObject("late")->AddComponent<CallRecorder>(journal, "late");
    engine.Frame(0.01f);
    journal.clear();
    engine.Frame(0.01f);
    // These are the calls of the frame after the move: early now belongs to the kept scene and is
    // still called ahead of late in both phases.
    EXPECT_EQ(Without(journal, "Fixed"),
              (std::vector<std::string>{"early.Update", "late.Update", "early.LateUpdate", "late.LateUpdate"}));
    EXPECT_EQ(early->scene(), &engine.keptScene());
}
