#include "app/InputRecording.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Time.h"
#include "engine/storage/AtomicFile.h"

namespace {
constexpr const char* kHeader = "crumbtower-recording 1";

// Floats as hex so positions read back bit for bit.
std::string Hex(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", static_cast<double>(v));
    return buf;
}
}  // namespace

bool InputRecording::Save(const std::string& path) const {
    std::ostringstream out;
    out << kHeader << "\n"
        << "seed " << seed << "\n"
        << "games " << games << "\n"
        << "max-game-seconds " << Hex(maxGameSeconds) << "\n";
    for (const Entry& e : touches)
        out << "touch " << e.frame << ' ' << e.touch.fingerId << ' ' << Hex(e.touch.position.x) << ' '
            << Hex(e.touch.position.y) << ' ' << Hex(e.touch.deltaPosition.x) << ' ' << Hex(e.touch.deltaPosition.y)
            << ' ' << static_cast<int>(e.touch.phase) << "\n";
    return engine::AtomicFile::Write(path, out.str());
}

std::optional<InputRecording> InputRecording::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open recording '" + path + "'";
        return std::nullopt;
    }
    std::string line;
    if (!std::getline(in, line) || line != kHeader) {
        error = "'" + path + "' is not a crumbtower recording";
        return std::nullopt;
    }
    InputRecording r;
    int lineNumber = 1;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        bool ok = true;
        if (kind == "seed") ok = static_cast<bool>(fields >> r.seed);
        else if (kind == "games") ok = static_cast<bool>(fields >> r.games) && r.games > 0;
        else if (kind == "max-game-seconds") {
            std::string v;
            ok = static_cast<bool>(fields >> v);
            if (ok) r.maxGameSeconds = std::strtof(v.c_str(), nullptr);
            ok = ok && r.maxGameSeconds > 0;
        } else if (kind == "touch") {
            Entry e{};
            std::string x, y, dx, dy;
            int phase = 0;
            ok = static_cast<bool>(fields >> e.frame >> e.touch.fingerId >> x >> y >> dx >> dy >> phase) &&
                 phase >= 0 && phase <= static_cast<int>(engine::TouchPhase::Canceled) &&
                 (r.touches.empty() || r.touches.back().frame <= e.frame);
            if (ok) {
                e.touch.position = {std::strtof(x.c_str(), nullptr), std::strtof(y.c_str(), nullptr)};
                e.touch.deltaPosition = {std::strtof(dx.c_str(), nullptr), std::strtof(dy.c_str(), nullptr)};
                e.touch.phase = static_cast<engine::TouchPhase>(phase);
                r.touches.push_back(e);
            }
        } else {
            ok = false;
        }
        if (!ok) {
            error = path + ":" + std::to_string(lineNumber) + ": malformed line '" + line + "'";
            return std::nullopt;
        }
    }
    return r;
}

void RecordingInput::Poll(engine::InputFrame& frame) {
    inner_.Poll(frame);
    for (const engine::Touch& t : frame.touches) out_.touches.push_back({engine::Time::frameCount(), t});
}

void ReplayInput::Poll(engine::InputFrame& frame) {
    const uint64_t now = engine::Time::frameCount();
    const auto& all = recording_.touches;
    while (next_ < all.size() && all[next_].frame < now) ++next_;
    while (next_ < all.size() && all[next_].frame == now) frame.touches.push_back(all[next_++].touch);
}
