#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Scene;

// Scenes by name. Loading replaces the active scene at the end of the frame; objects marked to
// survive loads stay in the kept scene.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);
    static void LoadScene(std::string_view name);
    static Scene& GetActiveScene();
    static const std::string& ActiveSceneName();
};

}  // namespace engine
