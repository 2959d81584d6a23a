#pragma once

#include "com/lateboundinterface.h"

namespace repository {

// An interface the Java bridges ask the model's objects for by id (the tables of
// platform/repository/slots hold the same ids). Members are reached late-bound by name.
template <com::InterfaceIdText Id>
using BridgedInterface = com::LateBoundInterface<Id>;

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

// Session, catalogue and services; views, queries and model items; documents and types.
using IContext = BridgedInterface<"{6F727874-A448-4895-A64E-19A4E641123E}">;
using IConnector = BridgedInterface<"{BF8DBF7D-AB4F-4135-A1C0-F43DD3015C59}">;
using ICatalog = BridgedInterface<"{5430DFC4-A4AC-4DE0-916D-F56D093511B1}">;
using ICatalogItem = BridgedInterface<"{5659C4B7-8B0F-4B61-AF96-AE63605F99F1}">;
using IErrors = BridgedInterface<"{14B96E0E-4222-4636-A55C-D0F1A450E37E}">;
using IEMail = BridgedInterface<"{67144BD9-5502-449E-BCFE-5154CA821A89}">;
using IProperties = BridgedInterface<"{F04129AF-A579-4080-A31D-9737055353E1}">;
using IProperty = BridgedInterface<"{1FEA67D8-DFEE-4947-BEEF-C4AE254A98C0}">;
using IGUI = BridgedInterface<"{0809F63E-B1F8-435B-B6D3-8FB247BA605F}">;
using IVeltraCollection = BridgedInterface<"{827A7E57-2C2C-4EBA-8FA1-4FCA0A960F5F}">;
using IViews = BridgedInterface<"{67811340-CB37-4C1F-82EA-D96717526267}">;
using IView = BridgedInterface<"{F20ADD2A-1F50-4795-A766-FFFF594067DE}">;
using IQueries = BridgedInterface<"{33942EC3-1BA6-41AA-A35B-293A1890FD15}">;
using IQuery = BridgedInterface<"{17B33087-DEFF-4252-996C-F332DEC8F644}">;
using ICalderItem = BridgedInterface<"{3B5F5806-5A20-401C-8006-68BADB629846}">;
using ICalderItems = BridgedInterface<"{D92AF08E-C22F-4B1D-8D64-2D2B5084A303}">;
using IDocuments = BridgedInterface<"{EE270112-F49E-4C5F-ACCC-CB32CB41BA76}">;
using IDocument = BridgedInterface<"{BD9694B3-37EC-42B5-A255-1EBE4E3675A8}">;
using IDocTypes = BridgedInterface<"{7A27DC53-F782-4494-9B4B-46B205DD8547}">;
using IDocType = BridgedInterface<"{4CA7F218-6175-45C4-A096-A6D67ADFA394}">;

// Attribute and value; server information; packages; directory, templates, resources, log.
using IAttr = BridgedInterface<"{1EFC1797-7906-4962-B2F7-A221C498890D}">;
using IAttrValue = BridgedInterface<"{A8406E83-21B6-43BE-A591-A82E23E9C864}">;
using IServerInformation = BridgedInterface<"{3C6B1E0A-7F2D-4E59-8A14-6D0B2F9C5E31}">;
// Directory, templates, resources, transaction log.
using ILDAP = BridgedInterface<"{E5F3A2DE-D06A-427A-B443-217A5B6081F9}">;
using ITemplateManager = BridgedInterface<"{6970CB5B-65CA-4104-8D93-E37969075615}">;
using IResource = BridgedInterface<"{F74374F9-41BC-4B26-B485-2BFE9AC6CC65}">;
using ITLogTransaction = BridgedInterface<"{5047E829-D67E-4385-B38E-323BD9D5B2DF}">;
using ITLogEntry = BridgedInterface<"{2205D7EF-8590-47DD-9A0C-F560CA5A7A06}">;
using ITLogTransactions = BridgedInterface<"{A0AE5DDF-A3B6-4865-9E59-3C408B488EA0}">;
using ITLogEntries = BridgedInterface<"{5FBBD36D-C2B8-4FBD-91EF-65B7464C46D9}">;
using ITLogMaps = BridgedInterface<"{19E37C32-0A88-474A-A678-D4B4849776BA}">;
using ITLogMap = BridgedInterface<"{5A23EC96-7DF8-4067-A163-5A9255D65857}">;

// Packages and the requirement bucket.
using IRequirementBucket = BridgedInterface<"{B2B1A448-BA64-4F39-A2E0-FDA05CDBC32B}">;
using IRootPackage = BridgedInterface<"{F0F6A7C3-2B4E-4D1A-9C85-7E3B61D2A904}">;
using IElementPackage = BridgedInterface<"{5E2C9B17-3A6D-4F80-B1E4-92C7D05A6F38}">;
using IPackage = BridgedInterface<"{8D4A2F61-5C3B-4E97-A0D8-1B6E7C94F25A}">;
using IPackageable = BridgedInterface<"{2F7B9C04-6E1A-4D38-85B2-C3A90E5D7F16}">;

}  // namespace repository
