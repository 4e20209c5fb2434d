/*
 * Edits one line of UTF-8 text while focused_ is set. ActivateInputField and DeactivateInputField
 * switch the platform's text entry together with that flag, and Update in between either ends the
 * edit or applies the frame's keys. Text from code and from the keyboard alike passes through
 * Acceptable before it reaches text_, and Show then redraws the label.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Utf8.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {
bool IsContinuation(unsigned char c) {
    // Bytes after the first in a UTF-8 character have the form 10xxxxxx: in C3 A9 (é), A9 & C0 is
    // 80.
    return (c & 0xC0) == 0x80;
}

// C0 controls, DEL and the C1 controls (U+0080 to U+009F, written C2 80 to C2 9F).
bool IsControl(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
    return character.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}
}  // namespace

std::string InputField::Acceptable(std::string_view text, std::string_view typed, size_t limit) {
    std::string out;
    size_t total = text.size();
    for (size_t i = 0; i < typed.size();) {
        const size_t n = Utf8SequenceLength(static_cast<unsigned char>(typed[i]));
        bool whole = n > 0 && i + n <= typed.size();
        for (size_t k = 1; whole && k < n; ++k)
            whole = IsContinuation(static_cast<unsigned char>(typed[i + k]));
        if (!whole) {  // a broken byte is skipped on its own
            ++i;
            continue;
        }
        const std::string_view character = typed.substr(i, n);
        i += n;
        if (IsControl(character)) continue;
        // Stops instead of skipping, so nothing slips in behind a character that did not fit. With
        // 4 bytes present and a limit of 5, typing "éa" adds nothing, though "a" alone would fit.
        if (limit > 0 && total + n > limit) break;
        out += character;
        total += n;
    }
    return out;
}

std::string InputField::WithoutLastCharacter(std::string_view text) {
    // For "aé" (61 C3 A9) the loop steps back over A9 to end = 2, and one byte less leaves "a".
    // Empty text stays empty.
    size_t end = text.size();
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text.substr(0, end > 0 ? end - 1 : 0));
}

std::string InputField::Masked(std::string_view text, std::string_view mask) {
    std::string out;
    for (const char c : text)
        if (!IsContinuation(static_cast<unsigned char>(c))) out += mask;
    return out;
}

void InputField::Set(std::string_view text, bool notify) {
    // The new text replaces the old, so the limit is counted from empty.
    std::string accepted = Acceptable({}, text, characterLimit);
    if (accepted == text_) return Show();
    text_ = std::move(accepted);
    Show();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    Select();
    Input::SetTextEntryActive(true);
    Show();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that calls this again does not raise onEndEdit
    // twice.
    focused_ = false;
    Input::SetTextEntryActive(false);
    Show();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEvent&) {
    ActivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    // Returning here means characters that arrive in the same frame as Enter are not added.
    if (Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Escape) || !IsInteractable())
        return DeactivateInputField();
    RectTransform* rect = rectTransform();
    for (const Touch& touch : Input::touches())
        if (touch.phase == TouchPhase::Began && (!rect || !rect->Contains(touch.position)))
            return DeactivateInputField();
    const EventSystem* events = EventSystem::current();
    if (events && events->currentSelectedGameObject() && events->currentSelectedGameObject() != gameObject())
        return DeactivateInputField();

    std::string edited = text_;
    // Backspace goes first, so the bytes it frees count towards the limit for this frame's typing.
    if (Input::GetKeyDown(Key::Backspace)) edited = WithoutLastCharacter(edited);
    edited += Acceptable(edited, Input::inputString(), characterLimit);
    if (edited != text_) {
        text_ = std::move(edited);
        Show();
        onValueChanged.Invoke(text_);
    }
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::OnDestroy() {
    // Gives the keyboard back without raising onEndEdit or touching the label.
    if (focused_) Input::SetTextEntryActive(false);
}

void InputField::Show() {
    if (!textComponent) return;
    const std::string shown = maskCharacter.empty() ? text_ : Masked(text_, maskCharacter);
    textComponent->text = focused_ ? shown + "|" : shown;
}

}  // namespace engine
