#pragma once

// The default interfaces of the component's classes (the type library's "_<Class>"), by
// interface identifier: what queryInterface answers and what typed arguments require.

#include "com/dispatchable.h"
#include "com/guid.h"

namespace basecomp {

#define VL_BASECOMP_INTERFACE(Name, iid)                                \
    class Name : public virtual com::Dispatchable {                      \
    public:                                                              \
        static constexpr com::Guid kIid = com::Guid::literal(iid);       \
    };

VL_BASECOMP_INTERFACE(IDataDescriptor, "{CEB00D34-859D-4415-B39A-7398078ADAC8}")
VL_BASECOMP_INTERFACE(IBaseCompApplication, "{FFAE5283-6DE2-46C5-910F-39437824A3F0}")
VL_BASECOMP_INTERFACE(IBaseCompYLX, "{A1927D5F-C40A-4C11-9306-F7C5615EFEC6}")
VL_BASECOMP_INTERFACE(IProject, "{78828D19-EA61-465E-894D-14DBF84077BF}")
VL_BASECOMP_INTERFACE(IDocuments, "{7289126C-BDC1-4CE1-8E5B-703F16C0C361}")
VL_BASECOMP_INTERFACE(IDocument, "{1FEC5AB6-AC51-408C-AF72-5C0A32898A09}")
VL_BASECOMP_INTERFACE(IViews, "{7AD9F537-1AD8-44EB-B770-B50D4DD2C542}")
VL_BASECOMP_INTERFACE(IView, "{69481CAB-9D50-451A-B64F-BD88075BA6A0}")
VL_BASECOMP_INTERFACE(IPackage, "{F5AA7C6F-A7FB-4740-87F7-72EDC0FBA0D9}")
VL_BASECOMP_INTERFACE(IPackages, "{8951E7B3-D146-42B0-979D-4F5AD4254D53}")
VL_BASECOMP_INTERFACE(IExternalProject, "{651FBFDA-1E7B-43ED-A9E8-AC1BDCFE7234}")
VL_BASECOMP_INTERFACE(IExternalProjects, "{92D9419E-6A8D-4571-B85A-0F5F945D499B}")
VL_BASECOMP_INTERFACE(ICatalog, "{10C18FF6-F30A-410B-B233-C4E4940954A5}")
VL_BASECOMP_INTERFACE(ICatalogItem, "{6EAFD784-D567-411E-8472-EC0BF5BAA8ED}")

#undef VL_BASECOMP_INTERFACE

// The kind of element a baseline is made of.
enum enumElementType : int32_t {
    eDocument = 0,
    eView = 1,
    ePackage = 2,
    eProject = 3,
};

}  // namespace basecomp
