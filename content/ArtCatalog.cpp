/*
 * Turns the picture table into a catalog keyed by picture name. The loader reads and parses the
 * file, has each entry checked by ReadEntry, and then handles the optional slice itself. Failures
 * are graded: an unusable table gives an empty catalog, a bad entry loses that one picture, and a
 * bad slice loses only the slicing. Problems are logged, not thrown to the caller by these checks.
 */
#include "content/ArtCatalog.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"

namespace {
constexpr size_t kMaxCatalogBytes = 1 << 20;

void Complain(const std::filesystem::path& table, const std::string& what) {
    engine::Log::Error("The picture table '" + table.string() + "' " + what);
}

// Four numbers [left, bottom, right, top], none below 0, each pair together no more than the whole picture.
std::optional<engine::PictureSource::Insets> ReadInsets(const engine::Json& j) {
    if (!j.is_array() || j.size() != 4) return std::nullopt;
    std::array<float, 4> v{};
    for (size_t i = 0; i < 4; ++i) {
        const auto n = engine::JsonAs<float>(j[i]);
        // Written as a negated comparison so that NaN is refused along with negative numbers.
        if (!n || !(*n >= 0)) return std::nullopt;
        v[i] = *n;
    }
    // Opposite edges may meet but not cross: left 0.4 with right 0.6 passes and leaves no middle,
    // while 0.4 with 0.7 makes 1.1 and is refused.
    if (v[0] + v[2] > 1 || v[1] + v[3] > 1) return std::nullopt;
    return engine::PictureSource::Insets{v[0], v[1], v[2], v[3]};
}

std::optional<engine::PictureSource> ReadEntry(const engine::Json& j, const std::filesystem::path& artDir) {
    const std::string file = engine::JsonValue(j, "file", "");
    // Files stay inside the art folder: a name climbing out of it is refused.
    const std::filesystem::path relative = std::filesystem::path(file).lexically_normal();
    // Normalising first moves any climb to the front, so checking the first component is enough:
    // "a/../../b.svg" becomes "../b.svg" and is refused, while "a/../b.svg" becomes "b.svg" and
    // passes. The empty test must come first, because an empty path has no first component to
    // read.
    if (file.empty() || relative.is_absolute() || *relative.begin() == "..") return std::nullopt;
    engine::PictureSource source;
    source.file = artDir / relative;
    // Without a "reach" key the source keeps its own defaults; a present but malformed one rejects
    // the whole entry.
    if (j.contains("reach")) {
        const engine::Json& reach = j["reach"];
        if (!reach.is_array() || reach.size() != 4) return std::nullopt;
        std::array<float, 4> r{};
        for (size_t i = 0; i < 4; ++i) {
            const auto v = engine::JsonAs<float>(reach[i]);
            if (!v || *v < 0 || *v > 20) return std::nullopt;
            r[i] = *v;
        }
        source.reachLeft = r[0];
        source.reachBottom = r[1];
        source.reachRight = r[2];
        source.reachTop = r[3];
    }
    source.detail = engine::JsonValue(j, "detail", 1.f);
    if (!(source.detail > 0.01f && source.detail <= 4)) return std::nullopt;
    return source;
}
}  // namespace

engine::PictureCatalog LoadArtCatalog(const std::filesystem::path& artDir) {
    const std::filesystem::path table = artDir / "pictures.json";
    engine::PictureCatalog catalog;
    const auto text = engine::AtomicFile::Read(table, kMaxCatalogBytes);
    if (!text) {
        Complain(table, "could not be read; every picture is drawn as a stand-in");
        return catalog;
    }
    const auto json = engine::ParseJson(*text);
    if (!json || !json->is_object()) {
        Complain(table, "is not a JSON object; every picture is drawn as a stand-in");
        return catalog;
    }
    for (const auto& [name, entry] : json->items()) {
        auto source = ReadEntry(entry, artDir);
        if (!source) {
            Complain(table, "has a malformed entry \"" + name + "\"; it is skipped");
            continue;
        }
        // Bad insets cost the picture only its slicing: it is still drawn, stretched.
        if (entry.contains("slice")) {
            // Done here and not in ReadEntry, where a failure would drop the picture altogether.
            source->slice = ReadInsets(entry["slice"]);
            if (!source->slice)
                Complain(table, "gives \"" + name +
                                    "\" a \"slice\" that is not four numbers from 0 up, each pair within the "
                                    "picture; it is drawn stretched");
        }
        catalog.emplace(name, std::move(*source));
    }
    return catalog;
}
