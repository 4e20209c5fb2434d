#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Events.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"

namespace engine {

// One line of text the player types. A click takes the keyboard; typed text goes on the end and Backspace
// takes the last character off. Enter, Escape or a press anywhere else ends the edit and raises onEndEdit
// with the text. Control characters are never taken in, and characterLimit (in bytes, 0: none) never cuts
// a character in two. The text shows in textComponent, with a caret while editing; a masked field shows
// one mask character per typed character instead, for passwords.
class InputField final : public Selectable {
public:
    DesignerEvent<std::string> onValueChanged;
    DesignerEvent<std::string> onEndEdit;
    Ref<TextLabel> textComponent;
    size_t characterLimit = 0;
    // Shown in place of each character; empty: the text itself.
    std::string maskCharacter;

    const std::string& text() const { return text_; }
    void SetText(std::string_view text) { Set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Set(text, false); }

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(const PointerEvent&) override;

    // `typed` as it may be added to `text`: without control characters or broken UTF-8, and cut at a whole
    // character where it would pass `limit` bytes (0: no limit).
    static std::string Acceptable(std::string_view text, std::string_view typed, size_t limit);
    // `text` without its last UTF-8 character.
    static std::string WithoutLastCharacter(std::string_view text);
    // `text` as a masked field shows it: `mask` once per UTF-8 character.
    static std::string Masked(std::string_view text, std::string_view mask);

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(std::string_view text, bool notify);
    void Show();

    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
