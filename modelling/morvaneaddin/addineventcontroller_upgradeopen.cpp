// AddinEventController: the association properties of an imported model filled in after it was
// opened — the full set on the design elements its project's requirements link to, and the
// display names of the model, its packages and use cases from the GUIDs they hold.
#include "addineventcontroller.h"
#include "addineventcontroller_p.h"

#include "addincontext.h"
#include "formparts.h"
#include "veltramediator.h"

#include "modelling/shared/backlinkattrs.h"

#include "com/error.h"

#include <functional>

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;

namespace {

// The prefix is not spelled out here. This id fetches it from the context's texts, and the same
// fetched value drives the existence check, the type lookup and the requirement query.
constexpr qint32 kDesignElementPrefix = 1120;
constexpr int32_t kTypeByPrefix = 1;
constexpr int32_t kTypeByPrefixText = 4;
constexpr int32_t kByPrefix = 2;
constexpr int32_t kRequirementWeight = 4;
constexpr int32_t kPageSize = 1000;
constexpr int32_t kResultMode = 2;
constexpr int32_t kByPosition = 3;
constexpr int32_t kValueByLabel = 4;
constexpr int32_t kTypeByGuid = 5;
constexpr int32_t kDocumentByGuid = 7;
constexpr int32_t kRequirementByGuid = 9;
constexpr int32_t kLookupWeight = 2;
constexpr int32_t kTagWithPrefix = 2;

// Text made only of whitespace counts as empty, so a GUID of three spaces is treated like a
// property that was never set and no lookup is made with it.
bool blank(const QString& text) { return text.trimmed().isEmpty(); }

// The project of that GUID in the list; Nothing when it is not there.
com::LateBound projectOf(AddinEventController::Projects& projects, const QString& guid) {
    // Item() may raise for a key it does not hold. Turning that into an empty object lets callers
    // use a plain test. Any other COM error raised by the lookup ends the same way.
    try {
        return projects.Item(guid);
    } catch (const com::Error&) {
        return {};
    }
}

// The text of the requirement's value of that label; "" when it has none or it cannot be read.
QString valueText(const com::LateBound& values, const char* label) {
    // The error is caught per value, so one unreadable label costs only that value and not the
    // caller's whole loop over the requirements.
    try {
        const com::LateBound value = values.object("Item", QString::fromLatin1(label), kValueByLabel);
        // The lookup can also give an empty object without raising, so it is tested before its
        // Text is read.
        return value ? value.get("Text").toString() : QString();
    } catch (const com::Error&) {
        return {};
    }
}

// Case is ignored but surrounding spaces are not: "Package" gives true, "Class" gives false. Empty
// text gives false too, so a requirement whose kind cannot be read is still looked up by its item
// id.
bool namesNoDesignElement(const QString& kind) {
    const QString lower = kind.toLower();
    return lower == u"package" || lower == u"category" || lower == u"model";
}

// Nothing is caught here. A COM error for a GUID that cannot be resolved travels to the calling
// method's handler and ends its walk.
QString typeName(const com::LateBound& project, const char* member, const QString& guid) {
    return project.object(member, guid, kTypeByGuid).get("Name").toString();
}

}  // namespace

// Works from the requirements towards the model: each requirement holds the id of an element, and
// that element receives the properties. Elements that no returned requirement names are left
// alone. A COM error outside the inner handlers ends the walk quietly.
void AddinEventController::UpdateDesignElemPropsOnUpgradeOpen(const mc::Ptr<mc::IMorvaneModel>& model,
                                                              Projects& projects) {
    try {
        const QString projectGuid = model->GetPropertyValue(mc::VELTRAPROJECTGUID, com::Variant::missing());
        if (blank(projectGuid))
            return;
        const com::LateBound project = projectOf(projects, projectGuid);
        if (!project)
            return;
        // The project's path, names and type GUID are the same for every element, so they are read
        // once, ahead of the loop.
        const QString projectPath = formparts::uncOf(project.get("VLSFilepath").toString());
        const QString prefix = m_context.text(kDesignElementPrefix);
        // Checked before the type is fetched, so a project without this requirement type leaves
        // here and not through a COM error.
        if (!m_context.g_oVeltraMediator->ReqTypeExists(project, prefix, kTypeByPrefix))
            return;
        const com::LateBound reqType = project.object("ReqType", prefix, kTypeByPrefixText);
        const QString reqTypeGuid = reqType.get("GUID").toString();
        const QString reqTypeName = reqType.get("Name").toString();
        const QString projectName = project.get("Name").toString();
        m_context.g_oVeltraMediator->WriteLogFile(project, model);
        const com::LateBound requirements =
            project.object("GetRequirements", prefix, kByPrefix, kRequirementWeight, 0, kPageSize, kResultMode);
        if (!requirements)
            return;
        // Positions start at 1 and include Count: with a Count of 3, items 1, 2 and 3 are read.
        for (int32_t i = 1; i <= requirements.get("Count").toLong(); ++i) {
            const com::LateBound requirement = requirements.object("Item", i, kByPosition);
            // An empty requirement gives empty values, so the single test below covers both cases.
            const com::LateBound values = requirement ? requirement.object("AttrValues") : com::LateBound();
            if (!values)
                continue;
            const QString itemId = valueText(values, modelling::backlink::kItemId);
            if (blank(itemId) || namesNoDesignElement(valueText(values, modelling::backlink::kType)))
                continue;
            mc::Ptr<mc::IMorvaneItem> element;
            // An id the model cannot resolve skips only this requirement. Without this inner
            // handler the outer one would end the loop and the remaining requirements would go
            // unprocessed.
            try {
                element = model->FindItemWithID(itemId);
            } catch (const com::Error&) {
                continue;
            }
            if (!element)
                continue;
            // The whole list is built before the first write, so if reading the requirement's GUID
            // or Tag raises, this element has not been given any of the seven properties. Five
            // values are shared by all elements, and the last two belong to this requirement.
            const std::pair<mc::PropertyName, QString> writes[] = {
                {mc::VeltraProjectPath, projectPath},
                {mc::VELTRAPROJECTGUID, projectGuid},
                {mc::PROJECTNAME, projectName},
                {mc::VELTRAREQTYPE, reqTypeGuid},
                {mc::REQUIREMENTTYPE, reqTypeName},
                {mc::VELTRAREQUIREMENTID, requirement.get("GUID").toString()},
                {mc::REQUIREMENT, requirement.get("Tag", kTagWithPrefix).toString()},
            };
            for (const auto& [code, value] : writes) {
                // Raised before each write and not once ahead of the loop, so each CreateProperty
                // starts with the flag set whatever happened to it during the previous write.
                m_bDontProcessPropsModElement = true;
                element->CreateProperty(code, value);
            }
            m_bDontProcessPropsModElement = false;
        }
    } catch (const com::Error&) {
        // Elements written so far keep their properties.
    }
}

// Refreshes the model first, then its packages, then its use cases, through one shared lambda. The
// caller of the lambda supplies the write step, because the three kinds of object are reached
// through different interfaces.
void AddinEventController::UpdatePropsOnUpgradeOpen(const mc::Ptr<mc::IMorvaneModel>& model, Projects& projects) {
    using Write = std::function<void(mc::PropertyName, const QString&)>;
    // The project an element's GUID names (Nothing for none) and its type names written.
    const auto displayNames = [&](const QString& guid, const QString& docType, const QString& reqType,
                                  const Write& write) {
        // A blank GUID never reaches the project list. Blank and unknown GUIDs both end as an
        // empty project, and then nothing is written.
        const com::LateBound project = blank(guid) ? com::LateBound() : projectOf(projects, guid);
        if (project) {
            // Each name is read just before it is written. If the requirement type cannot be read,
            // the document type is already stored while the project name is not reached.
            write(mc::DOCUMENTYPE, typeName(project, "DocType", docType));
            write(mc::REQUIREMENTTYPE, typeName(project, "ReqType", reqType));
            write(mc::PROJECTNAME, project.get("Name").toString());
        }
        return project;
    };
    try {
        // Runs before the first write, so an overflow error raised here leaves the model unchanged
        // and passes to the caller through the rethrow at the end.
        events::checkWalkable(m_context, model);
        const auto modelValue = [&](mc::PropertyName code) { return model->GetPropertyValue(code, com::Variant::missing()); };
        displayNames(modelValue(mc::VELTRAPROJECTGUID), modelValue(mc::VELTRADOCTYPE), modelValue(mc::VELTRAREQTYPE),
                     [&](mc::PropertyName code, const QString& value) { model->CreateProperty(code, value); });
        const mc::Ptr<mc::IMorvanePackageCollection> packages = model->GetAllPackages();
        for (int32_t i = 1; i <= packages->count(); ++i) {
            if (const mc::Ptr<mc::IMorvanePkg> package = packages->GetAt(static_cast<int16_t>(i)))
                displayNames(package->GetPropertyValue(mc::VELTRAPROJECTGUID), package->GetPropertyValue(mc::VELTRADOCTYPE),
                             package->GetPropertyValue(mc::VELTRAREQTYPE),
                             [&](mc::PropertyName code, const QString& value) { package->CreateProperty(code, value); });
        }
        const mc::Ptr<mc::IMorvaneItemCollection> useCases = model->GetAllUseCases();
        for (int32_t i = 1; i <= useCases->count(); ++i) {
            const mc::Ptr<mc::IMorvaneItem> useCase = useCases->GetAt(static_cast<int16_t>(i));
            if (!useCase)
                continue;
            const QString documentGuid = useCase->GetPropertyValue(mc::VELTRADOCUMENTGUID);
            const QString requirementGuid = useCase->GetPropertyValue(mc::VELTRAREQUIREMENTID);
            const Write write = [&](mc::PropertyName code, const QString& value) {
                m_bDontProcessPropsModElement = true;
                useCase->CreateProperty(code, value);
            };
            // The project is kept because the document and requirement lookups below need it.
            // Without one, the use case is skipped.
            const com::LateBound project =
                displayNames(useCase->GetPropertyValue(mc::VELTRAPROJECTGUID), useCase->GetPropertyValue(mc::VELTRADOCTYPE),
                             useCase->GetPropertyValue(mc::VELTRAREQTYPE), write);
            if (!project)
                continue;
            // The two GUIDs are judged separately: a use case with a document GUID and a blank
            // requirement GUID gets the document name only.
            if (!blank(documentGuid))
                write(mc::DOCUMENT_, project.object("Document", documentGuid, kDocumentByGuid).get("Name").toString());
            if (!blank(requirementGuid))
                write(mc::REQUIREMENT, project.object("GetRequirement", requirementGuid, kRequirementByGuid, kLookupWeight, 0)
                                           .get("Tag", kTagWithPrefix)
                                           .toString());
        }
    } catch (const com::Error& error) {
        // Elements written so far keep their properties; a model too large to walk is its
        // caller's failure.
        if (events::isOverflow(error))
            throw;
    }
}

}  // namespace morvaneaddin
