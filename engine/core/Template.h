#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

// A template object: a recipe that fills a fresh root object (its behaviours and children).
// Instantiate runs it and wakes the tree only once it is complete, so fields set by the recipe
// are in place before Awake.
class Template {
public:
    Template() = default;
    Template(std::string name, std::function<void(GameObject&)> build)
        : name_(std::move(name)), build_(std::make_shared<std::function<void(GameObject&)>>(std::move(build))) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return build_ != nullptr; }
    bool operator==(const Template& o) const { return build_ == o.build_; }
    void Build(GameObject& root) const {
        if (build_) (*build_)(root);
    }

private:
    std::string name_;
    std::shared_ptr<std::function<void(GameObject&)>> build_;
};

}  // namespace engine
