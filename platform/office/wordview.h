#pragma once

// The view of the active window: ShowHiddenText, which Find obeys.

#include "office/wordobject.h"

namespace office {

class WordView final : public WordObject<WordView> {
public:
    explicit WordView(std::shared_ptr<WordSession> session) : WordObject(std::move(session)) {}
    bool showHiddenText() const { return session()->showHiddenText; }
    void setShowHiddenText(bool on) { session()->showHiddenText = on; }
    static const com::DispatchTable& dispatchTable();
};

}  // namespace office
