#pragma once

#include "morvane/tessik/tessiklib.h"

#include <QString>

namespace vlmorvaneconduit {

// An element's unique id: its value of the alternative-id tag when the shared texts name that
// tag and the element holds a value other than "0", else the model's own id. The profile and
// tag names are read once, so a collection's fill reads them once for all its elements.
class UniqueIdReader {
public:
    UniqueIdReader();

    QString of(const tessik::Ptr<com::Unknown>& element) const;

private:
    QString m_profile;
    QString m_tag;
};

}  // namespace vlmorvaneconduit
