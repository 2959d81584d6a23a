#pragma once

#include "com/dispatchable.h"
#include "com/error.h"
#include "com/object.h"

#include <concepts>

namespace com {

// Makes the objects of one class (IClassFactory).
class ClassFactory : public Object {
public:
    // outer is the controlling object when the caller aggregates; a class that
    // does not support aggregation raises CLASS_E_NOAGGREGATION for it.
    virtual Ptr<Dispatchable> createInstance(const Ptr<Unknown>& outer = {}) = 0;
};

// The factory of class T: T() for a plain creation. Aggregation is refused
// unless T provides `static com::Ptr<com::Dispatchable> createAggregated(const com::Ptr<com::Unknown>& outer)`.
template <class T>
class ClassFactoryOf final : public ClassFactory {
public:
    Ptr<Dispatchable> createInstance(const Ptr<Unknown>& outer = {}) override {
        if (outer) {
            if constexpr (requires { { T::createAggregated(outer) } -> std::convertible_to<Ptr<Dispatchable>>; })
                return T::createAggregated(outer);
            else
                throw Error(CLASS_E_NOAGGREGATION);
        }
        return Ptr<Dispatchable>(makeObject<T>());
    }
};

template <class T>
Ptr<ClassFactory> makeClassFactory() {
    return Ptr<ClassFactory>(makeObject<ClassFactoryOf<T>>());
}

}  // namespace com
