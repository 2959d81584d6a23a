#pragma once

#include "com/variant.h"

#include <QString>

namespace notification {

// Runs a check that reports its message; a failure fills an optional out
// argument of a late-bound call with it.
template <class Check>
bool withError(com::Variant& error, Check check) {
    QString text;
    const bool passed = check(&text);
    if (!passed && !error.isMissing())
        error.assign(com::Variant(text));
    return passed;
}

}  // namespace notification
