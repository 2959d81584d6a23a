#pragma once

#include "com/dispatchable.h"
#include "com/guid.h"

#include <cstddef>
#include <string_view>

namespace repository {

// The braced text of an interface id as a template argument.
template <size_t N>
struct InterfaceIdText {
    consteval InterfaceIdText(const char (&text)[N]) {
        for (size_t i = 0; i < N; ++i)
            chars[i] = text[i];
    }
    char chars[N];
};

// An interface the Java bridges ask the model's objects for by id (the tables of
// platform/repository/slots hold the same ids). Members are reached late-bound by name.
template <InterfaceIdText Id>
class BridgedInterface : public virtual com::Dispatchable {
public:
    static constexpr com::Guid kIid = com::Guid::literal(std::string_view(Id.chars, sizeof(Id.chars) - 1));
};

using IRelatedProjectContexts = BridgedInterface<"{CA1A129D-180B-4C0C-9A21-054C11647FA9}">;
using IRelatedProjectContext = BridgedInterface<"{1AA5B817-7AA5-44D5-A96C-C39B9A9613E0}">;
using IDiscussions = BridgedInterface<"{40106EAB-D2CE-45CA-9053-04B2F84555FA}">;
using IDiscussionLinks = BridgedInterface<"{5D30AFD0-4394-4244-AC99-E12FE6AD2E2D}">;
using IResponses = BridgedInterface<"{E0A47E72-C261-45EE-AB6E-484C8A4CF532}">;
using IDiscussion = BridgedInterface<"{ACA42352-F60C-4F67-B9F0-75CC33017EE8}">;
using IResponse = BridgedInterface<"{97F49AA4-0140-4EAD-A360-AA10782CD2B7}">;
using IRequirements = BridgedInterface<"{5A98557C-012F-4E35-893B-2B5AFD71F344}">;
using IRelationships = BridgedInterface<"{1D1E0A54-C3B7-4FE4-B457-1E36383062D4}">;
using IRelationship = BridgedInterface<"{97115647-4C10-4A37-AA7A-9728FCD599CE}">;
using IRevisions = BridgedInterface<"{EF40C65C-BFAC-4170-BB8D-E42812388AFD}">;
using IRevision = BridgedInterface<"{E23A2E18-FFD2-406C-BCBA-000EFEFC96AB}">;
using IReqTypes = BridgedInterface<"{66A44AFD-F898-4C3A-B499-17D695DF65C4}">;
using IReqType = BridgedInterface<"{6C74AB7D-4CAA-4E26-B171-5A4C5F07D3D1}">;
using IAttrs = BridgedInterface<"{4F46255D-8057-4472-A6D9-6CC705479A16}">;
using IAttrValues = BridgedInterface<"{8DE492EA-7E5F-49F0-80C7-1EF4E132BD40}">;
using IListItems = BridgedInterface<"{EEFA9F4B-50E1-4D03-8DA1-967DABCEF088}">;
using IListItem = BridgedInterface<"{192F0C79-43C3-4B11-8EE4-FBCE9CDCF3AB}">;
using IListItemValues = BridgedInterface<"{D8BE9884-5A91-4B98-8EA9-F746651B8931}">;
using IListItemValue = BridgedInterface<"{C3FCE60B-3CD6-41DE-8897-44C85DCA341C}">;
using ICustomTypes = BridgedInterface<"{17817815-1C75-452D-BEEA-DBF98C35FD50}">;
using ICustomType = BridgedInterface<"{A8766B78-6542-43D9-A9F9-57D24FA9063B}">;
using IUsers = BridgedInterface<"{AF6AC47A-443E-46AC-BA6C-15F9B7861179}">;
using IUser = BridgedInterface<"{D435B66C-CE13-4C0C-A17A-DD883FD9EF81}">;
using IGroups = BridgedInterface<"{CC94819E-B8FF-4E1E-A2A2-45B765768FE2}">;
using IGroup = BridgedInterface<"{B7C8A319-F48B-460F-8931-4CBB5647A518}">;
using IPermissions = BridgedInterface<"{08446D39-EB0C-4A08-A5AB-388A9FF71089}">;
using IPermission = BridgedInterface<"{2EB73330-F7C9-44F3-B0D1-525CFD2018BC}">;
using IApplication = BridgedInterface<"{8958F683-D304-4286-BAA6-03E3E37BD491}">;
using IProjects = BridgedInterface<"{6C0F3E51-8B2A-4D7E-9F14-3A5B2C71D0E6}">;
using IProject = BridgedInterface<"{11A68F11-C461-4DDF-ABAB-6FBD382DAD31}">;
using IRequirement = BridgedInterface<"{557F39C4-884A-47AB-9F5F-7EEAAF00021D}">;

}  // namespace repository
