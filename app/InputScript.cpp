/*
 * Turns a text script into timed touches and key presses, collected in an engine::ScriptedInput.
 * Load reads the file and hands its text to Parse, which cuts each line into words, checks the
 * frame and lets a LineReader check the action's words before any input from that line is added.
 * The first bad line ends the parse and no script is returned. Frames must not go down from line
 * to line, because FreeFinger picks finger ids from the latest lift of each finger alone.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/Screen.h"

namespace {
struct KeyName {
    const char* name;
    engine::Key key;
};
// Names stay in lower case: KeyNamed lowers the script's word before comparing, so an entry with a
// capital would never match.
constexpr KeyName kKeys[] = {{"space", engine::Key::Space},
                             {"escape", engine::Key::Escape},
                             {"enter", engine::Key::Enter},
                             {"back", engine::Key::Back}};

// The lambda takes unsigned char because std::tolower is undefined for a negative char, which a
// byte above 127 may be.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Splits at runs of spaces and tabs, so leading, trailing or doubled blanks give no empty words.
// The views point into the caller's text, which must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// A whole number from 1 to the frame limit, written as plain digits.
bool ParseCount(std::string_view text, uint64_t& out) {
    // from_chars takes no leading blank or plus sign and reports overflow in ec; ptr == end
    // refuses trailing text, so "12x" fails although 12 was read. `out` may therefore be changed
    // even when the answer is false.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 1 && out <= InputScript::kMaxFrame;
}

// The isfinite test is needed because from_chars also reads "inf" and "nan" as floats.
bool ParseFinite(std::string_view text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Reads one line's action into the script, or says what is wrong with it.
class LineReader {
public:
    LineReader(const std::vector<std::string_view>& words, std::string& error)
        : words_(words), error_(error) {}

    // Counts the words after the frame and the action, hence the 2: "5 tap 10" has three words and
    // so one value where tap takes two. Parse refuses lines of fewer than two words beforehand, so
    // the subtraction cannot wrap. Call this before Point, Count or KeyNamed, which index the
    // words unchecked.
    bool Arity(const char* action, size_t count, const char* shape) {
        if (words_.size() - 2 == count) return true;
        error_ = std::string(action) + " takes " + shape + ", found " + std::to_string(words_.size() - 2) +
                 (words_.size() - 2 == 1 ? " value" : " values");
        return false;
    }
    // A point on the screen from the words at `index`, turned to the engine's origin at the bottom left.
    bool Point(size_t index, engine::Vector2& out) {
        const float width = static_cast<float>(engine::Screen::width());
        const float height = static_cast<float>(engine::Screen::height());
        float x = 0, y = 0;
        if (!Number(index, x) || !Number(index + 1, y)) return false;
        // The edges count as on the screen: x may equal the width and y the height.
        if (x < 0 || x > width || y < 0 || y > height) {
            error_ = "(" + std::string(words_[index]) + ", " + std::string(words_[index + 1]) +
                     ") is off the screen, which runs from (0, 0) at the top left to (" +
                     std::to_string(engine::Screen::width()) + ", " +
                     std::to_string(engine::Screen::height()) + ")";
            return false;
        }
        // Scripts count y downwards and the engine upwards: on a screen 960 high, a script's y of
        // 100 becomes 860.
        out = {x, height - y};
        return true;
    }
    bool Count(size_t index, uint64_t& out) {
        if (ParseCount(words_[index], out)) return true;
        error_ = "'" + std::string(words_[index]) + "' is not a number of frames (a whole number from 1)";
        return false;
    }
    bool KeyNamed(size_t index, engine::Key& out) {
        const std::string name = Lower(words_[index]);
        for (const KeyName& k : kKeys)
            if (name == k.name) {
                out = k.key;
                return true;
            }
        error_ = "unknown key '" + std::string(words_[index]) + "' (space, escape, enter or back)";
        return false;
    }

private:
    bool Number(size_t index, float& out) {
        if (ParseFinite(words_[index], out)) return true;
        error_ = "'" + std::string(words_[index]) + "' is not a number";
        return false;
    }

    // Both references belong to the Parse call, so a reader serves one line and must not outlive
    // its words.
    const std::vector<std::string_view>& words_;
    std::string& error_;
};
}  // namespace

// Gives the lowest finger whose lift lies strictly before `frame`, and books it until `until`; a
// new id is added when none is free. The frame of the lift itself still counts as taken: a tap at
// frame 5 books finger 0 until 6, so a tap at 6 gets finger 1, and one at 7 gets finger 0 again.
int InputScript::FreeFinger(uint64_t frame, uint64_t until) {
    for (size_t id = 0; id < fingerDownUntil_.size(); ++id)
        if (fingerDownUntil_[id] < frame) {
            fingerDownUntil_[id] = until;
            return static_cast<int>(id);
        }
    fingerDownUntil_.push_back(until);
    return static_cast<int>(fingerDownUntil_.size() - 1);
}

std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& name,
                                              std::string& error) {
    InputScript script;
    uint64_t previousFrame = 0;
    int lineNumber = 0;
    // Captures lineNumber by reference, so the message names the line being read when it is
    // called.
    auto refuse = [&](const std::string& reason) {
        error = name + ":" + std::to_string(lineNumber) + ": " + reason;
        return std::nullopt;
    };
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        // Without a '#', find gives npos and substr keeps the whole line. The words are views into
        // `line`, valid only until the next getline.
        const std::vector<std::string_view> words = Words(std::string_view(line).substr(0, line.find('#')));
        if (words.empty()) continue;
        uint64_t frame = 0;
        if (!ParseCount(words[0], frame))
            return refuse("a line starts with its frame, a whole number from 1 to " +
                          std::to_string(kMaxFrame) + ", not '" + std::string(words[0]) + "'");
        // An equal frame is allowed, so several actions can start together.
        if (frame < previousFrame)
            return refuse("frame " + std::to_string(frame) + " comes after frame " +
                          std::to_string(previousFrame) + "; frames must not go down");
        if (words.size() < 2)
            return refuse("frame " + std::to_string(frame) + " has no action (tap, drag or key)");
        previousFrame = frame;

        const std::string action = Lower(words[1]);
        LineReader read(words, error);
        // The reader leaves a bare reason in `error`; refuse puts the script's name and the line
        // number before it.
        const auto failed = [&] { return refuse(std::string(error)); };
        if (action == "tap") {
            engine::Vector2 at;
            // The order matters: || stops at the first failure, so Point never indexes a word that
            // Arity found missing.
            if (!read.Arity("tap", 2, "X Y") || !read.Point(2, at)) return failed();
            script.input_.AddTap(frame, at, script.FreeFinger(frame, frame + 1));
        } else if (action == "drag") {
            engine::Vector2 from, to;
            uint64_t frames = 0;
            // Words 2 and 3 are the start, 4 and 5 the end, 6 the length. Frame and length are
            // each at most kMaxFrame, so their sum cannot overflow.
            if (!read.Arity("drag", 5, "X1 Y1 X2 Y2 FRAMES") || !read.Point(2, from) || !read.Point(4, to) ||
                !read.Count(6, frames))
                return failed();
            script.input_.AddDrag(frame, from, to, frames, script.FreeFinger(frame, frame + frames));
        } else if (action == "key") {
            engine::Key key{};
            if (!read.Arity("key", 1, "a key name") || !read.KeyNamed(2, key)) return failed();
            script.input_.AddKeyDown(frame, key);
            // The window's Space is a key and a tap in the middle of the screen; a script's is the same.
            if (key == engine::Key::Space) {
                const engine::Vector2 middle{static_cast<float>(engine::Screen::width()) / 2,
                                             static_cast<float>(engine::Screen::height()) / 2};
                script.input_.AddTap(frame, middle, script.FreeFinger(frame, frame + 1));
            }
        } else {
            return refuse("unknown action '" + std::string(words[1]) + "' (tap, drag or key)");
        }
    }
    // Clears whatever the caller's string held before, so a returned script comes with an empty
    // error.
    error.clear();
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    // A FIFO or a device would hang the read or never end.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "cannot read script '" + path +
                "': " + (std::filesystem::exists(path, ec) ? "not a regular file" : "no such file");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed open sets the fail state without end of file; unless caught here, the empty text
    // would parse as a valid script with no input.
    if (!in && !in.eof()) {
        error = "cannot read script '" + path + "'";
        return std::nullopt;
    }
    return Parse(text, path, error);
}
