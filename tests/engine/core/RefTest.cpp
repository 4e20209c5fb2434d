/*
 * Checks what a Ref gives when it has no living target: it tests false, get() returns null, and
 * dereferencing it in a debug build ends the process with a message that names the type.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {
class Lantern : public Behaviour {
public:
    int lit = 0;
};

// Holds the debug-build override at 1 for one scope. The destructor sets it to -1 however the
// scope is left, so later tests do not inherit the 1.
struct DebugBuild {
    DebugBuild() { Debug::SetDebugBuildOverride(1); }
    ~DebugBuild() { Debug::SetDebugBuildOverride(-1); }
};
}  // namespace

TEST(Ref, ReadsAsEmptyOnceItsObjectIsDestroyed) {
    Engine engine;
    Ref<Lantern> lantern = engine.activeScene().CreateObject("lamp")->AddComponent<Lantern>();
    ASSERT_TRUE(lantern);
    lantern->lit = 3;
    EXPECT_EQ((*lantern).lit, 3);
    Destroy(lantern->gameObject());
    EXPECT_TRUE(lantern) << "destruction waits for the end of the frame";
    engine.Frame();
    EXPECT_FALSE(lantern);
    EXPECT_EQ(lantern.get(), nullptr);
}

TEST(RefDeathTest, DereferencingAnEmptyRefStopsADebugBuildNamingTheType) {
    // In this style the child process runs the test again from its beginning up to the death
    // statement, so the set-up in the loops must be repeatable.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (bool stale : {false, true}) {
        for (bool star : {false, true}) {
            SCOPED_TRACE(std::string(stale ? "stale" : "unset") + (star ? ", operator*" : ", operator->"));
            DebugBuild debug;
            Engine engine;
            Ref<Lantern> lantern;
            if (stale) {
                lantern = engine.activeScene().CreateObject("lamp")->AddComponent<Lantern>();
                Destroy(lantern->gameObject());
                engine.Frame();
            }
            // The pattern allows any text between "Ref<" and "Lantern", so a namespace printed
            // before the type's name still matches.
            const std::string expected = std::string(stale ? "destroyed" : "unset") + ".*Ref<.*Lantern>";
            if (star)
                EXPECT_DEATH((void)(*lantern).lit, expected);
            else
                EXPECT_DEATH((void)lantern->lit, expected);
        }
    }
}
