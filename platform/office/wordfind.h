#pragma once

// Find of a range: Execute(text) narrows the range to the first hit inside
// it (letter case ignored; hidden text only while the view shows it).

#include "office/wordrange.h"

namespace office {

class WordFind final : public WordObject<WordFind> {
public:
    explicit WordFind(com::Ptr<WordRange> range) : WordObject(range->session()), m_range(std::move(range)) {}

    bool execute(const QString& findText);
    bool found() const { return m_found; }

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<WordRange> m_range;
    bool m_found = false;
};

}  // namespace office
