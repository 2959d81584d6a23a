// CalderMediator: package links and their synchronisation, the use-case list's tree, use-case
// creation and renaming, unit locks, clearing and the administration projects.
#include "caldermediator.h"

#include "addincontext.h"
#include "addineventcontroller.h"
#include "calderdispids.h"
#include "modaddincontroller.h"
#include "toolproperties.h"
#include "usecaselist.h"

#include "modelling/shared/addinlog.h"
#include "modelling/shared/adminprojects.h"

#include "com/activation.h"
#include "com/latebound.h"
#include "ui/treeview.h"

namespace calderaddin {

namespace {

namespace id = dispid;
namespace tp = toolproperty;
using ui::TreeNode;
using modAddinController::ShowMessage;

// Written in capitals because the kind name read from the modeller is put in capitals before the
// comparison. The same holds for the name of the use-case view below.
constexpr char kCategoryKind[] = "CATEGORY";
constexpr char kUseCaseViewName[] = "USE CASE VIEW";
constexpr qint32 kUseCaseExistsText = 1010;
constexpr qint32 kPackageLockedText = 1015;
constexpr qint32 kModelOfLockedPackageText = 1020;
constexpr qint32 kUseCaseTitle = 940;
constexpr qint32 kRenameFailedTitle = 1030;
const QString kTool = QLatin1String(tp::kTool);

QString text(const char* latin1) { return QLatin1String(latin1); }

// The four properties of a package link, in the order they are read and written.
constexpr std::array<const char*, 4> kPackageLink = {tp::kProjectPath, tp::kProjectGuid, tp::kDocType, tp::kReqType};

}  // namespace

// A com::Error from the modeller is not caught here; the callers decide what a failed read means.
QString CalderMediator::readLink(const CalderObject& element, const char* name) {
    return element.call(id::kElementGetToolProperty, kTool, text(name)).toString();
}

// An empty value is written like any other, and that is how a link is cleared: the property is not
// removed but set to empty text. Errors go on to the caller.
void CalderMediator::writeLink(const CalderObject& element, const char* name, const QString& value) {
    element.call(id::kElementSetToolProperty, kTool, text(name), value, text(tp::kType));
}

// Fetches the current model once and then keeps it; a model that is already held is not replaced,
// even if the modeller has since opened another. The application must be set, so callers test that
// first.
void CalderMediator::keepModel() {
    if (m_oCalderModel.isNothing())
        m_oCalderModel = m_oCalderApp.object(id::kApplicationCurrentModel);
}

// Returns the first category in selection order. Collections of the modeller count from 1, hence
// the loop bounds here and in the other walks. With "Browse" (a use case) and "Loose" (a package)
// selected, the result is "Loose". No selected category and a failed call both give Nothing.
CalderObject CalderMediator::getSelectedCategory() {
    if (m_oCalderApp.isNothing())
        return {};
    try {
        keepModel();
        const CalderObject selected = m_oCalderModel.object(id::kModelSelectedElements);
        const int32_t count = selected.count();
        for (int32_t i = 1; i <= count; ++i) {
            const CalderObject element = selected.item(i);
            if (element && element.get(id::kElementKindName).toString().toUpper() == QLatin1String(kCategoryKind))
                return element;
        }
    } catch (const com::Error&) {
    }
    return {};
}

// The package that owns the selected use case; Nothing when getCalderUseCase finds no use case or
// the modeller reports an error.
CalderObject CalderMediator::getSelectedUseCasePackage() {
    CalderObject useCase;
    if (!getCalderUseCase(useCase))
        return {};
    try {
        return useCase.object(id::kUseCaseOwningCategory);
    } catch (const com::Error&) {
        return {};
    }
}

// Order of choice: a selected category wins even over a use case passed in, then comes the package
// of that use case, and without one the package of the selected use case. The last lookup can
// throw, so this must be called inside a try block, as both callers do.
CalderObject CalderMediator::choosePackage(const CalderObject& useCase) {
    if (CalderObject selected = getSelectedCategory())
        return selected;
    if (useCase.isNothing())
        return getSelectedUseCasePackage();
    return useCase.object(id::kUseCaseOwningCategory);
}

// Errors are turned into Nothing here, so callers cannot tell a failed lookup from an unknown id,
// and their own catch blocks do not see it.
CalderObject CalderMediator::getPackageById(const QString& packageId) {
    if (m_oCalderApp.isNothing())
        return {};
    try {
        keepModel();
        return m_oCalderModel.object(id::kModelCategoryByUniqueId, packageId);
    } catch (const com::Error&) {
        return {};
    }
}

// True means that the package has a project path, not that a package was found. The other three
// outs are filled even when the result is false: "Loose" has a guid but no path, so the call gives
// false and guid {OTHER}. Without a package just the path is cleared and the others keep their old
// values.
bool CalderMediator::getPackageProjectPath(QString& path, QString& guid, QString& docTypeGuid, QString& reqTypeGuid,
                                           const CalderObject& useCase, const QString& packageId) {
    path.clear();
    try {
        const CalderObject package = packageId.isEmpty() ? choosePackage(useCase) : getPackageById(packageId);
        if (package.isNothing())
            return false;
        // The pointers must stand in the same order as kPackageLink, since position i of one is
        // paired with position i of the other. setPackageProjectPath depends on the same pairing.
        QString* const outs[] = {&path, &guid, &docTypeGuid, &reqTypeGuid};
        for (size_t i = 0; i < kPackageLink.size(); ++i)
            *outs[i] = readLink(package, kPackageLink[i]);
        return !path.isEmpty();
    } catch (const com::Error&) {
        return false;
    }
}

// Having no package to write to counts as success; false is kept for an error from the modeller.
// The four writes are not undone on failure, so an error at the third leaves the first two in
// place.
bool CalderMediator::setPackageProjectPath(const QString& path, const QString& guid, const QString& docTypeGuid,
                                           const QString& reqTypeGuid, const CalderObject& useCase) {
    try {
        const CalderObject package = choosePackage(useCase);
        if (package.isNothing())
            return true;
        const QString* const values[] = {&path, &guid, &docTypeGuid, &reqTypeGuid};
        for (size_t i = 0; i < kPackageLink.size(); ++i)
            writeLink(package, kPackageLink[i], *values[i]);
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

// Climbs from the starting package through the enclosing ones to the nearest with a project path.
// For "Check out" in "Orders", which has no link, the answer comes from "Shop" one level up.
bool CalderMediator::getNestedPackagePath(QString& path, QString& guid, QString& docTypeGuid, QString& reqTypeGuid,
                                          const CalderObject& useCase) {
    path.clear();
    try {
        CalderObject category;
        // Unlike choosePackage, a use case passed in settles the start here, and the selection is
        // looked at just when there is none.
        if (useCase.isNothing()) {
            category = getSelectedCategory();
            if (category.isNothing())
                category = getSelectedUseCasePackage();
        } else {
            category = useCase.object(id::kUseCaseOwningCategory);
        }
        while (category) {
            const QString found = readLink(category, tp::kProjectPath);
            if (!found.isEmpty()) {
                // All four values come from the category that has the path, even if some are empty
                // there; values of different levels are never mixed.
                path = found;
                guid = readLink(category, tp::kProjectGuid);
                docTypeGuid = readLink(category, tp::kDocType);
                reqTypeGuid = readLink(category, tp::kReqType);
                return true;
            }
            // The root is tested after its own link has been read, so a link on the root still
            // counts, and before the enclosing category is asked for, which ends the climb there.
            if (category.get(id::kCategoryIsRootCategory).toBool())
                return false;
            category = category.object(id::kCategoryEnclosingCategory);
        }
        return false;
    } catch (const com::Error&) {
        return false;
    }
}

// Not a pure query: use cases passed on the way that have a project path but neither document name
// nor requirement id are stale, and their mapping is cleared. The walk ends at the first mapped
// use case, so stale ones after it stay as they are. Use cases in sub-packages are not looked at.
bool CalderMediator::PackageHasMappedUseCase(const CalderObject& package) {
    try {
        const CalderObject chosen = package ? package : getSelectedCategory();
        const CalderObject useCases = chosen.object(id::kPackageCategoryElement).object(id::kCategoryOwnUseCases);
        const int32_t count = useCases.count();
        for (int32_t i = 1; i <= count; ++i) {
            const CalderObject useCase = useCases.item(i);
            if (useCase.isNothing())
                continue;
            QString projectPath, documentName, requirementId;
            getUseCasePropValue(useCase, text(tp::kProjectPath), projectPath);
            getUseCasePropValue(useCase, text(tp::kDocumentName), documentName);
            getUseCasePropValue(useCase, text(tp::kRequirementId), requirementId);
            if (!documentName.isEmpty() || !requirementId.isEmpty())
                return true;
            if (!projectPath.isEmpty())
                clearUseCaseMapping(useCase, false);
        }
        return false;
    } catch (const com::Error&) {
        return false;
    }
}

// A use case whose guid is empty or cannot be read has no project to differ from, so the answer is
// true. An error thrown on the way gives false.
bool CalderMediator::UseCaseProjectSameAsPackage(const CalderObject& useCase) {
    try {
        QString useCaseGuid;
        if (getUseCasePropValue(useCase, text(tp::kProjectGuid), useCaseGuid) != 0 || useCaseGuid.isEmpty())
            return true;
        QString path, packageGuid, docType, reqType;
        // The result is ignored on purpose: false can just mean that the path is empty, while the
        // guid needed for the comparison has still been filled. Without a package the guid stays
        // empty and so differs from that of the use case.
        getPackageProjectPath(path, packageGuid, docType, reqType, useCase, QString());
        return packageGuid == useCaseGuid;
    } catch (const com::Error&) {
        return false;
    }
}

// Changes the path of a model that already has one; a model without a link is not given one here.
// The model is fetched again first instead of relying on the kept one.
void CalderMediator::UpdateModelMapping(const QString& projectPath) {
    try {
        refreshModel();
        if (m_oCalderModel && !readLink(m_oCalderModel, tp::kProjectPath).isEmpty())
            writeLink(m_oCalderModel, tp::kProjectPath, projectPath);
    } catch (const com::Error&) {
    }
}

// Shares its work with UpdateUseCaseMapping; the two differ just in where the package comes from,
// the selected category here and the owner of the selected use case there.
void CalderMediator::UpdatePackageMapping(const QString& projectPath) {
    mapPackage([this] { return getSelectedCategory(); }, projectPath);
}

void CalderMediator::UpdateUseCaseMapping(const QString& projectPath) {
    mapPackage([this] { return getSelectedUseCasePackage(); }, projectPath);
}

// The package is looked up inside the try block, so an error in the passed function is swallowed
// along with the others. The new path must be written before the synchronisation, which reads it
// back from the package.
void CalderMediator::mapPackage(const std::function<CalderObject()>& selected, const QString& projectPath) {
    try {
        const CalderObject package = selected();
        if (package.isNothing())
            return;
        writeLink(package, tp::kProjectPath, projectPath);
        SyncUseCaseWithPackage(package);
    } catch (const com::Error&) {
    }
}

// Brings the use cases owned directly by the package in line with its path. It walks all use cases
// of the model and compares the owner's id, so those in nested packages are left alone.
void CalderMediator::SyncUseCaseWithPackage(const CalderObject& package) {
    try {
        const QString packageId = package.call(id::kElementGetUniqueID).toString();
        const CalderObject useCases =
            m_oCalderApp.object(id::kApplicationCurrentModel).object(id::kModelUseCasesOfModel);
        const int32_t count = useCases.count();
        for (int32_t i = 1; i <= count; ++i) {
            const CalderObject useCase = useCases.item(i);
            // The test for Nothing has to come first: the owner is asked for just when there is a
            // use case.
            if (useCase.isNothing() ||
                useCase.object(id::kUseCaseOwningCategory).call(id::kElementGetUniqueID).toString() != packageId)
                continue;
            QString projectPath, documentName, requirementId;
            getUseCasePropValue(useCase, text(tp::kProjectPath), projectPath);
            getUseCasePropValue(useCase, text(tp::kDocumentName), documentName);
            getUseCasePropValue(useCase, text(tp::kRequirementId), requirementId);
            // A mapped use case takes over the path and nothing else, so its project guid stays.
            // One with a path but no document or requirement is stale and loses its mapping; one
            // with none of the three is not touched.
            if (!documentName.isEmpty() || !requirementId.isEmpty())
                setUseCasePropValue(useCase, text(tp::kProjectPath), readLink(package, tp::kProjectPath));
            else if (!projectPath.isEmpty())
                clearUseCaseMapping(useCase, false);
        }
    } catch (const com::Error&) {
    }
}

// An empty list means that no diagram shows the use case, while no value at all means that the
// modeller failed. Callers have to keep the two apart.
std::optional<std::vector<CalderObject>> CalderMediator::getClassDiagrams(const CalderObject& model,
                                                                          const CalderObject& useCase) {
    try {
        std::vector<CalderObject> shown;
        const auto collect = [&](const CalderObject& category) {
            const CalderObject diagrams = category.object(id::kCategoryDiagrams);
            const int32_t count = diagrams.count();
            for (int32_t i = 1; i <= count; ++i) {
                const CalderObject diagram = diagrams.item(i);
                if (diagram.call(id::kDiagramShowsElement, useCase.variant()).toBool())
                    shown.push_back(diagram);
            }
        };
        // The root's own diagrams are collected first, then those of the nested categories. The
        // collection is not walked further down from here, yet the test finds "Main" in "Orders",
        // two levels below the view, so it covers deeper levels too.
        const CalderObject root = model.object(id::kModelUseCaseViewCategory);
        collect(root);
        const CalderObject nested = root.object(id::kCategoryNestedCategories);
        const int32_t count = nested.count();
        for (int32_t i = 1; i <= count; ++i)
            collect(nested.item(i));
        return shown;
    } catch (const com::Error&) {
        return std::nullopt;
    }
}

// Asking this may change the model, because PackageHasMappedUseCase clears stale mappings, and it
// runs before the guid is looked at. A package with guid {OTHER} whose use cases are all unmapped
// is not foreign, so it stays in the list when {P} is wanted.
bool CalderMediator::isForeign(const CalderObject& package, const QString& projectGuid) {
    if (!PackageHasMappedUseCase(package))
        return false;
    const QString guid = readLink(package, tp::kProjectGuid);
    return !guid.isEmpty() && guid != projectGuid;
}

// The model is fetched before the tree is cleared, so if that fails the old list stays visible.
// The use-case view comes first and the other root second; an error in the first also keeps the
// second from being loaded.
void CalderMediator::LoadParentsInList(ui::TreeView& tree, const QString& projectGuid) {
    if (m_oCalderApp.isNothing())
        return;
    try {
        keepModel();
        tree.clear();
        LoadRootPackageInList(m_oCalderModel.object(id::kModelUseCaseViewCategory), tree, projectGuid);
        LoadRootPackageInList(m_oCalderModel.object(id::kModelOtherRootCategory), tree, projectGuid);
    } catch (const com::Error&) {
        // The nodes added so far stay.
    }
}

// The root node is added before anything is known about its content, so an empty or foreign root
// still shows, with the closed image. Sub-packages are loaded before use cases and therefore stand
// above them.
void CalderMediator::LoadRootPackageInList(const CalderObject& root, ui::TreeView& tree, const QString& projectGuid) {
    TreeNode node = tree.addNode(QString(), ui::TreeView::Relationship::Last, root.call(id::kElementGetUniqueID).toString(),
                                 root.get(id::kElementName).toString());
    node.setTag(text(usecasetree::kPackageTag));
    node.setExpanded(true);
    bool added = LoadPackageInList(tree, root.object(id::kCategorySubCategories), projectGuid, &node);
    // The call stands left of the || so that it always runs; the other way round, a root with
    // sub-packages would never get its own use cases listed.
    if (!isForeign(root, projectGuid))
        added = LoadUseCaseInList(tree, root.object(id::kCategoryOwnUseCases), &node) || added;
    node.setImage(text(added ? usecasetree::kOpenImage : usecasetree::kClosedImage));
}

// Adds one node for each package that is not foreign, at the top level when there is no parent. A
// foreign package is skipped with its whole branch, including sub-packages that are not foreign
// themselves. After an error the result is false although nodes added earlier stay.
bool CalderMediator::LoadPackageInList(ui::TreeView& tree, const CalderObject& packages, const QString& projectGuid,
                                       const TreeNode* parent) {
    bool added = false;
    try {
        const int32_t count = packages.count();
        for (int32_t i = 1; i <= count; ++i) {
            const CalderObject package = packages.item(i);
            if (package.isNothing() || isForeign(package, projectGuid))
                continue;
            const QString key = package.call(id::kElementGetUniqueID).toString();
            const QString name = package.get(id::kElementName).toString();
            TreeNode node = parent ? tree.addNode(*parent, ui::TreeView::Relationship::Child, key, name)
                                   : tree.addNode(QString(), ui::TreeView::Relationship::Last, key, name);
            node.setTag(text(usecasetree::kPackageTag));
            const CalderObject subPackages = package.object(id::kCategorySubCategories);
            // The result is dropped: the package counts as added whatever lies below it. As the
            // nested call catches its own errors, a failure in one branch does not stop the
            // packages that follow.
            if (subPackages.count() > 0)
                LoadPackageInList(tree, subPackages, projectGuid, &node);
            added = true;
            const CalderObject useCases = package.object(id::kCategoryOwnUseCases);
            if (useCases.count() > 0)
                LoadUseCaseInList(tree, useCases, &node);
            node.setImage(text(usecasetree::kClosedImage));
            node.setExpanded(false);
        }
        return added;
    } catch (const com::Error&) {
        return false;
    }
}

// Lists unmapped use cases only; one with a document name or a requirement id is passed over. The
// image is picked once for the whole collection, by whether the use-case list has a document
// attached.
bool CalderMediator::LoadUseCaseInList(ui::TreeView& tree, const CalderObject& useCases, const TreeNode* parent) {
    const QString image =
        text(m_context.useCaseList.m_oDocument ? usecasetree::kUncheckedImage : usecasetree::kUseCaseImage);
    bool added = false;
    try {
        const int32_t count = useCases.count();
        for (int32_t i = 1; i <= count; ++i) {
            const CalderObject useCase = useCases.item(i);
            if (useCase.isNothing())
                continue;
            QString documentName, requirementId;
            getUseCasePropValue(useCase, text(tp::kDocumentName), documentName);
            getUseCasePropValue(useCase, text(tp::kRequirementId), requirementId);
            if (!documentName.isEmpty() || !requirementId.isEmpty())
                continue;
            added = true;
            const QString key = useCase.call(id::kElementGetUniqueID).toString();
            const QString name = useCase.get(id::kElementName).toString();
            TreeNode node = parent ? tree.addNode(*parent, ui::TreeView::Relationship::Child, key, name, image)
                                   : tree.addNode(QString(), ui::TreeView::Relationship::Last, key, name, image);
            node.setTag(text(usecasetree::kUseCaseTag));
        }
        return added;
    } catch (const com::Error&) {
        return false;
    }
}

// The state is refreshed before it is read, since another program may have taken or released the
// file in the meantime. A writable flag that is not a Boolean counts as not writable, so in doubt
// the unit is locked. Errors go on to the caller.
bool CalderMediator::isLocked(const CalderObject& unit) {
    unit.call(id::kElementRefreshUnitState);
    const com::Variant writable = unit.get(id::kElementIsWritable);
    const bool isWritable = writable.type() == com::VarType::Boolean && writable.toBool();
    return !isWritable || unit.get(id::kElementIsLocked).toBool();
}

// The use-case view is recognised by its name in any case and is given the name of the model file
// without folder and extension, so a model ending in "/shop.mdl" gives "shop". Other categories
// keep their own name. Needs the kept model.
QString CalderMediator::getUnitName(const CalderObject& category) {
    if (category.get(id::kElementName).toString().toUpper() != QLatin1String(kUseCaseViewName))
        return category.get(id::kElementName).toString();
    return modAddinController::GetFileNamePart(m_oCalderModel.get(id::kElementName).toString(), true);
}

// Joins two texts, one naming the unit and one naming the model, into one message. The model must
// have been fetched, so both callers run keepModel first.
void CalderMediator::showLockedPackage(const CalderObject& package) {
    const QString prompt = m_context.texts().text(kPackageLockedText, {getUnitName(package)}) +
                           m_context.texts().text(kModelOfLockedPackageText, {m_oCalderModel.get(id::kElementName).toString()});
    ShowMessage(prompt, modAddinController::kExclamation, m_context.text(kUseCaseTitle));
}

// The tests run in the order unknown package, locked unit, name already taken, and the modeller is
// asked to create the use case after all of them. Nothing is returned in each failing case, with a
// message except when the package is not found or there is no application.
CalderObject CalderMediator::CreateUseCase(const QString& name, const QString& packageId) {
    if (m_oCalderApp.isNothing())
        return {};
    try {
        keepModel();
        // An id the modeller does not know is no package, not a failure.
        const CalderObject package = getPackageById(packageId);
        if (package.isNothing())
            return {};
        if (isLocked(package)) {
            showLockedPackage(package);
            return {};
        }
        const CalderObject useCases = package.object(id::kCategoryOwnUseCases);
        const int32_t count = useCases.count();
        for (int32_t i = 1; i <= count; ++i) {
            // The comparison respects case and looks at this package alone: "browse" can be
            // created beside "Browse", and the same name may exist in another package.
            if (useCases.item(i).get(id::kElementName).toString() == name) {
                ShowMessage(m_context.texts().text(kUseCaseExistsText, {name}), modAddinController::kExclamation,
                            m_context.text(kUseCaseTitle));
                return {};
            }
        }
        return package.object(id::kCategoryNewUseCase, name);
    } catch (const com::Error& error) {
        modAddinController::ReportError(m_context.texts(), QStringLiteral("CalderMediator::CreateUseCase"), error.number());
        return {};
    }
}

// The flag is set before the name is written, because the modeller's event for the change may
// arrive while the write is still running. After a success it stays set, as this method does not
// reset it.
bool CalderMediator::SetUseCaseName(const CalderObject& useCase, const QString& name) {
    AddinEventController* const events = m_context.eventController.get();
    if (events)
        events->m_bDontProcessModElement = true;
    try {
        useCase.put(id::kElementName, name);
        return true;
    } catch (const com::Error& error) {
        // No rename event follows: the next real rename must not be skipped.
        if (events)
            events->m_bDontProcessModElement = false;
        ShowMessage(error.description(), modAddinController::kExclamation, m_context.text(kRenameFailedTitle));
        return false;
    }
}

// Looks at the kept model and fetches it just when none is held. An application that is missing
// and a call that fails both read as not locked.
bool CalderMediator::ModelIsLocked() {
    try {
        if (m_oCalderModel.isNothing()) {
            if (m_oCalderApp.isNothing())
                return false;
            keepModel();
        }
        return isLocked(m_oCalderModel);
    } catch (const com::Error&) {
        return false;
    }
}

// Unlike ModelIsLocked, this asks the application for its current model on each call and catches
// nothing, so callers must be ready for a com::Error.
bool CalderMediator::CurrentModelIsReadOnly() {
    if (m_oCalderApp.isNothing())
        return false;
    const CalderObject model = m_oCalderApp.object(id::kApplicationCurrentModel);
    return model && isLocked(model);
}

// The name is cleared at the start and filled just before true is returned, so false always comes
// with an empty name. False covers an unlocked package, no package and a failed call alike.
bool CalderMediator::PackageIsLocked(QString& unitName, const CalderObject& useCase) {
    unitName.clear();
    try {
        const CalderObject package = useCase ? useCase.object(id::kUseCaseOwningCategory) : getSelectedCategory();
        if (package.isNothing() || !isLocked(package))
            return false;
        unitName = getUnitName(package);
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

// Empties the four link properties of the package itself. The mappings of its use cases are not
// touched, and a locked unit is refused with a message before anything is written.
bool CalderMediator::ClearPackageMapping(const QString& packageId) {
    if (m_oCalderApp.isNothing())
        return false;
    try {
        keepModel();
        // An id the modeller does not know is no package, not a failure.
        const CalderObject package = getPackageById(packageId);
        if (package.isNothing())
            return false;
        if (isLocked(package)) {
            showLockedPackage(package);
            return false;
        }
        for (const char* name : kPackageLink)
            writeLink(package, name, QString());
        return true;
    } catch (const com::Error& error) {
        modAddinController::ReportError(m_context.texts(), QStringLiteral("CalderMediator::ClearPackageMapping"),
                                        error.number());
        return false;
    }
}

// The project is looked up by the name of the current model, which is its file path. A failure is
// logged and gives an empty string, the same result as when no project lists the model.
QString CalderMediator::GetVeltraProjectFromRePo() {
    try {
        return modelling::administrationProjectOf(
            m_oCalderApp.object(id::kApplicationCurrentModel).get(id::kElementName).toString());
    } catch (const com::Error& e) {
        modelling::logFailure(QStringLiteral("The administration look-up of the current model"), e);
        return QString();
    }
}

bool CalderMediator::HideCalderApp() {
    if (m_oCalderApp.isNothing())
        return false;
    try {
        m_oCalderApp.put(id::kApplicationWindowVisible, false);
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

// Returns 1 when there is no category and 0 otherwise. It clears six properties, the document name
// and document guid in addition to the four of a package link. The result of each write is
// ignored, so 0 does not prove that all of them went through.
int16_t CalderMediator::ClearCategoryMapping(const CalderObject& category) {
    if (category.isNothing())
        return 1;
    for (const char* name : {tp::kProjectPath, tp::kProjectGuid, tp::kDocumentName, tp::kDocumentGuid, tp::kDocType,
                             tp::kReqType})
        WriteToolProperty(category, kTool, text(name), QString());
    return 0;
}

}  // namespace calderaddin
