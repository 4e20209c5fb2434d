/*
 * Turns the touches of a run into a text file and back, so that a replay can feed them in again on
 * the same frames. RecordingInput stands between the engine and another input source and notes
 * what passes; ReplayInput hands the noted touches out by frame number. The text has a header,
 * then one setting or touch per line. Reading is strict: the first bad line refuses the whole file
 * and is named in the error. Touches stay in frame order throughout, which the replay relies on.
 */
#include "app/InputRecording.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "app/RunLimits.h"
#include "engine/core/Time.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DateTime.h"

namespace {
// Compared with the whole first line, so even a trailing space or carriage return there refuses
// the file.
constexpr const char* kHeader = "crumbtower-recording 1";
// Hours of play at every frame's touch would stay far below this.
constexpr size_t kMaxRecordingBytes = 64 * 1024 * 1024;

// Floats as hex so positions read back bit for bit.
std::string Hex(float v) {
    // 1.5 becomes "0x1.8p+0". Widening to double is exact, so no bit is lost on the way.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", static_cast<double>(v));
    return buf;
}

// The words are views into the caller's text, which must outlive them. Runs of blanks yield no
// empty words, and a blank line yields none at all. A carriage return is not a blank, so it stays
// on the last word and makes a number there unreadable.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        const size_t end = line.find_first_of(" \t", i);
        const size_t stop = end == std::string_view::npos ? line.size() : end;
        words.push_back(line.substr(i, stop - i));
        i = stop;
    }
    return words;
}

// The whole word as a decimal integer of type T; a sign on an unsigned type, a prefix or any other
// character after the digits refuses it.
template <class T>
std::optional<T> WholeNumber(std::string_view word) {
    T value{};
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // Both checks are needed: "12x" parses without an error but stops at the 'x', while a number
    // too large for T reaches the end and fails through ec.
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// The whole word as a finite float, written as Save writes it (hex, "-0x1.8p+1") or in decimal.
std::optional<float> FiniteNumber(std::string_view word) {
    // The sign comes off first because from_chars takes no "0x", which stands behind the sign.
    // "-0x1.8p+1" becomes "1.8p+1", reads as 3 and returns as -3; negative zero keeps its sign
    // too.
    const bool negative = !word.empty() && word.front() == '-';
    std::string_view digits = negative ? word.substr(1) : word;
    auto format = std::chars_format::general;
    // A bare "0x" is too short for this branch; it is read as decimal, stops at the 'x' and is
    // refused.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits.remove_prefix(2);
        format = std::chars_format::hex;
    }
    // from_chars takes a sign of its own; one was already taken off.
    if (digits.empty() || digits.front() == '-' || digits.front() == '+') return std::nullopt;
    float value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, format);
    // from_chars also accepts "inf" and "nan", so the value itself has to be checked.
    if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

// Reads one line into the recording; the reason it cannot, or empty.
struct LineReader {
    InputRecording& r;
    // One flag for each kind that may come once; touches repeat freely. The kinds may come in any
    // order, and an absent one leaves the recording's default.
    bool seenSeed = false, seenGames = false, seenSeconds = false, seenModifiers = false, seenDate = false;

    std::string Read(const std::vector<std::string_view>& w) {
        // Needs at least one word, which Parse ensures by skipping blank lines.
        const std::string_view kind = w.front();
        if (kind == "seed") return Seed(w);
        if (kind == "games") return Games(w);
        if (kind == "max-game-seconds") return Seconds(w);
        if (kind == "modifiers") return Modifiers(w);
        if (kind == "launch-date") return LaunchDate(w);
        if (kind == "touch") return Touch(w);
        return "unknown line '" + std::string(kind) + "'";
    }

    // Marks the kind as seen before its value is checked, which is harmless as an error ends the
    // reading anyway.
    static std::string Once(bool& seen, std::string_view kind) {
        if (seen) return "a second '" + std::string(kind) + "' line";
        seen = true;
        return {};
    }

    std::string Seed(const std::vector<std::string_view>& w) {
        if (auto twice = Once(seenSeed, "seed"); !twice.empty()) return twice;
        // A wrong word count and an unreadable number both end up as nullopt, so one message
        // serves both.
        const auto seed = w.size() == 2 ? WholeNumber<uint64_t>(w[1]) : std::nullopt;
        if (!seed) return "'seed' needs one whole number from 0 to 18446744073709551615";
        r.seed = *seed;
        return {};
    }

    std::string Games(const std::vector<std::string_view>& w) {
        if (auto twice = Once(seenGames, "games"); !twice.empty()) return twice;
        const auto games = w.size() == 2 ? WholeNumber<int>(w[1]) : std::nullopt;
        if (!games || *games < 1 || *games > kMaxGamesPerRun)
            return "'games' needs one whole number from 1 to " + std::to_string(kMaxGamesPerRun);
        r.games = *games;
        return {};
    }

    std::string Seconds(const std::vector<std::string_view>& w) {
        if (auto twice = Once(seenSeconds, "max-game-seconds"); !twice.empty()) return twice;
        const auto seconds = w.size() == 2 ? FiniteNumber(w[1]) : std::nullopt;
        // Zero is refused because PlayOneGame would cap such a game right after its first frame.
        if (!seconds || !(*seconds > 0) || *seconds > kMaxGameSecondsLimit)
            return "'max-game-seconds' needs one number above 0 and at most " +
                   std::to_string(static_cast<int>(kMaxGameSecondsLimit));
        r.maxGameSeconds = *seconds;
        return {};
    }

    std::string Modifiers(const std::vector<std::string_view>& w) {
        if (auto twice = Once(seenModifiers, "modifiers"); !twice.empty()) return twice;
        if (w.size() < 2) return "'modifiers' needs at least one modifier name";
        for (size_t i = 1; i < w.size(); ++i) {
            const auto modifier = GameplayModifierFromName(w[i]);
            if (!modifier) return "unknown modifier '" + std::string(w[i]) + "'";
            // Names before an unknown one are already added by then, but Parse drops the whole
            // recording on an error.
            r.modifiers.push_back(*modifier);
        }
        return {};
    }

    std::string LaunchDate(const std::vector<std::string_view>& w) {
        if (auto twice = Once(seenDate, "launch-date"); !twice.empty()) return twice;
        const auto ticks = w.size() == 2 ? WholeNumber<int64_t>(w[1]) : std::nullopt;
        // The type is signed, so a negative number parses and has to be refused by range.
        // RunHeadless builds a DateTime straight from this value.
        if (!ticks || *ticks < 0 || *ticks > engine::DateTime::MaxTicks)
            return "'launch-date' needs one whole number of ticks from 0 to " +
                   std::to_string(engine::DateTime::MaxTicks);
        r.launchDateTicks = *ticks;
        return {};
    }

    std::string Touch(const std::vector<std::string_view>& w) {
        constexpr const char* usage = "'touch' needs frame, finger, x, y, dx, dy and phase (0 to 4)";
        // The kind and seven fields: x, y, dx and dy are words 3 to 6, and the phase is word 7.
        if (w.size() != 8) return usage;
        const auto frame = WholeNumber<uint64_t>(w[1]);
        const auto finger = WholeNumber<int>(w[2]);
        const auto phase = WholeNumber<int>(w[7]);
        std::optional<float> v[4];
        for (size_t i = 0; i < 4; ++i) v[i] = FiniteNumber(w[3 + i]);
        // The phase is held to the enum's range before the cast below.
        if (!frame || !finger || !phase || !v[0] || !v[1] || !v[2] || !v[3] || *phase < 0 ||
            *phase > static_cast<int>(engine::TouchPhase::Canceled))
            return usage;
        // Equal frames are fine, as two fingers may touch at once. Frames 10, 12, 11 are refused:
        // the replay walks the list once, so the touch at 11 would come up too late.
        if (!r.touches.empty() && *frame < r.touches.back().frame)
            return "touch at frame " + std::to_string(*frame) + " comes after frame " +
                   std::to_string(r.touches.back().frame);
        InputRecording::Entry e{};
        e.frame = *frame;
        e.touch.fingerId = *finger;
        e.touch.position = {*v[0], *v[1]};
        e.touch.deltaPosition = {*v[2], *v[3]};
        e.touch.phase = static_cast<engine::TouchPhase>(*phase);
        r.touches.push_back(e);
        return {};
    }
};
}  // namespace

bool InputRecording::Save(const std::string& path) const {
    return engine::AtomicFile::Write(path, ToText());
}

// Word order here must match LineReader, which picks the fields of a touch by position; a change
// to one needs the same change in the other.
std::string InputRecording::ToText() const {
    std::ostringstream out;
    out << kHeader << "\n"
        << "seed " << seed << "\n"
        << "games " << games << "\n"
        << "max-game-seconds " << Hex(maxGameSeconds) << "\n";
    // Written only when there are some, so a recording without modifiers reads as it always has.
    if (!modifiers.empty()) {
        out << "modifiers";
        for (GameplayModifiers m : modifiers) out << ' ' << GameplayModifierName(m);
        out << "\n";
    }
    // Without this line RunHeadless leaves the clock alone, and the replay plays on the current
    // day.
    if (launchDateTicks) out << "launch-date " << *launchDateTicks << "\n";
    for (const Entry& e : touches)
        out << "touch " << e.frame << ' ' << e.touch.fingerId << ' ' << Hex(e.touch.position.x) << ' '
            << Hex(e.touch.position.y) << ' ' << Hex(e.touch.deltaPosition.x) << ' ' << Hex(e.touch.deltaPosition.y)
            << ' ' << static_cast<int>(e.touch.phase) << "\n";
    return out.str();
}

std::optional<InputRecording> InputRecording::Load(const std::string& path, std::string& error) {
    const std::optional<std::string> text = engine::AtomicFile::Read(path, kMaxRecordingBytes);
    if (!text) {
        error = "cannot open recording '" + path + "'";
        return std::nullopt;
    }
    // The path doubles as the name in front of errors, as in "run.txt:3: ...".
    return Parse(*text, path, error);
}

std::optional<InputRecording> InputRecording::Parse(std::string_view text, const std::string& name,
                                                    std::string& error) {
    // With no newline, find gives npos and min turns it into the text's length. A file of just the
    // header then skips the loop and yields a recording of defaults.
    const size_t headerEnd = std::min(text.find('\n'), text.size());
    if (text.substr(0, headerEnd) != kHeader) {
        error = "'" + name + "' is not a crumbtower recording";
        return std::nullopt;
    }
    InputRecording r;
    LineReader reader{r};
    size_t lineNumber = 2;  // the header is line 1
    // The count goes up in the loop's own step, so blank lines that are skipped still count and
    // errors name the true line.
    for (size_t at = headerEnd + 1; at < text.size(); ++lineNumber) {
        const size_t stop = std::min(text.find('\n', at), text.size());
        const std::vector<std::string_view> words = Words(text.substr(at, stop - at));
        at = stop + 1;
        if (words.empty()) continue;
        if (std::string why = reader.Read(words); !why.empty()) {
            error = name + ":" + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        }
    }
    return r;
}

// The inner source fills the frame before anything is noted. The count goes up before the touches
// are stored, just as ReplayInput counts before it compares, so both sides number polls alike.
void RecordingInput::Poll(engine::InputFrame& frame) {
    inner_.Poll(frame);
    ++frame_;
    for (const engine::Touch& t : frame.touches) out_.touches.push_back({frame_, t});
}

void ReplayInput::Poll(engine::InputFrame& frame) {
    // Touches older than this poll are passed over, then those of this very poll are handed out.
    // With touches at 3, 3 and 5, poll 3 adds two, poll 4 none and poll 5 one. The position only
    // moves forward, so a replay runs through the list once.
    const uint64_t now = ++frame_;
    const auto& all = recording_.touches;
    while (next_ < all.size() && all[next_].frame < now) ++next_;
    while (next_ < all.size() && all[next_].frame == now) frame.touches.push_back(all[next_++].touch);
}
