/*
 * Drives a real Engine through object trees in which some part is already marked for destruction,
 * or which move between scenes, and checks who survives the next frame. The tests build a small
 * tree, call Destroy, change the tree while the mark is pending, then run Frame, which carries the
 * destruction out. Two kinds of evidence are used: the journal filled by CallRecorder, and Ref
 * handles, which turn false once their object is gone. The journal is declared before the engine,
 * or is static, because teardown still writes to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CallRecorder.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {
// Forces debug-build behaviour for one scope and puts the override back to -1 on the way out, even
// when an ASSERT returns early. The tests that expect an error in the log create one first.
struct DebugBuild {
    DebugBuild() { Debug::SetDebugBuildOverride(1); }
    ~DebugBuild() { Debug::SetDebugBuildOverride(-1); }
};

// Matches whole entries, so counting "m.OnDestroy" does not pick up "mc.OnDestroy".
int Count(const std::vector<std::string>& journal, const std::string& entry) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

// Looks from the parent's side. A child's own parent pointer could be right while the parent's
// list is stale, so the two are checked separately.
bool HasChild(GameObject* parent, GameObject* child) {
    const auto& c = parent->transform()->children();
    return std::find(c.begin(), c.end(), child->transform()) != c.end();
}
}  // namespace

TEST(DestructionHierarchy, ANewChildOfAnObjectBeingDestroyedGoesWithIt) {
    enum class Way { CreateObject, Instantiate };
    for (Way way : {Way::CreateObject, Way::Instantiate}) {
        SCOPED_TRACE(way == Way::CreateObject ? "created" : "instantiated");
        std::vector<std::string> j;
        DebugBuild debug;
        Engine engine;
        GameObject* parent = engine.activeScene().CreateObject("parent");
        parent->AddComponent<CallRecorder>(j, "p");
        // Destroy only marks the parent here. It stays usable until Frame, which is the window
        // this test creates children in.
        Destroy(parent);
        // Starts capturing after Destroy, so the count below covers only what creating the child
        // logs.
        LogCapture log;
        GameObject* child = nullptr;
        if (way == Way::CreateObject) {
            child = NewGameObject("child", parent->transform());
            child->AddComponent<CallRecorder>(j, "c");
        } else {
            Template recipe("child", [&j](GameObject& root) {
                root.AddComponent<CallRecorder>(j, "c");
                // The grandchild's parent is the new child, not the doomed object, so the whole
                // recipe must still add up to one error.
                NewGameObject("grandchild", root.transform())->AddComponent<CallRecorder>(j, "g");
            });
            child = Instantiate(recipe, {}, 0, parent->transform());
        }
        EXPECT_EQ(log.Count("being destroyed"), 1) << "one error naming the refused parent";
        EXPECT_TRUE(log.Contains(LogLevel::Error, "'parent'"));
        // Nobody called Destroy on the child; it is pending only because of the parent it was
        // given.
        EXPECT_TRUE(child->IsDestroyPending());
        Ref<GameObject> childRef = child;
        // The deferred destruction happens in this frame, taking parent, child and any grandchild,
        // which leaves the scene with 0 objects.
        engine.Frame();
        EXPECT_FALSE(childRef);
        EXPECT_EQ(engine.activeScene().ObjectCount(), 0u);
        EXPECT_EQ(Count(j, "c.OnEnable"), 0) << "never comes alive";
        EXPECT_EQ(Count(j, "p.OnDestroy"), 1);
    }
}

TEST(DestructionHierarchy, ReparentingUnderAnObjectBeingDestroyedIsRefused) {
    std::vector<std::string> j;
    DebugBuild debug;
    Engine engine;
    GameObject* doomed = engine.activeScene().CreateObject("doomed");
    GameObject* doomedChild = engine.activeScene().CreateObject("doomedChild", doomed->transform());
    GameObject* home = engine.activeScene().CreateObject("home");
    GameObject* mover = engine.activeScene().CreateObject("mover", home->transform());
    mover->AddComponent<CallRecorder>(j, "m");
    Destroy(doomed);
    // The second target was never passed to Destroy itself. It is doomed through its parent, and
    // must refuse newcomers just the same.
    for (GameObject* target : {doomed, doomedChild}) {
        SCOPED_TRACE(target->name);
        LogCapture log;
        mover->transform()->SetParent(target->transform());
        // A refused SetParent leaves the old parent in place instead of detaching the mover, so
        // the second pass starts from the same tree as the first.
        EXPECT_EQ(mover->transform()->parent(), home->transform());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "being destroyed"));
    }
    Ref<GameObject> moverRef = mover;
    engine.Frame();
    // Has to be an ASSERT: the next line uses the raw mover pointer, which would dangle if the
    // mover had been destroyed.
    ASSERT_TRUE(moverRef);
    EXPECT_TRUE(HasChild(home, mover));
    EXPECT_EQ(Count(j, "m.OnDestroy"), 0);
}

TEST(DestructionHierarchy, AMarkedChildTakenOutOfItsTreeIsStillDestroyedProperly) {
    std::vector<std::string> j;
    Engine engine;
    GameObject* doomed = engine.activeScene().CreateObject("doomed");
    GameObject* child = engine.activeScene().CreateObject("child", doomed->transform());
    child->AddComponent<CallRecorder>(j, "c");
    GameObject* home = engine.activeScene().CreateObject("home");
    Destroy(doomed);
    // Leaving a doomed tree is allowed, unlike joining one, but it does not lift the mark the
    // child received along with its parent.
    child->transform()->SetParent(home->transform());
    Ref<GameObject> childRef = child;
    engine.Frame();
    EXPECT_FALSE(childRef);
    EXPECT_EQ(home->transform()->childCount(), 0) << "no dangling child left behind";
    // Exactly one of each call: the child must be neither skipped because it left the tree nor
    // handled twice.
    EXPECT_EQ(Count(j, "c.OnDisable"), 1);
    EXPECT_EQ(Count(j, "c.OnDestroy"), 1);
}

TEST(DestructionHierarchy, ParentingAcrossScenesMovesTheTreeIntoTheParentsScene) {
    struct Case {
        bool underKept;  // a scene object under a kept one, or a kept object under a scene one
    };
    for (Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.underKept ? "scene tree under a kept object" : "kept tree under a scene object");
        // Static, so it keeps its entries from one case to the next and has to be cleared at the
        // start of each.
        static std::vector<std::string> j;
        j.clear();
        SceneManager::Register("HierarchyNext", [](Scene&) {});
        {
            // The engine lives in an inner block so that its teardown is over before the final
            // count after the block.
            Engine engine;
            GameObject* kept = engine.activeScene().CreateObject("kept");
            DontDestroyOnLoad(kept);
            GameObject* sceneObject = engine.activeScene().CreateObject("sceneObject");
            GameObject* mover = engine.activeScene().CreateObject("mover");
            GameObject* moverChild = engine.activeScene().CreateObject("moverChild", mover->transform());
            mover->AddComponent<CallRecorder>(j, "m");
            moverChild->AddComponent<CallRecorder>(j, "mc");
            // In the second case the mover is kept first and then put under a scene object, so it
            // must lose its kept status along with its old scene.
            if (!c.underKept) DontDestroyOnLoad(mover);
            GameObject* parent = c.underKept ? kept : sceneObject;
            mover->transform()->SetParent(parent->transform());
            EXPECT_EQ(mover->scene(), parent->scene());
            // The child was never reparented itself; it has to follow the mover into the new
            // scene.
            EXPECT_EQ(moverChild->scene(), parent->scene());

            Ref<GameObject> moverRef = mover, childRef = moverChild, keptRef = kept;
            // The load is only requested here. The frame that follows is what swaps the scenes and
            // destroys what belonged to the old one.
            SceneManager::LoadScene("HierarchyNext");
            engine.Frame();
            ASSERT_TRUE(keptRef);
            if (c.underKept) {
                ASSERT_TRUE(moverRef);
                EXPECT_TRUE(childRef);
                EXPECT_TRUE(HasChild(kept, mover));
                EXPECT_EQ(Count(j, "m.OnDestroy"), 0);
                // Drops the entries of the loading frame, so one further frame must give exactly
                // one Update for each of the two.
                j.clear();
                engine.Frame();
                EXPECT_EQ(Count(j, "m.Update"), 1) << "still walked after the load";
                EXPECT_EQ(Count(j, "mc.Update"), 1);
            } else {
                EXPECT_FALSE(moverRef);
                EXPECT_FALSE(childRef);
                EXPECT_EQ(Count(j, "m.OnDestroy"), 1);
                EXPECT_EQ(Count(j, "mc.OnDestroy"), 1);
                EXPECT_EQ(kept->transform()->childCount(), 0);
                // Forgets the OnDestroy already counted. The count after teardown must then be 0,
                // which shows that the engine does not destroy the mover a second time.
                j.clear();
            }
        }
        // The kept tree went with the engine, each object once.
        EXPECT_EQ(Count(j, "m.OnDestroy"), c.underKept ? 1 : 0) << "after teardown";
    }
}
