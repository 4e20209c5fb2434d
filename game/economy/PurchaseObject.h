#pragma once
#include <functional>
#include <string>

#include "engine/core/Events.h"

// A designer asset the wallet keeps: a balance or an owned flag under an identifier. Held as
// std::shared_ptr and shared by every behaviour that refers to it. A change of its value is saved only when
// the changer calls OnModify() afterwards.
class PurchaseObject {
public:
    using ChangeEvent = std::function<void(PurchaseObject* changed)>;

    virtual ~PurchaseObject() = default;
    PurchaseObject(const PurchaseObject&) = delete;
    PurchaseObject& operator=(const PurchaseObject&) = delete;

    std::string name;           // the asset's own name, as analytics and the shop report it
    std::string payoutSubtype;  // the key its value is saved under
    engine::CallbackList<PurchaseObject*> OnChange;

    void OnModify() {
        if (OnChange.HasListeners()) OnChange.Invoke(this);
    }

protected:
    PurchaseObject() = default;
};
