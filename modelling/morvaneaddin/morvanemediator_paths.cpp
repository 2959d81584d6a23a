// MorvaneMediator: project paths of the model and its packages, path-map variables, and the
// element mappings that follow a moved project.
#include "morvanemediator.h"

#include "addincontext.h"
#include "modaddincontroller.h"
#include "veltramediator.h"

#include "modelling/shared/pathmaker.h"
#include "modelling/shared/pathmap.h"
#include "modelling/shared/pathmatcher.h"

#include "com/error.h"

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;

namespace {

// The entry of the association window's path-map list that stands for none.
constexpr qint32 kNoVariableEntry = 555;
// Lookup kind of a type by its GUID.
constexpr int kByGuid = 5;

// The mapping's codes in their writing order.
constexpr int32_t kMappingGuids[] = {mc::VeltraProjectPath, mc::VELTRAPROJECTGUID, mc::VELTRADOCTYPE,
                                     mc::VELTRAREQTYPE};
// The order is fixed by position: both writers fill an array of display names as requirement type,
// document type, project, and store entry i under code i. Reordering this list alone would file
// the names under the wrong codes.
constexpr int32_t kMappingNames[] = {mc::REQUIREMENTTYPE, mc::DOCUMENTYPE, mc::PROJECTNAME};

}  // namespace

// Looks a path-map variable up in the running application. The trimmed name loses one trailing
// control character and then its first character, whatever that is, so "$ROOT" is asked for as
// "ROOT". An empty answer, a com::Error or no application gives kNothing; when the lookup throws,
// sValue keeps what the caller passed in.
int16_t MorvaneMediator::getPathMapping(const QString& sVariable, QString& sValue) {
    if (!m_application)
        return kNothing;
    try {
        QString name = sVariable.trimmed();
        if (modAddinController::HasControlChars(name, true))
            name.chop(1);
        name = name.mid(1);
        sValue = m_application->PathMap()->GetActualPath(name);
        return sValue.isEmpty() ? kNothing : kDelivered;
    } catch (const com::Error&) {
        return kNothing;
    }
}

// Expands the leading variable of a path through a one-entry map built for this call. The code
// returned by getPathMapping is not looked at: a failed lookup leaves the value empty, and
// ExpandToExisting then works with an empty mapping.
QString MorvaneMediator::getCalderEnvVarExpanded(const QString& sPath) {
    const QString variable = modelling::PathMaker::getVarName(sPath);
    // getVarName hands the path itself back when there is no variable to split off, so there is
    // nothing to expand.
    if (variable == sPath)
        return sPath;
    QString value;
    getPathMapping(variable, value);
    modelling::PathMap map;
    map.SetPathMap(variable, value);
    return modelling::PathMaker::ExpandToExisting(sPath, map, m_context.g_colExpandedPaths);
}

// The reverse of getCalderEnvVarExpanded: replaces the part of a real path covered by the
// variable's value with the variable. It tries the paths as given, then their UNC forms, and
// returns sRealPath unchanged when neither matches.
QString MorvaneMediator::getCalderEnvVarSubstitution(const QString& sRealPath, const QString& sVariable,
                                                     const QString& sValue) {
    if (sVariable == m_context.text(kNoVariableEntry))
        return sRealPath;
    modelling::PathMap map;
    map.SetPathMap(sVariable, sValue);
    modelling::PathMatcher matcher;
    matcher.AddPathMapObject(map);
    if (matcher.CalculateSubstitution(sRealPath))
        return matcher.GetSimplifiedPath();
    // The UNC forms of both.
    try {
        // A variable can stand for several folders, so each fragment is converted on its own and
        // the list is joined again with ';' before it goes into the second map. The variable name
        // stays the same, so a UNC match also yields a path written with that variable.
        QStringList fragments;
        for (const QString& fragment : map.GetPathFragments())
            fragments.append(uncOf(fragment));
        modelling::PathMap uncMap;
        uncMap.SetPathMap(sVariable, fragments.join(u';'));
        modelling::PathMatcher uncMatcher;
        uncMatcher.AddPathMapObject(uncMap);
        if (uncMatcher.CalculateSubstitution(uncOf(sRealPath)))
            return uncMatcher.GetSimplifiedPath();
    } catch (const com::Error&) {
    }
    return sRealPath;
}

// Reads the four stored mapping values of the current model. The result depends on the path alone:
// a path with an empty GUID or empty types still counts as a mapping.
bool MorvaneMediator::getModelProjectPath(QString& sPath, QString& sGuid, QString& sDocType, QString& sReqType) {
    try {
        if (const Model model = currentModel()) {
            const com::Variant tool = com::Variant::missing();
            sPath = model->GetPropertyValue(mc::VeltraProjectPath, tool);
            sGuid = model->GetPropertyValue(mc::VELTRAPROJECTGUID, tool);
            sDocType = model->GetPropertyValue(mc::VELTRADOCTYPE, tool);
            sReqType = model->GetPropertyValue(mc::VELTRAREQTYPE, tool);
        }
        return !sPath.isEmpty();
    } catch (const com::Error&) {
        return false;
    }
}

// Opens the project through the Veltra mediator and turns the GUIDs into the names shown to the
// user. found stays false for a blank path, without a mediator, or when GetProject leaves the
// project empty. sPath is a non-const reference because it is handed on to GetProject as it is.
MorvaneMediator::ProjectNames MorvaneMediator::projectNames(QString& sPath, const QString& sGuid,
                                                            const QString& sDocType, const QString& sReqType) {
    ProjectNames names;
    if (sPath.trimmed().isEmpty() || !m_context.g_oVeltraMediator)
        return names;
    com::LateBound project;
    m_context.g_oVeltraMediator->GetProject(sPath, sGuid, project, false, true, false);
    if (!project)
        return names;
    names.found = true;
    names.project = project.get("Name").toString();
    // Each type is looked up in its own try block, so a type the project no longer has only leaves
    // its own name blank; found and the other names still stand.
    try {
        if (const com::LateBound docType = project.object("DocType", sDocType, kByGuid))
            names.docType = docType.get("Name").toString();
    } catch (const com::Error&) {
    }
    try {
        // The display form is prefix, colon, name: prefix "UC" and name "Use Case" give "UC: Use
        // Case".
        if (const com::LateBound reqType = project.object("ReqType", sReqType, kByGuid))
            names.reqType = reqType.get("ReqPrefix").toString() + QStringLiteral(": ") + reqType.get("Name").toString();
    } catch (const com::Error&) {
    }
    return names;
}

// Stores the mapping on the current model as seven properties: the path and three GUIDs, then the
// three names belonging to them. A blank path clears all seven. The project is opened before the
// first write, so a project that cannot be reached leaves the old mapping whole instead of half
// replaced.
bool MorvaneMediator::setModelProjectPath(QString sPath, const QString& sGuid, const QString& sDocType,
                                          const QString& sReqType) {
    bool written = false;
    try {
        const Model model = currentModel();
        if (!model)
            return false;
        const bool clear = sPath.trimmed().isEmpty();
        ProjectNames names;
        if (!clear) {
            names = projectNames(sPath, sGuid, sDocType, sReqType);
            // A project not opened (logon cancelled, not reachable) leaves the mapping alone.
            if (!names.found)
                return false;
        }
        // Built after projectNames, which takes sPath by reference, so the path stored is the one
        // that call left behind. The entries must stay in the order of kMappingGuids.
        const QString values[] = {sPath, sGuid, sDocType, sReqType};
        for (int i = 0; i < 4; ++i)
            written = model->CreateProperty(static_cast<mc::PropertyName>(kMappingGuids[i]), clear ? QString() : values[i]);
        // When clearing, projectNames was not called and names is still empty, so this loop blanks
        // the three names without a case of its own.
        const QString display[] = {names.reqType, names.docType, names.project};
        for (int i = 0; i < 3; ++i)
            written = model->CreateProperty(static_cast<mc::PropertyName>(kMappingNames[i]), display[i]);
        return written;
    } catch (const com::Error&) {
        return written;
    }
}

// Has no error handling of its own: a com::Error goes up to the callers, which turn it into false.
void MorvaneMediator::readMapping(const Package& package, QString& sPath, QString& sGuid, QString& sDocType,
                                  QString& sReqType) {
    sPath = package->GetPropertyValue(mc::VeltraProjectPath);
    sGuid = package->GetPropertyValue(mc::VELTRAPROJECTGUID);
    sDocType = package->GetPropertyValue(mc::VELTRADOCTYPE);
    sReqType = package->GetPropertyValue(mc::VELTRAREQTYPE);
}

// Picks one package and reads its mapping, without looking at parent packages. The order of choice
// is the package with sPackageId, the selected package, the parent of oElement, and last the
// package getElementPackage finds without an element. A selected package therefore goes before
// oElement.
bool MorvaneMediator::getPackageProjectPath(QString& sPath, QString& sGuid, QString& sDocType, QString& sReqType,
                                            const Item& oElement, const QString& sPackageId) {
    // Cleared first because the result is taken from it: with no package found, the caller's old
    // path must not count as a mapping.
    sPath.clear();
    try {
        Package package;
        if (!sPackageId.isEmpty())
            package = getPackageById(sPackageId);
        else if (!(package = getSelectedPackage()))
            package = oElement ? oElement->ParentPackage() : getElementPackage({});
        if (package)
            readMapping(package, sPath, sGuid, sDocType, sReqType);
        return !sPath.isEmpty();
    } catch (const com::Error&) {
        return false;
    }
}

// Stores the mapping on the selected package, or else on the element's package. Having no package
// counts as success. Unlike setModelProjectPath, it writes the path and GUIDs before the project
// is opened, so a project that is not found still gets them stored, with the three names blank.
bool MorvaneMediator::setPackageProjectPath(QString sPath, const QString& sGuid, const QString& sDocType,
                                            const QString& sReqType, const Item& oElement) {
    try {
        Package package = getSelectedPackage();
        if (!package)
            package = oElement ? oElement->ParentPackage() : getElementPackage({});
        if (!package)
            return true;
        const QString values[] = {sPath, sGuid, sDocType, sReqType};
        for (int i = 0; i < 4; ++i)
            package->CreateProperty(static_cast<mc::PropertyName>(kMappingGuids[i]), values[i]);
        const ProjectNames names = projectNames(sPath, sGuid, sDocType, sReqType);
        const QString display[] = {names.reqType, names.docType, names.project};
        for (int i = 0; i < 3; ++i)
            package->CreateProperty(static_cast<mc::PropertyName>(kMappingNames[i]), display[i]);
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

// Finds the mapping that applies at a place in the package tree: the nearest package upwards with
// a project path wins. With A holding B holding C and only A mapped, a start in C passes C and B
// and returns the values of A. Here oElement goes before the selection, the reverse of
// getPackageProjectPath.
bool MorvaneMediator::getNestedPackagePath(QString& sPath, QString& sGuid, QString& sDocType, QString& sReqType,
                                           const Item& oElement) {
    sPath.clear();
    try {
        Package package;
        if (oElement) {
            package = oElement->ParentPackage();
        } else if (!(package = getSelectedPackage())) {
            Item selected;
            if (getSelectedElement(selected))
                package = selected->ParentPackage();
        }
        while (package) {
            if (!package->GetPropertyValue(mc::VeltraProjectPath).isEmpty()) {
                readMapping(package, sPath, sGuid, sDocType, sReqType);
                return true;
            }
            // Tested after the package's own path, so a mapping on the top-level package is still
            // found before the walk ends.
            if (package->TopLevel())
                return false;
            package = package->ParentPackage();
        }
        return false;
    } catch (const com::Error&) {
        return false;
    }
}

// Blanks the mapping properties of one element. With bReqOnly just the requirement's id and name
// go, and the project and document association stays. Packages and models are left untouched but
// still answer kDelivered, because their properties hold the mapping of a whole subtree.
int16_t MorvaneMediator::clearElementMapping(const Item& oElement, bool bReqOnly) {
    if (!oElement)
        return kNoModel;
    const mc::ItemKind kind = oElement->IdentifyClass();
    if (kind == mc::ItemKind::UML_PACKAGE || kind == mc::ItemKind::UML_MODEL)
        return kDelivered;
    if (!bReqOnly) {
        for (const int32_t code : {mc::VeltraProjectPath, mc::VELTRAPROJECTGUID, mc::VELTRADOCUMENTNAME,
                                   mc::VELTRADOCUMENTGUID, mc::VELTRADOCTYPE, mc::VELTRAREQTYPE, mc::PROJECTNAME,
                                   mc::REQUIREMENTTYPE})
            setElementProperty(oElement, code, QString());
        if (kind == mc::ItemKind::UML_USECASE) {
            setElementProperty(oElement, mc::DOCUMENT_, QString());
            setElementProperty(oElement, mc::DOCUMENTYPE, QString());
        }
    }
    setElementProperty(oElement, mc::VELTRAREQUIREMENTID, QString());
    setElementProperty(oElement, mc::REQUIREMENT, QString());
    return kDelivered;
}

// Tells whether an element of the package, or of the selected package when none is given, is tied
// to a document or requirement. It is not a pure query: elements passed on the way that have a
// project path but no such tie are cleared. The search stops at the first hit, so later elements
// are not touched.
bool MorvaneMediator::PackageHasMappedElement(Package oPackage) {
    try {
        if (!oPackage)
            oPackage = getSelectedPackage();
        if (!oPackage)
            return false;
        const Items items = oPackage->GetAllItems();
        const int32_t count = items->count();
        // The collection counts from 1, so the last index is count itself.
        for (int32_t i = 1; i <= count; ++i) {
            const Item element = items->GetAt(static_cast<int16_t>(i));
            if (!element)
                continue;
            if (!element->GetPropertyValue(mc::VELTRADOCUMENTNAME).isEmpty() ||
                !element->GetPropertyValue(mc::VELTRAREQUIREMENTID).isEmpty())
                return true;
            if (!element->GetPropertyValue(mc::VeltraProjectPath).isEmpty())
                clearElementMapping(element, false);
        }
        return false;
    } catch (const com::Error&) {
        return false;
    }
}

bool MorvaneMediator::ElementProjectSameAsPackage(const Item& oElement) {
    if (!oElement)
        return false;
    try {
        const QString guid = oElement->GetPropertyValue(mc::VELTRAPROJECTGUID);
        // An element without a project GUID of its own has nothing that could differ from its
        // package.
        if (guid.isEmpty())
            return true;
        QString path, packageGuid, docType, reqType;
        getPackageProjectPath(path, packageGuid, docType, reqType, oElement, QString());
        return packageGuid == guid;
    } catch (const com::Error&) {
        return false;
    }
}

// Moves the elements of the whole model, not of one package, from the old project path to the new
// one. The comparison is exact, including letter case. Errors end the loop quietly and the answer
// is kDelivered all the same.
int16_t MorvaneMediator::SyncElementWithPackage(const QString& sOldPath, const QString& sNewPath) {
    try {
        const Model model = currentModel();
        if (!model)
            return kDelivered;
        const Items items = model->GetAllItems();
        const int32_t count = items->count();
        for (int32_t i = 1; i <= count; ++i) {
            const Item element = items->GetAt(static_cast<int16_t>(i));
            if (!element)
                continue;
            // Read once, before the re-pointing, and used again for the stale test below. An
            // element with the old path but neither document nor requirement is thus first given
            // sNewPath and then cleared.
            const QString path = element->GetPropertyValue(mc::VeltraProjectPath);
            const bool repointed = !path.trimmed().isEmpty() && path == sOldPath;
            if (repointed)
                setElementPropValue(element, QString::number(mc::VeltraProjectPath), sNewPath);
            const mc::ItemKind kind = element->IdentifyClass();
            // Packages and models take part in the re-pointing above but must not reach the stale
            // test: they normally carry a project path without any association.
            if (kind == mc::ItemKind::UML_MODEL || kind == mc::ItemKind::UML_PACKAGE)
                continue;
            // A project mapping without an association is stale, also one just re-pointed.
            if (!path.isEmpty() && element->GetPropertyValue(mc::VELTRADOCUMENTNAME).isEmpty() &&
                element->GetPropertyValue(mc::VELTRAREQUIREMENTID).isEmpty())
                clearElementMapping(element, false);
        }
    } catch (const com::Error&) {
    }
    return kDelivered;
}

int16_t MorvaneMediator::UpdateElementMapping(const QString& sOldPath, const QString& sNewPath, const Item& oElement) {
    return repoint(getElementPackage(oElement), sOldPath, sNewPath);
}

int16_t MorvaneMediator::UpdatePackageMapping(const QString& sOldPath, const QString& sNewPath) {
    return repoint(getSelectedPackage(), sOldPath, sNewPath);
}

// Shared end of UpdateElementMapping and UpdatePackageMapping, which differ only in how they find
// the package. A package that has a path gets sNewPath whatever the old one was; an unmapped
// package stays unmapped, yet the elements are still synchronised. Without a package nothing
// happens at all.
int16_t MorvaneMediator::repoint(const Package& package, const QString& sOldPath, const QString& sNewPath) {
    try {
        if (!package)
            return kDelivered;
        if (!package->GetPropertyValue(mc::VeltraProjectPath).trimmed().isEmpty())
            package->CreateProperty(mc::VeltraProjectPath, sNewPath);
        SyncElementWithPackage(sOldPath, sNewPath);
    } catch (const com::Error&) {
    }
    return kDelivered;
}

int16_t MorvaneMediator::UpdateModelMapping(const QString& sNewPath) {
    try {
        if (const Model model = currentModel()) {
            // Only an existing mapping is moved; a model without one does not gain one here. The
            // GUIDs and names stay, as the project is the same at another place.
            if (!model->GetPropertyValue(mc::VeltraProjectPath, com::Variant::missing()).isEmpty())
                model->CreateProperty(mc::VeltraProjectPath, sNewPath);
        }
    } catch (const com::Error&) {
    }
    return kDelivered;
}

}  // namespace morvaneaddin
