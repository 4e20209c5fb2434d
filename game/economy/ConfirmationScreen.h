#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"

namespace engine {
class TextLabel;
}

// The shop's shared "are you sure?" popup: shows a question and runs the callbacks of the current one.
class ConfirmationScreen : public engine::Behaviour {
public:
    using ConfirmationEvent = std::function<void()>;

    engine::Ref<engine::TextLabel> displayText;
    engine::DesignerEvent<> onAccept;
    engine::DesignerEvent<> onDecline;

    // Opens the popup with this question; the callbacks replace those of any earlier question.
    void SetupConfirmation(const std::string& text, ConfirmationEvent acceptEvent, ConfirmationEvent declineEvent);
    // Answers the open question and closes the popup. With no question open (the popup hidden, say by a
    // second tap on the same button) nothing happens, so one question is answered once.
    void Accept();
    void Decline();

private:
    bool Answer(const ConfirmationEvent& chosen, engine::DesignerEvent<>& designerEvent);

    ConfirmationEvent OnAcceptEvent;
    ConfirmationEvent OnDeclineEvent;
};
