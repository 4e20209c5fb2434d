#pragma once
#include <concepts>
#include <memory>
#include <utility>

#include "engine/core/Log.h"

// A tuning field that holds either a literal constant or a shared variable asset (U, a GenericVariable<T>).
// Embedded by value in behaviours; starts out using its constant.
template <class T, class U>
class GenericReference {
public:
    bool useConstant = true;
    T constantVariable{};
    std::shared_ptr<U> variable;

    T Value() const {
        if (useConstant) return constantVariable;
        if (!variable) {
            engine::Log::Warning("A reference is not using constant but no variable is set!");
            return constantVariable;
        }
        return variable->Value();
    }

    // Without a variable the value is kept in the constant, so a later read (which warns) still sees it.
    void SetValue(T newValue) {
        if (useConstant || !variable)
            constantVariable = std::move(newValue);
        else
            variable->SetValue(std::move(newValue));
    }

    operator T() const { return Value(); }  // NOLINT: the reference reads as its value

    // V is the concrete reference type. Asking for a type that is not a reference of this family does
    // not compile, which is how a bad cast shows up here.
    template <std::derived_from<GenericReference> V>
    static V Copy(const V& original) {
        V copy;
        copy.TakeSnapshotOf(original);
        return copy;
    }

    template <std::derived_from<GenericReference> V>
    V Copy() const {
        V copy;
        copy.TakeSnapshotOf(*this);
        return copy;
    }

    // Leaves this reference's variable in place when other has none.
    template <std::derived_from<GenericReference> V>
    void CopyFrom(const V& other) {
        TakeSnapshotOf(other);
    }

    template <std::derived_from<GenericReference> V>
    void CopyTo(V& other) const {
        other.TakeSnapshotOf(*this);
    }

protected:
    GenericReference() = default;

private:
    // A copy gets a private variable holding the source's current value: later sets on either side
    // stay on that side.
    void TakeSnapshotOf(const GenericReference& source) {
        useConstant = source.useConstant;
        constantVariable = source.constantVariable;
        if (source.variable) {
            variable = std::make_shared<U>();
            variable->SetValue(source.variable->Value());
        }
    }
};
