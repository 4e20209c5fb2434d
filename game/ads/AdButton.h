#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

// One advert of the cross-promotion strip. The adverts are the game's own themes and packs, so the address is
// a page of the game ("shop:Themes"), opened through onOpenPage; a web address would go to the browser, and
// only if the game allows it.
class AdButton : public engine::Behaviour {
public:
    static constexpr const char* kPagePrefix = "shop:";

    engine::Ref<engine::Image> image;
    std::string URL;
    std::string product;
    // The page named after kPagePrefix, for the scene to show.
    engine::DesignerEvent<std::string> onOpenPage;
    // Optional: shows "New: " and the product.
    engine::Ref<engine::TextLabel> caption;

    void SetSprite(const std::string& sprite);
    // The click handler: reports the press, then opens the address.
    void GotoURL();

protected:
    void Start() override;
};
