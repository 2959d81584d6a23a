/*
 * Declares the window object, which has no state beyond the session and serves only as the way to
 * the view.
 */
#pragma once

// The active window: its View.

#include "office/wordobject.h"
#include "office/wordview.h"

namespace office {

class WordWindow final : public WordObject<WordWindow> {
public:
    explicit WordWindow(std::shared_ptr<WordSession> session) : WordObject(std::move(session)) {}
    // A fresh WordView each time; the settings persist because they live in the session.
    com::Ptr<com::Dispatchable> view() const { return com::makeObject<WordView>(session()); }
    static const com::DispatchTable& dispatchTable();
};

}  // namespace office
