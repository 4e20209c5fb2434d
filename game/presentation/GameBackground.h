#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/presentation/GameTheme.h"

namespace engine {
class GameObject;
class Camera;
}  // namespace engine
class BackgroundPieceLight;

// The scenery behind the stack, built from the current theme and extended upward as the camera climbs.
// Old-style themes stack layers `verticalSpacing` apart; new-style themes lay a fixed base and then pairs of
// side pieces and a central beam higher and higher, lit by the theme's sky colour. Past `spaceHeight` the
// scene switches once to `midGameSpaceTheme`, and every later piece and the sky come from it.
// A tall tower would otherwise keep every piece it ever passed: the pieces that repeat upward are taken
// down once they are `keepDistance` from the camera and built again in their place when it comes back
// (the end of a game carries it down the tower), so the scene holds a bounded number of them.
class GameBackground : public engine::Behaviour {
public:
    float verticalSpacing = 6.303f;
    float safezone = 0;
    float spaceHeight = 100;
    std::shared_ptr<GameTheme> midGameSpaceTheme;
    float keepDistance = 40;
    float currentCamHeight = 0;

    void CreateNextBackgroundPiece();

    bool spaceAchieved() const { return spaceAchieved_; }
    int currentBackgroundIndex() const { return currentBackgroundIndex_; }
    engine::Color backgroundColor() const { return backgroundColor_; }
    float orthoWidth() const { return orthoWidth_; }
    // Where the top piece so far stands (its object may be taken down while the camera is far from it).
    engine::Vector3 currentHighest() const { return currentHighest_; }
    // Pieces placed above the base so far, built or not.
    size_t PlacedPieceCount() const { return placed_.size(); }

protected:
    void Start() override;
    void Update() override;

private:
    // One piece placed above the base: enough to build it again in the same place.
    struct Placed {
        engine::Template recipe;
        engine::Vector3 position;
        bool lit = false;
        engine::Ref<engine::GameObject> object;
    };

    engine::GameObject* Build(const engine::Template& recipe, engine::Vector3 worldPosition,
                              engine::Transform* parent);
    void Light(engine::GameObject* piece);
    void Place(const engine::Template& recipe, engine::Vector3 worldPosition, bool lit);
    void KeepNearCamera();
    void TintPieces();

    engine::Vector3 currentHighest_;
    float orthoWidth_ = 0;
    int currentBackgroundIndex_ = 0;
    engine::Color backgroundColor_ = engine::Color::clear();
    std::optional<engine::Color> tinted_;  // the colour every lit piece last took
    struct LitPiece {
        engine::Ref<engine::GameObject> object;
        engine::Ref<BackgroundPieceLight> light;  // found once, when the piece was lit
    };
    std::vector<LitPiece> backgroundPieces;
    std::vector<Placed> placed_;
    std::vector<size_t> byHeight_;  // indices of placed_, by height
    std::vector<size_t> built_;     // indices of placed_ standing now (every one that stands is here)
    std::vector<size_t> missing_;   // storage kept for each frame's look: pieces near the camera not standing
    std::vector<size_t> looking_;   // and every piece the frame looks at
    bool spaceAchieved_ = false;
};
