#pragma once

#include "com/classfactory.h"
#include "com/guid.h"

#include <QHash>
#include <QString>

#include <utility>
#include <vector>

namespace basecomp {

// The class objects of the outside classes an object creates again and again (a baseline
// creates several export objects per file), each looked up once and kept as long as the
// owner lives.
class ClassObjects {
public:
    com::Ptr<com::Dispatchable> create(const com::Guid& clsid);
    com::Ptr<com::Dispatchable> create(const QString& progId);

private:
    com::Ptr<com::ClassFactory> factory(const com::Guid& clsid);

    std::vector<std::pair<com::Guid, com::Ptr<com::ClassFactory>>> m_factories;
    QHash<QString, com::Guid> m_clsids;  // by ProgID in lower case
};

}  // namespace basecomp
