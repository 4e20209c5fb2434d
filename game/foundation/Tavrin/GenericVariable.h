#pragma once
#include <functional>
#include <utility>

#include "engine/core/Events.h"
#include "game/foundation/GenericVariable.h"

namespace Tavrin {

// The library's older variable asset: the game's variable plus OnChange, which hands listeners the
// variable itself. The protected base keeps the game's implicit conversion to T out of reach, as this
// copy never had one.
template <class T>
class GenericVariable : protected ::GenericVariable<T> {
    using Base = ::GenericVariable<T>;

public:
    using typename Base::ChangeValue;
    using ChangeEvent = std::function<void(GenericVariable& variable)>;

    using Base::OnChangeValue;
    using Base::Value;

    // OnChangeValue first, then OnChange, on every set.
    void SetValue(T newValue) {
        Base::SetValue(std::move(newValue));
        if (OnChange.HasListeners()) OnChange.Invoke(*this);
    }

    engine::CallbackList<GenericVariable&> OnChange;

protected:
    GenericVariable() = default;
};

}  // namespace Tavrin
