#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

using namespace engine;

// Kinds of behaviour a lookup must tell apart: final classes (matched by exact type) beside open ones
// (matched with their subclasses), with and without internal linkage.
namespace lookup_kinds {
class Part : public Behaviour {
public:
    std::string label;
};
class Sealed final : public Part {};
class Open : public Part {};
class OpenChild final : public Open {};
}  // namespace lookup_kinds

namespace {
class LocalSealed final : public lookup_kinds::Part {};
class LocalOther final : public lookup_kinds::Part {};

template <class T>
std::vector<std::string> Labels(const GameObject* o) {
    std::vector<std::string> out;
    for (T* t : o->GetComponents<T>()) out.push_back(t->label);
    return out;
}

template <class T>
std::string First(const GameObject* o) {
    T* t = o->GetComponent<T>();
    return t ? t->label : "none";
}
}  // namespace

TEST(GetComponent, FindsExactlyTheBehavioursOfTheAskedKindInOrder) {
    using namespace lookup_kinds;
    Engine engine;
    GameObject* o = engine.activeScene().CreateObject("o");
    o->AddComponent<Open>()->label = "open";
    o->AddComponent<LocalOther>()->label = "local other";
    o->AddComponent<OpenChild>()->label = "open child";
    o->AddComponent<Sealed>()->label = "sealed 1";
    o->AddComponent<LocalSealed>()->label = "local sealed";
    o->AddComponent<Sealed>()->label = "sealed 2";

    EXPECT_EQ(First<Sealed>(o), "sealed 1");
    EXPECT_EQ(First<LocalSealed>(o), "local sealed");
    EXPECT_EQ(First<LocalOther>(o), "local other");
    EXPECT_EQ(First<OpenChild>(o), "open child");
    EXPECT_EQ(First<Open>(o), "open");
    EXPECT_EQ(First<const Sealed>(o), "sealed 1");
    EXPECT_EQ(Labels<Sealed>(o), (std::vector<std::string>{"sealed 1", "sealed 2"}));
    EXPECT_EQ(Labels<Open>(o), (std::vector<std::string>{"open", "open child"}));
    EXPECT_EQ(Labels<Part>(o).size(), 6u);

    // One being destroyed is no longer found; the next of its kind is.
    Destroy(o->GetComponent<Sealed>());
    EXPECT_EQ(First<Sealed>(o), "sealed 2");
    Destroy(o->GetComponent<LocalSealed>());
    EXPECT_EQ(First<LocalSealed>(o), "none");
    EXPECT_EQ(Labels<Part>(o).size(), 4u);
}
