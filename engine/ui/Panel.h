#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"

namespace engine {

// A screen or pop-up of the menus that is shown or hidden as a whole. Showing activates the panel's own
// object, hiding deactivates it, so a hidden panel's object is inactive. onShow and onHide are raised when
// the panel's state really changes.
class Panel final : public Behaviour {
public:
    DesignerEvent<> onShow;
    DesignerEvent<> onHide;

    void Show();
    void Hide();
    // Shows this panel and hides the other panels beside it (on objects under the same parent).
    void ShowSolo();
    bool IsShowing() const;
};

}  // namespace engine
