/*
 * Serves a whole model through two references: m_model for file-level matters such as saving,
 * units and the foreign path, and m_root for names, profiles, properties and queries. Both must be
 * set before a member is used. Lookups of diagrams and items by ID build the full collection first
 * and search it, while packages have a query of their own. Most members raise through reporting;
 * those built on quiet return a fallback value. Save handles its failures itself because it
 * combines several checks.
 */
#include "morvanemodel.h"

#include "collections.h"
#include "modproxy.h"
#include "transaction.h"

namespace vlmorvaneconduit {

using namespace tessik;

namespace {

QString source(const char* member) { return sourceOf("MorvaneModel", member); }

// Makes a fresh QString from the constant for calls that need the profile name as text.
QString profileName() { return QString::fromLatin1(kProfileName); }

}  // namespace

QString MorvaneModel::getFileName() {
    return reporting(Tx::Read, source("getFileName"), 290, [&] { return as<TessikModel>(m_model)->fileName(); });
}

QString MorvaneModel::GetUniqueID() {
    // Runs without a transaction, unlike the file name above, and reports itself as "getUniqueID"
    // with a small first letter.
    return reporting(Tx::None, source("getUniqueID"), 295, [&] { return as<TessikModel>(m_model)->uniqueID(); });
}

QString MorvaneModel::Name() {
    return reporting(Tx::Read, source("getName"), 300, [&] { return as<TessikElement>(m_root)->name(); });
}

bool MorvaneModel::IsModified() {
    return reporting(Tx::Read, source("IsModified"), 305, [&] { return as<TessikModel>(m_model)->isModified(); });
}

bool MorvaneModel::IsModfiable() {
    return reporting(Tx::Read, source("IsModfiable"), 505, [&] { return ModProxy::IsModfiable(as<TessikElement>(m_root)); });
}

// Adds a language profile to the root's comma-separated list unless it is already there. With "A,
// B" applied, asking for "B" changes nothing, while asking for "C" writes "A,B,C". A failure is
// dropped, as the method has no result to show it.
void MorvaneModel::setDefaultLanguage(const QString& language) {
    quiet(Tx::Write, source("DefaultLanguage"), 0, [&] {
        const QString wanted = language.trimmed();
        const Ptr<TessikUmlModel> root = as<TessikUmlModel>(m_root);
        QString rest = root->appliedProfiles();
        QStringList kept;
        bool matched = false;
        // Stops at the first match. The kept list is then incomplete, which does no harm because
        // it is written only when nothing matched.
        while (!rest.isEmpty() && !matched) {
            const qsizetype comma = rest.indexOf(u',');
            const QString item = comma < 0 ? rest : rest.left(comma);
            // For "A, B" the comma is at 1, so the item is "A" and the rest " B", which the loop
            // below trims to "B". Without a comma the rest becomes empty and the loop ends after
            // this item.
            rest = comma < 0 ? QString() : rest.mid(comma + 1);
            while (!rest.isEmpty() && rest.front().isSpace()) {
                rest.remove(0, 1);
            }
            if (item.isEmpty()) {
                // Two commas in a row give an empty item; it is skipped before a profile is looked
                // up under an empty name.
                continue;
            }
            // Unavailable profiles are left out, so adding a language also drops them from the
            // list. With "A,B" applied and B unavailable, asking for "C" writes "A,C".
            if (!ModProxy::getProfile(item, root)->isUnavailable()) {
                kept.append(item);
            }
            // The comparison is exact, letter case included.
            matched = item == wanted;
        }
        if (!matched) {
            kept.append(wanted);
            // The list is joined without spaces after the commas, which the parsing above accepts.
            root->setAppliedProfiles(kept.join(u','));
        }
        // The value has no meaning; it only matches the fallback type given to quiet.
        return 0;
    });
}

bool MorvaneModel::CreateProperty(PropertyName property, const QString& value) {
    const QString tag = ModProxy::PropertyNameText(property);
    return reporting(Tx::Write, source("CreateProperty"), [&] { return resourceStringS(315, tag); }, [&] {
        // The root is treated as a package, so the package tag set is used without the choice by
        // kind that MorvaneItem::CreateProperty makes.
        return ModProxy::createPropertyByExtElement(profileName(), tag, value, m_root, QString::fromLatin1(kPackageTagSet));
    });
}

// False means either that the profile is not in the root's list or that the list could not be
// read.
bool MorvaneModel::IsProfileApplied() {
    return quiet(Tx::Read, source("IsProfileApplied"), false,
                 [&] { return ModProxy::IsProfileInList(profileName(), as<TessikUmlModel>(m_root)); });
}

// The optional tool name selects the profile to read from. If it is missing, empty or not
// convertible to text, kProfileName is used.
QString MorvaneModel::GetPropertyValue(PropertyName property, const com::Variant& toolName) {
    return quiet(Tx::Read, source("GetPropertyValue"), QString(), [&] {
        QString tool;
        // A conversion failure is caught here, so it leads to the default profile and not to the
        // empty result that quiet would give.
        try {
            if (!toolName.isMissing()) {
                tool = toolName.toString();
            }
        } catch (...) {
        }
        if (tool.isEmpty()) {
            tool = profileName();
        }
        return ModProxy::GetPropValueByExtElement(tool, ModProxy::PropertyNameText(property), as<TessikElement>(m_root));
    });
}

// Saves all or nothing: true means the model was written, false means it was unchanged or that the
// model or one of its units cannot be saved. Exceptions are raised as errors.
bool MorvaneModel::Save() {
    try {
        const Ptr<TessikModel> model = as<TessikModel>(m_model);
        // IsModified runs a read transaction of its own. If it raises, the handler below raises
        // again under the name of Save.
        if (!IsModified() || !model->canSave()) {
            return false;
        }
        const Ptr<TessikUnitCollection> units = model->controllableUnits(true);
        const int32_t count = units->count();
        for (int32_t i = 1; i <= count; ++i) {
            // Every unit is checked before anything is written. If the second of three cannot be
            // saved, the method returns here and save is not called, which avoids a partly saved
            // model.
            if (!units->item(i)->canSave()) {
                return false;
            }
        }
        model->save(false);
        return true;
    } catch (...) {
        // Taken before Name(), which opens a transaction of its own to fetch the name for the
        // message.
        const QString description = describeCurrentFailure();
        ModCommon::RaiseError(source("Save"), resourceStringS(320, Name()), description);
    }
}

Ptr<IMorvaneItemCollection> MorvaneModel::GetAllUseCases() {
    return reporting(Tx::Read, source("GetAllUseCases"), 325,
                     [&]() -> Ptr<IMorvaneItemCollection> { return ModProxy::GetAllUseCasesByQuery(as<TessikElement>(m_root), QString()); });
}

bool MorvaneModel::IsForeign() {
    return reporting(Tx::None, source("IsForeign"), 330, [&] { return as<TessikModel>(m_model)->isForeign(); });
}

QString MorvaneModel::ForeignPath() {
    return reporting(Tx::None, source("ForeignPath"), 335, [&] { return as<TessikModel>(m_model)->foreignPath(); });
}

Ptr<IMorvanePackageCollection> MorvaneModel::GetAllPackages() {
    return reporting(Tx::Read, source("GetAllPackages"), 340, [&]() -> Ptr<IMorvanePackageCollection> {
        return ModProxy::GetAllPackagesByQuery(as<TessikElement>(m_root), QString());
    });
}

Ptr<IMorvanePackageCollection> MorvaneModel::Packages() {
    return reporting(Tx::Read, source("Packages"), 340, [&]() -> Ptr<IMorvanePackageCollection> {
        // Differs from GetAllPackages only in the second argument, the root's unique ID in place
        // of an empty string; both report failures with text 340.
        return ModProxy::GetAllPackagesByQuery(as<TessikElement>(m_root), as<TessikElementReference>(m_root)->uniqueID());
    });
}

Ptr<IMorvanePkg> MorvaneModel::FindPackageWithID(const QString& packageId) {
    // The message is built from the ID by a lambda, so that the error names the package that was
    // asked for.
    return reporting(Tx::None, source("FindPackageWithID"), [&] { return resourceStringS(345, packageId); },
                     [&]() -> Ptr<IMorvanePkg> {
                         // The outer call has Tx::None, so this object supplies the read
                         // transaction; it must stay a named variable to last through the query.
                         const Transaction transaction(Tx::Read, source("GetAllPackages"));
                         return ModProxy::FindPackageByQuery(as<TessikElement>(m_root), packageId);
                     });
}

Ptr<IMorvaneDiagram> MorvaneModel::FindDiagramWithID(const QString& diagramId) {
    // Needs no transaction of its own because GetAllDiagrams opens one. Each call collects all
    // diagrams again, so a caller with many IDs does better to fetch the collection once and
    // search that.
    return reporting(Tx::None, source("FindDiagramWithID"), 350, [&] { return GetAllDiagrams()->GetWithUniqueID(diagramId); });
}

Ptr<IMorvaneItem> MorvaneModel::FindItemWithID(const QString& itemId) {
    // Works like FindDiagramWithID, over all items of the model, which makes repeated calls costly
    // in a large model.
    return reporting(Tx::None, source("FindItemWithID"), [&] { return resourceStringS(355, itemId); },
                     [&] { return GetAllItems()->GetWithUniqueID(itemId); });
}

Ptr<IMorvaneItemCollection> MorvaneModel::GetAllItems() {
    return reporting(Tx::Read, source("GetAllItems"), 360,
                     [&]() -> Ptr<IMorvaneItemCollection> { return ModProxy::GetAllItemsByQuery(as<TessikElement>(m_root)); });
}

Ptr<IMorvaneDiagramCollection> MorvaneModel::GetAllDiagrams() {
    return reporting(Tx::Read, source("GetAllDiagrams"), 365,
                     [&]() -> Ptr<IMorvaneDiagramCollection> { return ModProxy::GetAllDiagramsByQuery(as<TessikElement>(m_root)); });
}

Ptr<IMorvaneControllableUnitCol> MorvaneModel::GetAllSubUnitItems() {
    return reporting(Tx::Read, source("GetAllSubUnitItems"), 370, [&]() -> Ptr<IMorvaneControllableUnitCol> {
        const Ptr<MorvaneControllableUnitCol> collection = com::makeObject<MorvaneControllableUnitCol>();
        // Asks for the units with the same argument as Save, so both work on the same set. A model
        // without units gives an empty collection, not an empty pointer.
        const Ptr<TessikUnitCollection> units = as<TessikModel>(m_model)->controllableUnits(true);
        const int32_t count = units->count();
        for (int32_t i = 1; i <= count; ++i) {
            collection->add(units->item(i));
        }
        return collection;
    });
}

Ptr<IMorvaneItem> MorvaneModel::GetSelectedItem() {
    return reporting(Tx::None, source("GetSelectedItem"), 375, [&]() -> Ptr<IMorvaneItem> {
        const Ptr<MorvaneItem> item = com::makeObject<MorvaneItem>();
        // Wraps the element that ModProxy has saved; the explorer's selection is not read at this
        // point.
        item->setElementRef(ModProxy::GetSavedElement().query<TessikElement>());
        return item;
    });
}

// Returns false, without raising, if the item is not a MorvaneItem, if there is no model explorer
// or if the selection fails.
bool MorvaneModel::SelectItem(const Ptr<IMorvaneItem>& item) {
    return quiet(Tx::None, source("SelectItem"), false, [&] {
        const auto* wrapper = dynamic_cast<const MorvaneItem*>(item.get());
        const Ptr<TessikModelExplorer> explorer = ModProxy::GetModelExplorer();
        if (wrapper == nullptr || !explorer) {
            return false;
        }
        // A new collection holds just this element, so select receives a single entry and not an
        // addition to an earlier selection.
        const Ptr<TessikElementCollection> selection = as<TessikModel>(m_model)->newElementCollection();
        selection->add(wrapper->elementRef());
        explorer->select(selection);
        return true;
    });
}

bool MorvaneModel::IsUpgradeRequired() {
    return reporting(Tx::Read, source("IsUpgradeRequired"), 380,
                     [&] { return as<TessikUmlModel>(m_root)->isProfileUpgradeRequired(); });
}

bool MorvaneModel::UpgradeProfile() {
    return reporting(Tx::Write, source("UpgradeProfile"), 385, [&] {
        // The second step runs only if the first returned true, and the profiles are upgraded only
        // if both did.
        if (ModProxy::UpgradeProfileForDesignElements() && ModProxy::UpgradeTagDefForNonDesignElements()) {
            ModProxy::getProfile(profileName(), m_root);
            as<TessikUmlModel>(m_root)->upgradeProfiles(QString());
        }
        // Returned whether or not the steps above went through; a caller can conclude only that
        // nothing threw.
        return true;
    });
}

QString MorvaneModel::ProfileVersion(const QString&) {
    // Gives the version of kProfileName whatever argument the caller passes, and an empty string
    // on failure.
    return quiet(Tx::Read, source("ProfileVersion"), QString(), [&] { return ModProxy::getProfile(profileName(), m_root)->version(); });
}

const com::DispatchTable& MorvaneModel::dispatchTable() {
    // Name is entered as a method here, while MorvaneItem and MorvaneDiagram offer it as a
    // property getter; DefaultLanguage is the one entry with a get and let pair.
    static const auto table = com::DispatchTable::of<MorvaneModel>(QStringLiteral("MorvaneModel"))
                                  .method("getFileName", &MorvaneModel::getFileName)
                                  .method("GetUniqueID", &MorvaneModel::GetUniqueID)
                                  .method("Name", &MorvaneModel::Name)
                                  .method("IsModified", &MorvaneModel::IsModified)
                                  .method("IsModfiable", &MorvaneModel::IsModfiable)
                                  .get("DefaultLanguage", &MorvaneModel::DefaultLanguage)
                                  .let("DefaultLanguage", &MorvaneModel::setDefaultLanguage)
                                  .method("CreateProperty", &MorvaneModel::CreateProperty)
                                  .method("IsProfileApplied", &MorvaneModel::IsProfileApplied)
                                  .method("GetPropertyValue", &MorvaneModel::GetPropertyValue)
                                  .method("Save", &MorvaneModel::Save)
                                  .method("GetAllUseCases", &MorvaneModel::GetAllUseCases)
                                  .method("IsForeign", &MorvaneModel::IsForeign)
                                  .method("ForeignPath", &MorvaneModel::ForeignPath)
                                  .method("GetAllPackages", &MorvaneModel::GetAllPackages)
                                  .method("Packages", &MorvaneModel::Packages)
                                  .method("FindPackageWithID", &MorvaneModel::FindPackageWithID)
                                  .method("FindDiagramWithID", &MorvaneModel::FindDiagramWithID)
                                  .method("FindItemWithID", &MorvaneModel::FindItemWithID)
                                  .method("GetAllItems", &MorvaneModel::GetAllItems)
                                  .method("GetAllDiagrams", &MorvaneModel::GetAllDiagrams)
                                  .method("GetAllSubUnitItems", &MorvaneModel::GetAllSubUnitItems)
                                  .method("GetSelectedDiagrams", &MorvaneModel::GetSelectedDiagrams)
                                  .method("GetSelectedItem", &MorvaneModel::GetSelectedItem)
                                  .method("SelectItem", &MorvaneModel::SelectItem)
                                  .method("IsUpgradeRequired", &MorvaneModel::IsUpgradeRequired)
                                  .method("UpgradeProfile", &MorvaneModel::UpgradeProfile)
                                  .method("ProfileVersion", &MorvaneModel::ProfileVersion);
    return table;
}

}  // namespace vlmorvaneconduit
