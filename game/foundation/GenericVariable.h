#pragma once
#include <functional>
#include <utility>

#include "engine/core/Events.h"

// A designer-authored asset holding one value, shared by every behaviour that refers to it.
// Held as std::shared_ptr; a value set at run time is seen by every holder.
template <class T>
class GenericVariable {
public:
    using ChangeValue = std::function<void(T value)>;

    virtual ~GenericVariable() = default;
    GenericVariable(const GenericVariable&) = delete;
    GenericVariable& operator=(const GenericVariable&) = delete;

    T Value() const { return value; }

    // No comparison with the old value: listeners hear every set, equal or not.
    void SetValue(T newValue) {
        value = std::move(newValue);
        if (OnChangeValue.HasListeners()) OnChangeValue.Invoke(value);
    }

    operator T() const { return Value(); }  // NOLINT: the asset reads as its value

    engine::CallbackList<T> OnChangeValue;

protected:
    GenericVariable() = default;

    T value{};
};
