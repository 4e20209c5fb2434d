/*
 * Splits tagged text into runs of one style in a single pass, and builds the plain text by joining
 * those runs, so both always agree on what counts as a tag.
 */
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {
namespace {
// Just the text is lowered, so tag must be given in lower case. The cast keeps bytes above 127
// valid for tolower.
bool StartsWithTag(std::string_view text, std::string_view tag) {
    if (text.size() < tag.size()) return false;
    for (size_t i = 0; i < tag.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != tag[i]) return false;
    return true;
}
}  // namespace

std::vector<TextLabel::Run> TextLabel::ParseRichText(std::string_view text) {
    struct Tag {
        std::string_view name;
        int* depth;
        int step;
    };
    int bold = 0, underline = 0;
    const std::array<Tag, 4> tags{
        {{"<b>", &bold, 1}, {"</b>", &bold, -1}, {"<u>", &underline, 1}, {"</u>", &underline, -1}}};

    std::vector<Run> runs;
    // Extends the last run while the style is unchanged. Runs start with a character, so "<b></b>"
    // yields none, while "a<B>b</b>c" yields three.
    auto append = [&](char c) {
        const bool b = bold > 0, u = underline > 0;
        if (runs.empty() || runs.back().bold != b || runs.back().underline != u) runs.push_back({"", b, u});
        runs.back().text += c;
    };
    for (size_t i = 0; i < text.size();) {
        const Tag* found = nullptr;
        if (text[i] == '<')
            for (const Tag& t : tags)
                if (StartsWithTag(text.substr(i), t.name)) found = &t;
        if (!found) {
            append(text[i++]);
            continue;
        }
        *found->depth = std::max(0, *found->depth + found->step);
        // The depth stops at 0 above, so in "</b><b>x" the x is still bold; a count of -1 would
        // have swallowed the opening tag.
        i += found->name.size();
    }
    return runs;
}

std::string TextLabel::PlainText() const {
    std::string out;
    for (const Run& r : ParseRichText(text)) out += r.text;
    return out;
}

}  // namespace engine
