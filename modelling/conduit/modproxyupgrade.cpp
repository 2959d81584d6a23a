// ModProxy: the upgrade of the profile "Veltra" of the current model, and the rewrite of the
// project ids that settles each element's tag-set reference.
#include "modproxy.h"

#include "collections.h"
#include "modcommon.h"
#include "morvanemodel.h"

#include <array>

namespace vlmorvaneconduit {

using namespace tessik;

namespace {

constexpr char kResourceLibrary[] = "VeltraUI.dll";
constexpr char kDesignBaseClasses[] = "Actor,Artifact,Attribute,Class,Component,DataType,Diagram,Interface,Node,Operation,Signal,Subsystem";
constexpr char kArtifact[] = "Artifact";
// Marks a tag whose second id is not dictated by the tables; setIds then passes the definition's
// present one back.
constexpr int32_t kNoSecondId = -1;

// One tag of a set's column: its resource ids (kNoSecondId: the second is left as it is) and,
// in the Design set, whether it is internal (created when missing, else left alone).
struct TagUpgrade {
    int32_t property;
    int32_t resourceId;
    int32_t secondResourceId;
    // Only kDesignTags sets this. upgradeSet does not look at it, so in the other two tables it
    // has no effect.
    bool internal = false;
};

// The array size must follow the number of rows: a row too many does not compile, but a size too
// large adds zero-filled entries that the upgrade loops would process as tags. The same holds for
// the two tables below.
constexpr std::array<TagUpgrade, 7> kDesignTags = {{{VeltraProjectPath, 1000, 1030},
                                                    {PROJECTNAME, 1004, 1032},
                                                    {VELTRAPROJECTGUID, 1002, kNoSecondId, true},
                                                    {VELTRAREQTYPE, 1010, kNoSecondId, true},
                                                    {VELTRAREQUIREMENTID, 1020, kNoSecondId, true},
                                                    {REQUIREMENTTYPE, 1012, 1038},
                                                    {REQUIREMENT, 1022, 1040}}};
// A tag shared between tables keeps its first id, but this set has second ids of its own:
// PROJECTNAME is 1004 and 1044 here, 1004 and 1032 in the Design and UseCase tables.
constexpr std::array<TagUpgrade, 7> kPackageTags = {{{VeltraProjectPath, 1000, 1042},
                                                     {VELTRAPROJECTGUID, 1002, kNoSecondId},
                                                     {VELTRADOCTYPE, 1006, kNoSecondId},
                                                     {VELTRAREQTYPE, 1010, kNoSecondId},
                                                     {PROJECTNAME, 1004, 1044},
                                                     {DOCUMENTYPE, 1008, 1046},
                                                     {REQUIREMENTTYPE, 1012, 1048}}};
constexpr std::array<TagUpgrade, 12> kUseCaseTags = {{{VeltraProjectPath, 1000, 1030},
                                                      {VELTRAPROJECTGUID, 1002, kNoSecondId},
                                                      {VELTRADOCTYPE, 1006, kNoSecondId},
                                                      {VELTRAREQTYPE, 1010, kNoSecondId},
                                                      {VELTRADOCUMENTNAME, 1014, kNoSecondId},
                                                      {VELTRADOCUMENTGUID, 1016, kNoSecondId},
                                                      {VELTRAREQUIREMENTID, 1020, kNoSecondId},
                                                      {PROJECTNAME, 1004, 1032},
                                                      {DOCUMENT_, 1018, 1034},
                                                      {DOCUMENTYPE, 1008, 1036},
                                                      {REQUIREMENTTYPE, 1012, 1038},
                                                      {REQUIREMENT, 1022, 1040}}};

// Both ids are written in one call, so an unchanged second id has to be read first. PROJECTNAME of
// the Package set becomes 1004 and 1044; VELTRAREQTYPE becomes 1010 and keeps whatever second id
// it had.
void setIds(const Ptr<TessikTagDefinition>& definition, const TagUpgrade& tag) {
    definition->setResourceIds(tag.resourceId,
                               tag.secondResourceId == kNoSecondId ? definition->secondResourceId() : tag.secondResourceId);
}

// The profile "Veltra" of the current model, its resource library set when empty.
Ptr<TessikProfile> currentProfile(Ptr<IMorvaneModel>& current) {
    // The model is handed back to the caller as well, which needs it afterwards for
    // RewriteProjectGuids.
    current = ModProxy::GetCurrentModel();
    // rootRef is reached through the concrete class, hence the cast. No current model, or another
    // implementation of the interface, gives a null pointer and error 91, which the upgrade
    // methods report as false.
    const auto* model = dynamic_cast<const MorvaneModel*>(current.get());
    if (model == nullptr) {
        throw com::Error(com::kErrObjectNotSet);
    }
    const Ptr<TessikProfile> profile = ModProxy::getProfile(QString::fromLatin1(kProfileName), model->rootRef());
    // A library name already present is kept.
    if (profile->resourceLibrary().isEmpty()) {
        profile->setResourceLibrary(QString::fromLatin1(kResourceLibrary));
    }
    return profile;
}

template <size_t N>
void upgradeSet(const Ptr<IMorvaneModel>& model, const Ptr<TessikProfile>& profile, const char* name,
                const std::array<TagUpgrade, N>& tags) {
    const Ptr<TessikTagSet> set = profile->findTagSet(QString::fromLatin1(name));
    // A missing set is not an error and is not created. The flag is cleared below, so a later call
    // leaves the set alone until it is flagged again.
    if (!set || !set->needsUpgrade()) {
        return;
    }
    set->setNeedsUpgrade(false);
    for (const TagUpgrade& tag : tags) {
        // Definitions the set lacks are skipped, whereas the Design upgrade creates them.
        if (const Ptr<TessikTagDefinition> definition = set->findDefinition(ModProxy::PropertyNameText(tag.property))) {
            setIds(definition, tag);
        }
    }
    ModProxy::RewriteProjectGuids(model, QString::fromLatin1(name));
}

}  // namespace

bool ModProxy::UpgradeProfileForDesignElements() {
    try {
        Ptr<IMorvaneModel> model;
        const Ptr<TessikProfile> profile = currentProfile(model);
        const QString name = QString::fromLatin1(kDesignTagSet);
        Ptr<TessikTagSet> set = profile->findTagSet(name);
        // Remembered separately because set is non-null from here on, and a new set must be filled
        // whatever its upgrade flag says.
        const bool created = !set;
        if (created) {
            set = profile->createTagSet(name, QString::fromLatin1(kDesignBaseClasses));
        } else if (!set->baseClasses().contains(QLatin1String(kArtifact))) {
            // Runs even when the set is not flagged for upgrade. "Actor,Class" becomes
            // "Actor,Class,Artifact"; a new set needs no such step, as its list already names
            // Artifact.
            set->setBaseClasses(set->baseClasses() + u',' + QLatin1String(kArtifact));
        }
        if (created || set->needsUpgrade()) {
            set->setNeedsUpgrade(false);
            for (const TagUpgrade& tag : kDesignTags) {
                const QString tagName = PropertyNameText(tag.property);
                if (const Ptr<TessikTagDefinition> definition = set->findDefinition(tagName)) {
                    if (!tag.internal) {
                        setIds(definition, tag);
                    }
                } else {
                    const Ptr<TessikTagDefinition> made = set->createDefinition(tagName, tag.internal);
                    // A new definition has no earlier second id to keep, so kNoSecondId turns into
                    // 0 here: VELTRAREQTYPE is made with 1010 and 0, PROJECTNAME with 1004 and
                    // 1032.
                    made->setResourceIds(tag.resourceId, tag.secondResourceId == kNoSecondId ? 0 : tag.secondResourceId);
                }
            }
            RewriteProjectGuids(model, name);
        }
        // Also true when there was nothing to do; false means that some step raised.
        return true;
    } catch (...) {
        return false;
    }
}

bool ModProxy::UpgradeTagDefForNonDesignElements() {
    try {
        Ptr<IMorvaneModel> model;
        const Ptr<TessikProfile> profile = currentProfile(model);
        // The Package set goes first, and an error in it keeps the UseCase set from being tried.
        // When the second one fails the result is false although the first has been upgraded.
        upgradeSet(model, profile, kPackageTagSet, kPackageTags);
        upgradeSet(model, profile, kUseCaseTagSet, kUseCaseTags);
        return true;
    } catch (...) {
        return false;
    }
}

void ModProxy::RewriteProjectGuids(const Ptr<IMorvaneModel>& model, const QString& tagSet) {
    // Writes back the value just read: the id stays the same, and the point is the pass through
    // CreateProperty. The generic parameter lets one lambda serve both packages and items.
    const auto rewrite = [](auto& element) {
        element.CreateProperty(VELTRAPROJECTGUID, element.GetPropertyValue(VELTRAPROJECTGUID));
    };
    if (tagSet == QLatin1String(kPackageTagSet)) {
        const Ptr<IMorvanePackageCollection> packages = model->GetAllPackages();
        const int32_t count = packages->count();
        for (int32_t i = 1; i <= count; ++i) {
            rewrite(*packages->GetAt(static_cast<int16_t>(i)));
        }
        return;
    }
    const bool useCases = tagSet == QLatin1String(kUseCaseTagSet);
    // Any name other than the Package and UseCase sets takes the path over all items, not just the
    // Design set's name.
    const Ptr<IMorvaneItemCollection> items = useCases ? model->GetAllUseCases() : model->GetAllItems();
    const int32_t count = items->count();
    for (int32_t i = 1; i <= count; ++i) {
        const Ptr<IMorvaneItem> item = items->GetAt(static_cast<int16_t>(i));
        const ItemKind kind = item->IdentifyClass();
        // Packages, models and use cases are left out of the pass over all items. For the Design
        // set a class is rewritten and a use case is not; for the UseCase set every item is, since
        // the collection was already narrowed to use cases.
        if (useCases || (kind != ItemKind::UML_PACKAGE && kind != ItemKind::UML_MODEL && kind != ItemKind::UML_USECASE)) {
            rewrite(*item);
        }
    }
}

}  // namespace vlmorvaneconduit
