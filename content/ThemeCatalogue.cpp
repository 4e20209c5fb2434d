/*
 * Turns the designer's theme files and background settings into a catalogue of themes that scenes
 * can look up. Load reads each file and passes its text to Parse, which lets a ThemeReader check
 * the fields and build Templates, recipes that create the background objects when they are run on
 * a root object. Two kinds of fault are kept apart: a refused number or colour keeps its built-in
 * value, while a fault recorded through Fail costs the whole theme. Load logs such a theme and
 * goes on with the next.
 */
#include "content/ThemeCatalogue.h"

#include <algorithm>
#include <system_error>

#include "content/IngredientTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DesignerObject.h"
#include "engine/storage/Json.h"
#include "game/presentation/BackgroundMover.h"
#include "game/presentation/BackgroundPieceLight.h"
#include "game/presentation/CloudRows.h"

using engine::Json;
namespace fs = std::filesystem;

namespace {
// Upper limit of 1,048,576 bytes for reading a theme file, and for background.json as well.
constexpr size_t kMaxThemeBytes = 1 << 20;
constexpr int kSidePieceCount = 4;  // the background index runs 0 to 3

// Reads one theme file; the first fault that makes the theme unusable stops it.
class ThemeReader {
public:
    // The source is used by file_ to name the file in its messages; the name picks the art folder
    // and prefixes the names of the built objects.
    ThemeReader(const Json& json, std::string name, fs::path artDir, std::string source)
        : file_(json, source), name_(std::move(name)), artDir_(std::move(artDir)) {}

    // The order of reads matters: NewTheme decides whether Beam is needed, cloudsUsed decides
    // whether clouds are read, and lightInfluence must be known before the first piece, because
    // each piece copies it.
    std::shared_ptr<GameTheme> Read(std::string& error) {
        auto theme = std::make_shared<GameTheme>();
        theme->name = name_;
        file_.Read("NewTheme", theme->NewTheme);
        file_.Read("cloudsUsed", theme->cloudsUsed);
        file_.Read("yOffset", theme->yOffset, {-100, 100});
        file_.Read("maxColourHeight", theme->maxColourHeight, {0.01f, 100000});
        file_.Read("lightInfluence", influence_, {0, 1});

        theme->baseBackgroundSprite = Piece("baseBackgroundSprite", true);
        theme->extraBackgroundSprite = Piece("extraBackgroundSprite", false);
        theme->baseMidgroundSprite = Piece("baseMidgroundSprite", false);
        theme->extraMidgroundSprite = Piece("extraMidgroundSprite", false);
        theme->baseForegroundSpriteL = Piece("baseForegroundSpriteL", false);
        theme->baseForegroundSpriteR = Piece("baseForegroundSpriteR", false);
        // The beam may be left out only when NewTheme is false.
        theme->Beam = Piece("Beam", theme->NewTheme);
        if (theme->cloudsUsed) theme->clouds = Clouds();
        theme->landedParticles = Particles();
        ReadGradient(theme->backgroundColour);
        ReadOldBands(theme->backgroundThemeOptionsOld);
        ReadSidePieces(theme->backgroundThemeOptionsNew);
        // Checked once at the end, because an empty template is also the normal result for an
        // optional piece that was left out. Only error_ tells the two apart.
        if (!error_.empty()) {
            error = error_;
            return nullptr;
        }
        return theme;
    }

private:
    // Keeps the first message. Reading may go on after a fault, and later ones do not replace it.
    void Fail(const std::string& why) {
        if (error_.empty()) error_ = why;
    }

    // A picture file of this theme's art folder, as the name a sprite draws it by.
    std::optional<std::string> Picture(const Json& file, const std::string& field) {
        // The name must stay inside the theme's folder, so a leading slash or two dots in a row
        // anywhere refuse it, even in a name like "a..b.svg".
        const auto text = engine::JsonAs<std::string>(file);
        if (!text || text->empty() || text->find("..") != std::string::npos || text->front() == '/') {
            Fail(field + " must name an SVG file of content/art/themes/" + name_ + "/");
            return std::nullopt;
        }
        // For the theme City, "tower.svg" becomes "themes/City/tower.svg". The file is looked up
        // under artDir_, but the sprite gets this shorter name.
        const std::string picture = "themes/" + name_ + "/" + *text;
        std::error_code ec;
        if (!fs::is_regular_file(artDir_ / picture, ec)) {
            Fail(field + " names " + picture + ", which does not exist");
            return std::nullopt;
        }
        return picture;
    }

    // One picture of a piece with the values used when the file leaves a field out: one unit
    // square, at the piece's origin, untinted, on layer -20.
    struct PictureDesign {
        std::string picture;
        engine::Vector2 at{0, 0}, size{1, 1};
        int layer = -20, order = 0;
        bool flipX = false;
        engine::Color colour = engine::Color::white();
    };

    // Takes three or four numbers. With three, the fourth slot keeps its 1, so [0.2, 0.4, 0.6]
    // comes out opaque. The caller decides whether a refusal costs the theme: for a gradient key
    // it does, for a picture or particles it does not.
    std::optional<engine::Color> Colour(const Json& value) {
        if (!value.is_array() || value.size() < 3 || value.size() > 4) return std::nullopt;
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < value.size(); ++i) {
            const auto f = engine::JsonAs<float>(value[i]);
            // Written as a negated range test so that a value which is not a number fails too.
            if (!f || !(*f >= 0 && *f <= 1)) return std::nullopt;
            c[i] = *f;
        }
        return engine::Color(c[0], c[1], c[2], c[3]);
    }

    // {"pictures": [{"file", "at", "size", "layer", "order", "colour", "flipX"}], "parallax", "light",
    // "name"}: a piece whose origin is where the background places it.
    engine::Template PieceFrom(const engine::DesignerObject& piece, const std::string& field) {
        if (!piece.present()) {
            Fail(field + " is not a piece (an object with \"pictures\")");
            return {};
        }
        // Comparing with the raw list's size catches entries that are not objects, which would
        // otherwise vanish and shift the indexes used in the messages.
        const std::vector<engine::DesignerObject> list = piece.Objects("pictures");
        if (list.empty() || list.size() != piece.Member("pictures").size()) {
            Fail(field + ".pictures must list at least one picture, each an object");
            return {};
        }
        std::vector<PictureDesign> pictures;
        for (size_t i = 0; i < list.size(); ++i) {
            const engine::DesignerObject& p = list[i];
            PictureDesign d;
            const auto picture =
                Picture(p.Member("file"), field + ".pictures[" + std::to_string(i) + "].file");
            // Picture has already recorded the fault, so an empty template is enough here.
            if (!picture) return {};
            d.picture = *picture;
            p.Read("at", d.at, {-200, 200});
            p.Read("size", d.size, {0.01f, 200});
            // The range ends at -1, which keeps background pictures off layer 0 and those above
            // it.
            p.Read("layer", d.layer, {-100, -1});
            p.Read("order", d.order, {-1000, 1000});
            p.Read("flipX", d.flipX);
            if (!p.Member("colour").is_null()) {
                if (auto c = Colour(p.Member("colour")))
                    d.colour = *c;
                else
                    p.Refuse("colour", "is not [r, g, b] or [r, g, b, a] from 0 to 1", "white");
            }
            pictures.push_back(std::move(d));
        }
        float parallax = 0;
        piece.Read("parallax", parallax, {0, 1});
        bool lit = false;
        piece.Read("light", lit);
        // A local copy for the lambda below. Naming influence_ there would capture the reader
        // itself, which is a temporary that ends with Parse.
        const float influence = influence_;
        std::string objectName = name_ + "." + field;
        // An explicit "name" replaces the default, which for the beam of City would be
        // "City.Beam".
        if (const auto n = engine::JsonAs<std::string>(piece.Member("name"))) objectName = *n;
        // Everything is captured by value, since the template outlives the reader. Each run makes
        // one child per picture, named after the file without folder or extension.
        return engine::Template(objectName, [pictures, parallax, lit, influence](engine::GameObject& root) {
            for (const PictureDesign& d : pictures) {
                engine::GameObject* o =
                    engine::NewGameObject(fs::path(d.picture).stem().string(), root.transform());
                o->transform()->SetLocalPosition({d.at.x, d.at.y, 0});
                auto* sprite = o->AddComponent<engine::SpriteRenderer>();
                sprite->styleName = d.picture;
                sprite->size = d.size;
                sprite->sortingLayer = d.layer;
                sprite->sortingOrder = d.order;
                sprite->color = d.colour;
                sprite->flipX = d.flipX;
            }
            // A parallax of 0 adds no mover, and an unlit piece gets no light component.
            if (parallax > 0) root.AddComponent<BackgroundMover>()->moveScale = parallax;
            if (lit) root.AddComponent<BackgroundPieceLight>()->influence = influence;
        });
    }

    // A field left out is a fault only when the piece is needed. A field that is there but
    // malformed is a fault even for an optional piece.
    engine::Template Piece(const char* field, bool needed) {
        if (file_.Member(field).is_null()) {
            if (needed) Fail(std::string(field) + " is missing");
            return {};
        }
        return PieceFrom(file_.Object(field), field);
    }

    // The field path is carried down into each piece, so a message can point at something like
    // "backgroundThemeOptionsOld[1].backgrounds[0].pictures[2].file".
    std::vector<engine::Template> Pieces(const engine::DesignerObject& owner, const char* key,
                                         const std::string& field, size_t atLeast) {
        std::vector<engine::Template> pieces;
        const std::vector<engine::DesignerObject> list = owner.Objects(key);
        if (list.size() < atLeast || list.size() != owner.Member(key).size()) {
            Fail(field + " must list at least " + std::to_string(atLeast) + " pieces");
            return pieces;
        }
        for (size_t i = 0; i < list.size(); ++i)
            pieces.push_back(PieceFrom(list[i], field + "[" + std::to_string(i) + "]"));
        return pieces;
    }

    // {"pictures": [files], "parallax", "pool", "size", "firstRow", "rowSpacing", "layer"}: rows of drifting
    // clouds as high as the tower goes.
    engine::Template Clouds() {
        // Called only when cloudsUsed is set, so a missing "clouds" object ends as a fault through
        // the empty picture list.
        const engine::DesignerObject clouds = file_.Object("clouds");
        const Json& list = clouds.Member("pictures");
        if (!list.is_array() || list.empty()) {
            Fail("clouds.pictures must list at least one picture (cloudsUsed is set)");
            return {};
        }
        std::vector<std::string> pictures;
        // One bad picture gives up the clouds and, through the recorded fault, the theme.
        for (size_t i = 0; i < list.size(); ++i)
            if (auto p = Picture(list[i], "clouds.pictures[" + std::to_string(i) + "]"))
                pictures.push_back(*p);
            else
                return {};
        float parallax = 0.55f, firstRow = 3, rowSpacing = 2.9f;
        int pool = 6, layer = -10;
        engine::Vector2 size{1.9f, 0.95f};
        clouds.Read("parallax", parallax, {0, 1});
        clouds.Read("firstRow", firstRow, {-100, 1000});
        clouds.Read("rowSpacing", rowSpacing, {0.5f, 100});
        clouds.Read("pool", pool, {1, 32});
        clouds.Read("layer", layer, {-100, -1});
        clouds.Read("size", size, {0.05f, 50});
        // The default capture takes only locals here. Using a member inside, such as name_, would
        // capture the reader, so the template's name is built outside.
        return engine::Template(name_ + ".clouds", [=](engine::GameObject& root) {
            if (parallax > 0) root.AddComponent<BackgroundMover>()->moveScale = parallax;
            auto* rows = root.AddComponent<CloudRows>();
            rows->pictures = pictures;
            rows->firstRow = firstRow;
            rows->rowSpacing = rowSpacing;
            rows->size = size;
            // With the default pool of 6 this makes Cloud0 to Cloud5. The number of clouds is
            // fixed here, and CloudRows gets them through its pool.
            for (int i = 0; i < pool; ++i) {
                engine::GameObject* cloud =
                    engine::NewGameObject("Cloud" + std::to_string(i), root.transform());
                auto* sprite = cloud->AddComponent<engine::SpriteRenderer>();
                // The list was checked above to hold at least one picture, so front() is valid.
                // All clouds start with it, and the full list goes to CloudRows.
                sprite->styleName = pictures.front();
                sprite->size = size;
                sprite->sortingLayer = layer;
                rows->pool.push_back(sprite);
            }
        });
    }

    // {"colour", "burst", "lifetime", "speed", "size", "gravity", "coneAngle", "radius"}.
    engine::Template Particles() {
        const engine::DesignerObject p = file_.Object("landedParticles");
        // Without this object the template stays empty, which is no fault.
        if (!p.present()) return {};
        engine::ParticleSystem::Settings s = LandingCrumbsSettings();
        // Equal to the largest burst allowed below, so one full burst fits. Raise both together.
        s.maxParticles = 64;
        p.Read("burst", s.burstCount, {1, 64});
        ReadRange(p, "lifetime", s.startLifetime, {0.05f, 5});
        ReadRange(p, "speed", s.startSpeed, {0, 20});
        ReadRange(p, "size", s.startSize, {0.01f, 1});
        p.Read("gravity", s.gravityModifier, {-2, 2});
        p.Read("coneAngle", s.coneAngle, {0, 180});
        p.Read("radius", s.radius, {0, 3});
        if (!p.Member("colour").is_null()) {
            if (auto c = Colour(p.Member("colour")))
                s.startColor = *c;
            else
                p.Refuse("colour", "is not [r, g, b] or [r, g, b, a] from 0 to 1", "white");
        }
        return engine::Template(name_ + ".landedParticles", [s](engine::GameObject& root) {
            root.AddComponent<engine::ParticleSystem>()->settings = s;
        });
    }

    // Reads a [min, max] pair, starting from the current range. [0.8, 0.3] is refused and the old
    // range stays, while [0.5, 0.5] passes as a fixed value.
    static void ReadRange(const engine::DesignerObject& p, const char* field, engine::ParticleRange& range,
                          engine::ValueRange<float> limits) {
        engine::Vector2 v{range.min, range.max};
        if (!p.Read(field, v, limits)) return;
        if (v.x > v.y) {
            p.Refuse(field, "runs from more to less");
            return;
        }
        range = {v.x, v.y};
    }

    // {"blendMode": "Linear"|"Discrete", "randomizeColour", "keys": [{"colour", "time"}]}, times ascending.
    void ReadGradient(CustomGradient& gradient) {
        const engine::DesignerObject g = file_.Object("backgroundColour");
        if (!g.present()) {
            // A theme without a background colour gets one light blue key at 0, so the gradient is
            // not left without keys.
            gradient.keys = {{engine::Color(0.55f, 0.78f, 0.95f, 1), 0}};
            return;
        }
        std::string blend = "Linear";
        g.ReadChoice("blendMode", blend, {"Linear", "Discrete"});
        gradient.blendMode =
            blend == "Discrete" ? CustomGradient::BlendMode::Discrete : CustomGradient::BlendMode::Linear;
        g.Read("randomizeColour", gradient.randomizeColour);
        const Json& keys = g.Member("keys");
        if (!keys.is_array() || keys.empty())
            return Fail("backgroundColour.keys must list at least one colour key");
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string at = "backgroundColour.keys[" + std::to_string(i) + "]";
            // The object test comes first so that value() is only called on objects. A missing
            // colour or time then reads as null and is refused below.
            const auto colour = keys[i].is_object() ? Colour(keys[i].value("colour", Json())) : std::nullopt;
            const auto time =
                keys[i].is_object() ? engine::JsonAs<float>(keys[i].value("time", Json())) : std::nullopt;
            if (!colour || !time || !(*time >= -1000 && *time <= 1000))
                return Fail(at + " needs a \"colour\" [r, g, b(, a)] from 0 to 1 and a \"time\"");
            // Equal times pass, which allows a hard step: 0, 0.5, 0.5 is accepted, while 0, 0.5,
            // 0.4 fails at keys[2].
            if (!gradient.keys.empty() && *time < gradient.keys.back().time)
                return Fail(at + " comes before the key above it; keys go by ascending time");
            gradient.keys.push_back({*colour, *time});
        }
    }

    void ReadOldBands(std::vector<GameTheme::BackgroundThemeOptionOld>& bands) {
        const Json& raw = file_.Member("backgroundThemeOptionsOld");
        if (raw.is_null()) return;
        const std::vector<engine::DesignerObject> list = file_.Objects("backgroundThemeOptionsOld");
        // Fewer objects than raw entries means that some entry is not an object.
        if (!raw.is_array() || list.size() != raw.size())
            return Fail("backgroundThemeOptionsOld must be a list of bands");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = "backgroundThemeOptionsOld[" + std::to_string(i) + "]";
            GameTheme::BackgroundThemeOptionOld band;
            const Json& startLayer = list[i].Member("startLayer");
            // A missing startLayer counts as 1, so only the first band can leave it out. Starts of
            // 1 and 5 pass; 5 and 5 do not.
            const auto start = startLayer.is_null() ? std::optional<int>(1) : engine::JsonAs<int>(startLayer);
            // Layer 0 is the base piece, and a later band starting at or below an earlier one is never used.
            if (!start || *start < 1 || (!bands.empty() && *start <= bands.back().startLayer))
                return Fail(at + ".startLayer must be a whole number of 1 or more, above the band before it");
            band.startLayer = *start;
            list[i].Read("random", band.random);
            // A fault in here does not stop the loop, but it is recorded and Read drops the theme.
            band.backgrounds = Pieces(list[i], "backgrounds", at + ".backgrounds", 1);
            bands.push_back(std::move(band));
        }
    }

    void ReadSidePieces(std::vector<GameTheme::BackGroundThemeOptionsNew>& sides) {
        const Json& raw = file_.Member("backgroundThemeOptionsNew");
        if (raw.is_null()) return;
        const std::vector<engine::DesignerObject> list = file_.Objects("backgroundThemeOptionsNew");
        if (!raw.is_array() || list.size() != raw.size())
            return Fail("backgroundThemeOptionsNew must be a list of side-piece sets");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = "backgroundThemeOptionsNew[" + std::to_string(i) + "]";
            GameTheme::BackGroundThemeOptionsNew set;
            // Both sides need a piece for each index from 0 to 3, so a set with three on one side
            // costs the theme. More than four are accepted.
            set.leftSprites = Pieces(list[i], "leftSprites", at + ".leftSprites", kSidePieceCount);
            set.rightSprites = Pieces(list[i], "rightSprites", at + ".rightSprites", kSidePieceCount);
            sides.push_back(std::move(set));
        }
    }

    engine::DesignerObject file_;
    std::string name_;
    fs::path artDir_;
    // Set in Read before the pieces are built; stays 1 when the file gives no usable value.
    float influence_ = 1;
    // Empty means that no fault has been found so far.
    std::string error_;
};

// A sky and nothing else: what the scene shows when even the default theme's file cannot be used.
std::shared_ptr<GameTheme> PlainTheme() {
    // Made directly instead of through ThemeReader, so the rules on a needed base picture and beam
    // do not apply, and no file has to be readable.
    auto theme = std::make_shared<GameTheme>();
    theme->name = ThemeCatalogue::kDefaultTheme;
    theme->NewTheme = true;
    theme->backgroundColour.keys = {{engine::Color(0.55f, 0.78f, 0.95f, 1), 0},
                                    {engine::Color(0.2f, 0.25f, 0.5f, 1), 1}};
    return theme;
}
}  // namespace

// The reader lives only for this call, so what it returns must not point back into it. The error
// text leaves out the file's name, which Load adds in its log line.
std::shared_ptr<GameTheme> ThemeCatalogue::Parse(std::string_view text, const std::string& name,
                                                 const fs::path& artDir, const std::string& source,
                                                 std::string& error) {
    const std::optional<Json> json = engine::ParseJson(text);
    if (!json || !json->is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    return ThemeReader(*json, name, artDir, source).Read(error);
}

// Starts from the built-in values and overwrites those the file gives in range, so the result can
// be used even when the text is not JSON.
BackgroundSettings ThemeCatalogue::ParseBackground(std::string_view text, const std::string& source) {
    BackgroundSettings b;
    const std::optional<Json> json = engine::ParseJson(text);
    if (!json || !json->is_object()) {
        engine::Log::Error(source + " is not a JSON object; the background keeps its built-in settings");
        return b;
    }
    const engine::DesignerObject file(*json, source);
    file.Read("verticalSpacing", b.verticalSpacing, {0.5f, 100});
    file.Read("safezone", b.safezone, {-50, 50});
    file.Read("spaceHeight", b.spaceHeight, {-100, 100000});
    file.Read("keepDistance", b.keepDistance, {10, 1000});
    // Three cases: a text is taken as it is, any other value is refused with a message, and a
    // missing or null field quietly keeps the built-in name.
    if (const auto space = engine::JsonAs<std::string>(file.Member("midGameSpaceTheme")))
        b.midGameSpaceTheme = *space;
    else if (!file.Member("midGameSpaceTheme").is_null())
        file.Refuse("midGameSpaceTheme", "is not a theme name", b.midGameSpaceTheme);
    return b;
}

ThemeCatalogue ThemeCatalogue::Load(const fs::path& dataDir, const fs::path& artDir) {
    ThemeCatalogue c;
    const fs::path backgroundFile = dataDir / "background.json";
    if (const auto text = engine::AtomicFile::Read(backgroundFile, kMaxThemeBytes))
        c.background_ = ParseBackground(*text, backgroundFile.string());
    else
        engine::Log::Error("Themes: cannot read " + backgroundFile.string() +
                           "; the background keeps its built-in settings");

    c.themesDir_ = dataDir / "themes";
    std::vector<fs::path> files;
    // With an error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, and the code is looked at after the loop.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dataDir / "themes", ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) engine::Log::Error("Themes: cannot list " + (dataDir / "themes").string() + ": " + ec.message());
    // Directory order is unspecified, so sorting keeps the order of the themes the same from run
    // to run.
    std::sort(files.begin(), files.end());

    for (const fs::path& file : files) {
        const std::string name = file.stem().string();
        std::string error;
        std::shared_ptr<GameTheme> theme;
        if (const auto text = engine::AtomicFile::Read(file, kMaxThemeBytes))
            theme = Parse(*text, name, artDir, file.string(), error);
        else
            error = "cannot be read";
        if (!theme) {
            engine::Log::Error("Theme file " + file.string() + ": " + error + "; the theme is skipped");
            continue;
        }
        // Moves the default to the front while the others keep their sorted order: Beach, City,
        // Space becomes City, Beach, Space.
        if (name == kDefaultTheme)
            c.themes_.insert(c.themes_.begin(), std::move(theme));
        else
            c.themes_.push_back(std::move(theme));
    }
    // True both when the default's file is missing and when it was refused. Only a missing file is
    // logged here, because the loop above has already reported a refused one.
    if (c.themes_.empty() || c.themes_.front()->name != kDefaultTheme) {
        const fs::path defaultFile = dataDir / "themes" / (std::string(kDefaultTheme) + ".json");
        std::error_code exists;
        if (!fs::exists(defaultFile, exists))
            engine::Log::Error("Theme file " + defaultFile.string() +
                               " is missing; a plain sky stands in for the default theme");
        // From here on the catalogue holds at least one theme, and its first is the default.
        c.themes_.insert(c.themes_.begin(), PlainTheme());
    }
    return c;
}

// Built on the first call and kept until the program ends, so the returned reference can be held.
const ThemeCatalogue& ThemeCatalogue::Plain() {
    static const ThemeCatalogue plain = [] {
        ThemeCatalogue c;
        c.themes_.push_back(PlainTheme());
        // The built-in settings name a space theme, which this catalogue does not hold.
        c.background_.midGameSpaceTheme.clear();
        return c;
    }();
    return plain;
}

// Compares names exactly, including case, and returns null for an unknown one. The caller shares
// ownership of the theme with the catalogue.
std::shared_ptr<GameTheme> ThemeCatalogue::Find(std::string_view name) const {
    for (const auto& theme : themes_)
        if (theme->name == name) return theme;
    return nullptr;
}

// Only logs and changes nothing. It needs the folder that Load stored, and a name listed twice is
// reported twice.
void ThemeCatalogue::ReportMissing(const std::vector<std::string>& names) const {
    for (const std::string& name : names) {
        if (Find(name)) continue;
        const fs::path file = themesDir_ / (name + ".json");
        std::error_code ec;
        if (!fs::exists(file, ec))
            engine::Log::Error("Theme file " + file.string() + " is missing; the theme \"" + name +
                               "\" plays as the default");
    }
}

// Copies the names in catalogue order, so the default's comes first.
std::vector<std::string> ThemeCatalogue::Names() const {
    std::vector<std::string> names;
    for (const auto& theme : themes_) names.push_back(theme->name);
    return names;
}
