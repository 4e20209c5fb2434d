#include "game/presentation/GameBackground.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/presentation/BackgroundPieceLight.h"
#include "game/presentation/ThemeManager.h"

using engine::Vector3;

namespace {
// Where the art puts a side pair's centre and a beam above the previous top.
constexpr float kSidePieceRise = 0.864f;
constexpr float kBeamRise = 1.787f;
constexpr float kCloudsX = -6.21f;
// A piece taken down comes back once the camera is this much nearer than where it went.
constexpr float kReturnFraction = 0.75f;

float CameraHeight() {
    const engine::Camera* camera = engine::Camera::main();
    return camera ? camera->transform()->position().y : 0.f;
}
}  // namespace

engine::GameObject* GameBackground::Build(const engine::Template& recipe, Vector3 worldPosition,
                                          engine::Transform* parent) {
    if (!recipe) return nullptr;
    return gameObject()->scene()->Instantiate(recipe, worldPosition, 0, parent);
}

void GameBackground::Light(engine::GameObject* piece) {
    if (!piece) return;
    auto* light = piece->GetComponentInChildren<BackgroundPieceLight>(true);
    backgroundPieces.push_back({piece, light});
    if (light) light->SetColour(backgroundColor_);
}

void GameBackground::Start() {
    spaceAchieved_ = false;
    const auto theme = ThemeManager::CurrentTheme();
    transform()->SetPosition({0, theme ? theme->yOffset : 0.f, 0});
    currentHighest_ = transform()->position();
    if (!theme) return;
    const Vector3 root = transform()->position();
    engine::GameObject* base = Build(theme->baseBackgroundSprite, root, transform());
    if (base) backgroundPieces.push_back({base, nullptr});
    // Taken for either style: a switch to a new-style space theme needs it too.
    const engine::Camera* camera = engine::Camera::main();
    orthoWidth_ = camera ? camera->orthographicSize * camera->aspect() : 0.f;
    if (!theme->NewTheme) return;

    backgroundColor_ = theme->backgroundColour.Evaluate(CameraHeight() / theme->maxColourHeight);
    if (base) {
        backgroundPieces.pop_back();
        Light(base);
    }
    engine::GameObject* midground = Build(theme->baseMidgroundSprite, root, transform());
    Build(theme->extraBackgroundSprite, root, transform());
    Light(midground);
    Build(theme->extraMidgroundSprite, root, transform());

    const float x = transform()->localPosition().x;
    Light(Build(theme->baseForegroundSpriteL, {x - orthoWidth_, -theme->yOffset, 0}, transform()));
    Light(Build(theme->baseForegroundSpriteR, {x + orthoWidth_, -theme->yOffset, 0}, transform()));
    if (theme->SidePieces()) {
        Light(Build(theme->GetLeftSideSprite(currentBackgroundIndex_), {x - orthoWidth_, root.y, 0},
                    transform()));
        Light(Build(theme->GetRightSideSprite(currentBackgroundIndex_), {x + orthoWidth_, root.y, 0},
                    transform()));
    }
    if (theme->cloudsUsed) Build(theme->clouds, {kCloudsX, 0, 0}, nullptr);
    Build(theme->Beam, root, transform());
    currentBackgroundIndex_ += 1;
}

void GameBackground::Update() {
    const auto theme = ThemeManager::CurrentTheme();
    if (theme && theme->NewTheme) {
        const float height = theme->maxColourHeight > 0 ? CameraHeight() / theme->maxColourHeight : 1.f;
        backgroundColor_ = theme->backgroundColour.Evaluate(engine::Mathf::Clamp01(height));
        if (engine::Camera* camera = engine::Camera::main()) camera->backgroundColor = backgroundColor_;
    }
    currentCamHeight = CameraHeight();
    if (currentCamHeight > currentHighest_.y + safezone) CreateNextBackgroundPiece();
    if (!spaceAchieved_ && currentCamHeight > spaceHeight && midGameSpaceTheme && ThemeManager::Instance) {
        ThemeManager::Instance->MidGameSetupTheme(midGameSpaceTheme);
        spaceAchieved_ = true;
        CreateNextBackgroundPiece();
    }
    KeepNearCamera();
    TintPieces();
}

void GameBackground::Place(const engine::Template& recipe, Vector3 worldPosition, bool lit) {
    engine::GameObject* piece = Build(recipe, worldPosition, transform());
    const size_t index = placed_.size();
    placed_.push_back({recipe, worldPosition, lit, piece});
    // By height, then by placing order. A piece at no height (NaN) can never come back: not listed.
    if (!std::isnan(worldPosition.y)) {
        const auto at = std::upper_bound(byHeight_.begin(), byHeight_.end(), worldPosition.y,
                                         [&](float y, size_t i) { return y < placed_[i].position.y; });
        byHeight_.insert(at, index);
    }
    if (piece) built_.push_back(index);
    if (lit) Light(piece);
}

void GameBackground::CreateNextBackgroundPiece() {
    const auto theme = ThemeManager::CurrentTheme();
    if (!theme) return;
    const float h = currentHighest_.y;
    if (!theme->NewTheme) {
        currentBackgroundIndex_ += 1;
        const Vector3 at = currentHighest_ + Vector3{0, verticalSpacing, 0};
        Place(theme->GetBackgroundLayerSpriteOld(currentBackgroundIndex_), at, false);
        currentHighest_ = at;
        return;
    }
    const float x = transform()->localPosition().x;
    const Vector3 beamAt{0, h + verticalSpacing + kBeamRise, 0};
    if (theme->SidePieces()) {
        const float y = h + verticalSpacing + kSidePieceRise;
        Place(theme->GetLeftSideSprite(currentBackgroundIndex_), {x - orthoWidth_, y, 0}, true);
        Place(theme->GetRightSideSprite(currentBackgroundIndex_), {x + orthoWidth_, y, 0}, true);
        Place(theme->Beam, beamAt, false);
        currentHighest_ = {x - orthoWidth_, y, 0};
    } else {
        Place(theme->Beam, beamAt, false);
        currentHighest_ = beamAt;
    }
    currentBackgroundIndex_ = (currentBackgroundIndex_ + 1) % 4;
}

void GameBackground::KeepNearCamera() {
    const float camera = currentCamHeight;
    const float back = keepDistance * kReturnFraction;
    // Only two kinds of piece can change: those standing (to be taken down) and those within `back` of
    // the camera (to come back). They are looked at in placing order, as a walk of every piece would, so
    // a tall tower's frame does not pay for every piece it passed. The exact test below decides; the
    // height range is a little wider than it to be safe from rounding.
    // Those standing are all in built_, in placing order; only the missing ones near the camera are added.
    missing_.clear();
    if (back > 0) {
        const float margin = 0.01f + 1e-5f * std::fabs(camera);
        const auto byY = [&](size_t i, float y) { return placed_[i].position.y < y; };
        auto it = std::lower_bound(byHeight_.begin(), byHeight_.end(), camera - back - margin, byY);
        for (; it != byHeight_.end() && placed_[*it].position.y <= camera + back + margin; ++it)
            if (!placed_[*it].object) missing_.push_back(*it);
    }
    looking_.clear();
    std::sort(missing_.begin(), missing_.end());
    std::merge(built_.begin(), built_.end(), missing_.begin(), missing_.end(), std::back_inserter(looking_));
    // A standing piece whose object other code took away is in both.
    looking_.erase(std::unique(looking_.begin(), looking_.end()), looking_.end());
    built_.clear();
    bool takenDown = false;
    for (const size_t index : looking_) {
        Placed& p = placed_[index];
        const float distance = std::fabs(p.position.y - camera);
        if (p.object && distance > keepDistance) {
            gameObject()->scene()->Destroy(p.object.get());
            p.object.reset();
            takenDown = true;
        } else if (!p.object && distance < back) {
            p.object = Build(p.recipe, p.position, transform());
            if (p.lit) Light(p.object.get());
        }
        if (p.object) built_.push_back(index);
    }
    if (takenDown)
        std::erase_if(backgroundPieces, [](const LitPiece& piece) {
            return !piece.object || piece.object->IsDestroyPending();
        });
}

void GameBackground::TintPieces() {
    // An old-style theme has no sky ramp: its layers are drawn as authored.
    const auto theme = ThemeManager::CurrentTheme();
    if (!theme || !theme->NewTheme) {
        tinted_.reset();
        return;
    }
    // Every piece took the colour when it was lit: only a new colour needs them all again.
    if (tinted_ && *tinted_ == backgroundColor_) return;
    tinted_ = backgroundColor_;
    for (LitPiece& piece : backgroundPieces) {
        engine::GameObject* object = piece.object.get();
        if (!object) continue;
        // The light found when the piece was lit, unless it has gone since.
        if (!piece.light) piece.light = object->GetComponentInChildren<BackgroundPieceLight>(true);
        if (BackgroundPieceLight* light = piece.light.get()) light->SetColour(backgroundColor_);
    }
}
