#pragma once

// A floating shape: the range of its anchor.

#include "office/wordobject.h"

namespace office {

class WordShape final : public WordObject<WordShape> {
public:
    WordShape(std::shared_ptr<WordSession> session, com::Ptr<com::Dispatchable> anchor)
        : WordObject(std::move(session)), m_anchor(std::move(anchor)) {}
    com::Ptr<com::Dispatchable> anchor() const { return m_anchor; }
    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<com::Dispatchable> m_anchor;
};

}  // namespace office
