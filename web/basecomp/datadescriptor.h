#pragma once

#include "basecomp/interfaces.h"

#include "com/dispatch.h"

namespace basecomp {

// The fields of a baseline request.
struct BaselineRequest {
    bool history = false;
    bool discussion = false;
    bool traceability = false;
    bool cpt = false;
    QString label;
    QString location;
    QString baselineDesc;
    QString elementGuid;
    QString elementName;
    int32_t elementKey = 0;
    enumElementType elementType = eDocument;
    QString userName;
    QString userPassword;  // handed to the repository unchanged; never logged
    QString vlsFilePath;
    com::Ptr<com::Dispatchable> veltraProject;
    com::Ptr<IProject> baseCompProject;
};

// VlBaseComp.DataDescriptor: a plain record of a baseline request; every Let or Set stores
// its argument and every Get returns it.
class DataDescriptor final : public com::AutomationObject<DataDescriptor, IDataDescriptor> {
public:
    const BaselineRequest& values() const { return m_values; }
    BaselineRequest& values() { return m_values; }

    static const com::DispatchTable& dispatchTable();

private:
    BaselineRequest m_values;
};

}  // namespace basecomp
