/*
 * Exposes the component's two entry methods by name and passes each baseline request to the
 * object's own writer, so what the writer remembers lasts as long as this object.
 */
#include "basecomp/basecompapplication.h"

#include "basecomp/modcommon.h"

namespace basecomp {

BaseCompApplication::BaseCompApplication() {
    bindResourceTexts();
}

BaseCompApplication::~BaseCompApplication() = default;

bool BaseCompApplication::createProjectFromBaseLine() {
    startCreateProjectWizard();
    return false;
}

bool BaseCompApplication::createBaseLine(const com::Ptr<IDataDescriptor>& data) {
    const auto* record = dynamic_cast<const DataDescriptor*>(data.get());
    // The cast gives null both for a null pointer and for another implementation of the interface,
    // so either ends in error 424.
    if (!record)
        throw com::Error(com::kErrObjectRequired);
    return m_writer.createBaseLine(*record);
}

const com::DispatchTable& BaseCompApplication::dispatchTable() {
    static const auto table = com::DispatchTable::of<BaseCompApplication>(QStringLiteral("BaseCompApplication"))
        .method("CreateProjectFromBaseLine", &BaseCompApplication::createProjectFromBaseLine)
        .method("CreateBaseLine", &BaseCompApplication::createBaseLine);
    return table;
}

}  // namespace basecomp
