#pragma once

#include "basecomp/baselinewriter.h"
#include "basecomp/interfaces.h"

#include "com/dispatch.h"

namespace basecomp {

// VlBaseComp.BaseCompApplication: the entry object of the component. CreateBaseLine writes a
// baseline (BaselineWriter); CreateProjectFromBaseLine starts the create-project-from-baseline
// program and answers False, as it does not wait for it.
class BaseCompApplication final : public com::AutomationObject<BaseCompApplication, IBaseCompApplication> {
public:
    // Binds the component's resource texts; their failure fails the creation.
    BaseCompApplication();
    ~BaseCompApplication() override;

    bool createProjectFromBaseLine();
    // Without a record: 424.
    bool createBaseLine(const com::Ptr<IDataDescriptor>& data);

    static const com::DispatchTable& dispatchTable();

private:
    BaselineWriter m_writer;
};

}  // namespace basecomp
