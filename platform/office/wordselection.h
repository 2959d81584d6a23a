#pragma once

// The selection of the active document: a span set by Start, End and
// WholeStory, with its Range, Fields and Font.

#include "office/wordobject.h"

namespace office {

class WordRange;

class WordSelection final : public WordObject<WordSelection> {
public:
    explicit WordSelection(std::shared_ptr<WordSession> session) : WordObject(std::move(session)) {}
    int32_t start() const { return session()->selectionStart; }
    void setStart(int32_t start);
    int32_t end() const { return session()->selectionEnd; }
    void setEnd(int32_t end);
    com::Ptr<com::Dispatchable> range() const;
    void wholeStory();
    com::Ptr<com::Dispatchable> fields() const;
    com::Ptr<com::Dispatchable> font() const;
    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<WordRange> current() const;
};

}  // namespace office
