// MorvaneMediator: the package and use-case tree, lookups of packages and models, the link's
// model test, locks, the administration project and the main window's redraw.
#include "morvanemediator.h"

#include "addincontext.h"
#include "addincontroller.h"
#include "addinregistrycontroller.h"
#include "modaddincontroller.h"

#include "modelling/shared/adminprojects.h"
#include "modelling/shared/backlinkattrs.h"
#include "modelling/shared/usecasetree.h"

#include "com/error.h"
#include "ui/treenode.h"
#include "ui/treeview.h"
#include "ui/windowmessages.h"
#include "repository/generalservices/mounttable.h"
#include "win/path.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;
namespace usecasetree = modelling::usecasetree;

namespace {

constexpr qint32 kNoApplicationText = 735;
constexpr char kModelExtension[] = ".mdx";
constexpr int kAttrByLabel = 4;
// Tells Item that the number passed with it is a position in the collection and not a key.
constexpr int kByPosition = 2;
// RedrawWindow: invalidate, internal paint, all children, update now.
constexpr uint32_t kRedrawFlags = 0x183;

// With a parent the node becomes its child, without one it goes last at the top level. An empty
// image is passed as a null QVariant, which lets the package loaders set the icon after the
// children have been loaded.
ui::TreeNode addNode(ui::TreeView& tree, const ui::TreeNode* parent, const QString& key, const QString& text,
                     const QString& image = QString()) {
    const QVariant icon = image.isEmpty() ? QVariant() : QVariant(image);
    return parent ? tree.addNode(*parent, ui::TreeView::Relationship::Child, key, text, icon)
                  : tree.addNode(QString(), ui::TreeView::Relationship::Last, key, text, icon);
}

qsizetype lastSeparator(const QString& path) {
    // Gives -1 when the path has no separator; the caller's + 1 then makes 0 and keeps the whole
    // text as the file name.
    return std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
}

// A stored path in the file system's form: a network path (\\server\share\…) through the
// user's mounts, as the UNC form was made from them; nullopt when no mount shows it.
std::optional<QString> localPathOf(const QString& stored) {
    // After normalizing, a network path starts with two forward slashes: \\srv\share\m.mdx becomes
    // //srv/share/m.mdx and goes through the mount table, while C:\m\a.mdx comes back as
    // C:/m/a.mdx.
    const QString path = win::Path::normalize(stored.trimmed());
    if (!path.startsWith(QLatin1String("//")))
        return path;
    return repository::MountTable::load().toLocal(path);
}

}  // namespace

void MorvaneMediator::LoadParentsInList(ui::TreeView& oTreeList) {
    try {
        const Model model = currentModel();
        if (!model)
            return;
        // Cleared only once there is a model; without one the tree keeps its earlier content.
        oTreeList.clear();
        const Packages packages = model->GetAllPackages();
        if (packages->count() < 1)
            return;
        // The first package of the list is taken as the root. The others are not read from this
        // list, but reached from the root through the nested collections.
        const Package root = packages->GetAt(1);
        if (!root)
            return;
        ui::TreeNode node = addNode(oTreeList, nullptr, root->GetUniqueID(), root->Name());
        node.setTag(QLatin1String(usecasetree::kPackageTag));
        node.setExpanded(true);
        node.setSelected(true);
        bool added = LoadPackageInList(oTreeList, root->Packages(), &node);
        // The call stands to the left of || on purpose: the other way round, a root with packages
        // would skip its own use cases.
        added = LoadUseCaseInList(oTreeList, root->UseCases(), &node) || added;
        node.setExpanded(true);
        node.setImage(QLatin1String(added ? usecasetree::kOpenImage : usecasetree::kClosedImage));
    } catch (const com::Error&) {
        // The nodes added so far stay.
    }
}

// Adds one level and calls itself for the nested packages, with the new node as their parent. True
// means that at least one package was added at this level; after an error the answer is false,
// although nodes may already be in the tree.
bool MorvaneMediator::LoadPackageInList(ui::TreeView& oTreeList, const Packages& colPackages,
                                        const ui::TreeNode* oParentNode) {
    bool result = false;
    try {
        const int32_t count = colPackages->count();
        for (int32_t i = 1; i <= count; ++i) {
            const Package package = colPackages->GetAt(static_cast<int16_t>(i));
            if (!package)
                continue;
            result = true;
            ui::TreeNode node = addNode(oTreeList, oParentNode, package->GetUniqueID(), package->Name());
            node.setTag(QLatin1String(usecasetree::kPackageTag));
            // The nested result is not needed, since this package counts by itself. An error below
            // is caught in the nested call, so the loop here goes on with the next package.
            if (const Packages nested = package->Packages(); nested->count() > 0)
                LoadPackageInList(oTreeList, nested, &node);
            if (const Items useCases = package->UseCases(); useCases->count() > 0)
                LoadUseCaseInList(oTreeList, useCases, &node);
            node.setImage(QLatin1String(usecasetree::kClosedImage));
            node.setExpanded(false);
        }
        return result;
    } catch (const com::Error&) {
        return false;
    }
}

// True when at least one node was added. An error on one use case, including one from reading its
// properties, ends the loop and gives false, while the nodes already added stay.
bool MorvaneMediator::LoadUseCaseInList(ui::TreeView& oTreeList, const Items& colUseCases,
                                        const ui::TreeNode* oParentNode) {
    bool added = false;
    try {
        const int32_t count = colUseCases->count();
        for (int32_t i = 1; i <= count; ++i) {
            const Item useCase = colUseCases->GetAt(static_cast<int16_t>(i));
            if (!useCase)
                continue;
            QString documentName, requirementId;
            getElementPropValue(useCase, mc::VELTRADOCUMENTNAME, documentName);
            getElementPropValue(useCase, mc::VELTRAREQUIREMENTID, requirementId);
            // Either value is enough to leave a use case out: one with a requirement id but no
            // document name is not listed.
            if (!documentName.isEmpty() || !requirementId.isEmpty())
                continue;
            added = true;
            ui::TreeNode node = addNode(oTreeList, oParentNode, useCase->GetUniqueID(), useCase->Name(),
                                        QLatin1String(usecasetree::kUseCaseImage));
            node.setTag(QLatin1String(usecasetree::kUseCaseTag));
        }
        return added;
    } catch (const com::Error&) {
        return false;
    }
}

MorvaneMediator::Package MorvaneMediator::getPackageById(const QString& sPackageId) {
    try {
        const Model model = currentModel();
        return model ? model->FindPackageWithID(sPackageId) : Package();
    } catch (const com::Error&) {
        return {};
    }
}

QString MorvaneMediator::GetVeltraProjectFromRePo() {
    try {
        const Model model = currentModel();
        // The project is looked up by the model's name, not by its file path.
        return model ? modelling::administrationProjectOf(model->Name()) : QString();
    } catch (const com::Error&) {
        return QString();
    }
}

QString MorvaneMediator::getUnitName(const Package& oPackage) { return oPackage ? oPackage->Name() : QString(); }

bool MorvaneMediator::ModelIsLocked() {
    try {
        const Model model = currentModel();
        // False also covers no model and, through the handler below, a failed query, so it does
        // not prove that the model can be changed.
        return model && !model->IsModfiable();
    } catch (const com::Error&) {
        return false;
    }
}

bool MorvaneMediator::PackageIsLocked(QString& sPackageName, const Item& oUseCase, const Item& oElement) {
    // Cleared first, so the name is filled only together with a true result.
    sPackageName.clear();
    try {
        Package package;
        // The use case takes precedence over the element. Only when both are empty does the
        // selection count, and then only if the selected item is itself a package.
        if (oUseCase)
            package = oUseCase->ParentPackage();
        else if (!oElement)
            package = getSelectedPackage();
        else
            package = oElement->ParentPackage();
        if (!package || package->IsModfiable())
            return false;
        sPackageName = getUnitName(package);
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

// Needs an application to be set, which getMorvaneModelByPath checks before it calls this.
MorvaneMediator::Model MorvaneMediator::openModel(const QString& path) {
    AddinController* controller = m_context.g_oAddinController;
    if (controller)
        controller->mInternalEvent = true;
    Model model;
    try {
        model = m_application->OpenModel(com::Variant(win::Path::normalize(path)));
        // Run while the internal mark is still raised. If it throws a com::Error, the model just
        // opened is not returned and the caller sees a failed opening.
        if (controller)
            controller->OnOpenModel();
    } catch (const com::Error&) {
        model = {};
    }
    if (controller)
        controller->mInternalEvent = false;
    return model;
}

MorvaneMediator::Model MorvaneMediator::getMorvaneModelByPath(const QString& sModelPath) {
    Application application;
    if (!getMorvaneApplication(application)) {
        modAddinController::ShowMessage(m_context.text(kNoApplicationText), modAddinController::kOkOnly, QString());
        return {};
    }
    Model current;
    // Stays empty without a current model or when its path cannot be translated; a non-empty
    // wanted path then differs from it and is looked for as a file.
    QString currentPath;
    try {
        current = application->CurrentModel();
        if (current)
            currentPath = uncOf(current->getFileName());
    } catch (const com::Error&) {
    }
    // Starts as the path given, so a failed translation still leaves something to compare.
    QString wantedUnc = sModelPath;
    try {
        wantedUnc = uncOf(sModelPath);
    } catch (const com::Error&) {
    }
    Model model;
    if (wantedUnc.toLower() != currentPath.toLower()) {
        const QString expanded = getCalderEnvVarExpanded(sModelPath);
        // Once this file exists, its opening decides the result: if it fails, an empty model is
        // returned and neither the variables nor the dialog are tried.
        if (modAddinController::FileExists(win::Path::normalize(expanded)))
            return openModel(expanded);
    } else {
        model = current;
    }
    if (model)
        return model;
    // A path without the model extension names no file to search for, so the search ends here and
    // the user is not asked.
    if (!sModelPath.contains(QLatin1String(kModelExtension), Qt::CaseInsensitive))
        return {};
    // The folders are dropped: $LIB\sub\m.mdx leaves m.mdx, which is then looked for directly
    // under each variable's folder.
    const QString fileName = sModelPath.mid(lastSeparator(sModelPath) + 1);
    QStringList variables;
    AddinRegistryController(m_context).GetCalderEnvVariablePaths(variables);
    for (const QString& name : variables) {
        // Builds the form that begins with a path-map variable for the expansion: the name LIB and
        // the file m.mdx give $LIB\m.mdx.
        const QString candidate =
            getCalderEnvVarExpanded(u'$' + RemoveNonPrintableChars(name.trimmed()) + u'\\' + fileName);
        if (PathExists(candidate)) {
            // The assignment is intended. A candidate that exists but cannot be opened does not
            // end the search; the next variable is tried.
            if ((model = openModel(candidate)))
                return model;
        }
    }
    QString chosen;
    // Whatever the user picks is opened; its name is not compared with the one wanted.
    if (BrowseForModelFile(chosen))
        return openModel(chosen);
    return {};
}

bool MorvaneMediator::IsParentPackage(const QString& sPackageId, const Item& oItem) {
    try {
        const Model model = currentModel();
        if (!model || !oItem)
            return false;
        const QString modelId = model->GetUniqueID();
        // The walk starts at the parent, so the element's own id does not match.
        for (Item owner = oItem->ParentItem(); owner; owner = owner->ParentItem()) {
            const QString id = owner->GetUniqueID();
            // Tested before the wanted id, so passing the model's own id answers false: the model
            // does not count as a parent package.
            if (id == modelId || owner->IdentifyClass() == mc::ItemKind::UML_MODEL)
                return false;
            if (id == sPackageId)
                return true;
        }
        return false;
    } catch (const com::Error& error) {
        modAddinController::ReportError(m_context, QStringLiteral("MorvaneMediator::IsParentPackage"), error.number());
        return false;
    }
}

int32_t MorvaneMediator::IsSameModel(const Item& oItem, const com::LateBound& oReq, const com::LateBound& oDoc) {
    if (!oItem)
        return kCannotTell;
    QString stored;
    QString linkedId;  // the element the back link names
    try {
        // The requirement link takes precedence when both links are given, and the document is
        // then not read.
        if (oReq) {
            stored = oReq.object("AttrValue", QLatin1String(modelling::backlink::kModelPath), kAttrByLabel).get("Text").toString();
        } else if (oDoc) {
            const QString id = oItem->GetUniqueID();
            const com::LateBound items = oDoc.object("CalderItems");
            const int32_t count = items.get("Count").toLong();
            for (int32_t i = 1; i <= count; ++i) {
                const com::LateBound entry = items.object("Item", i, kByPosition);
                // The document's entries are searched for the element's own id, and the first hit
                // supplies the path. Without a hit the stored path stays empty and the answer is
                // kCannotTell.
                if (entry.get("ItemKey").toString() == id) {
                    linkedId = id;
                    stored = entry.get("CtlUnitFile").toString();
                    break;
                }
            }
        } else {
            return kCannotTell;
        }
    } catch (const com::Error&) {
        stored.clear();
    }
    if (stored.trimmed().isEmpty())
        return kCannotTell;
    if (oReq) {
        // Read apart from the path, so that a failure here costs only the test for a moved model
        // further down, while the two paths can still be compared.
        try {
            linkedId = oReq.object("AttrValue", QLatin1String(modelling::backlink::kItemId), kAttrByLabel)
                           .get("Text")
                           .toString();
        } catch (const com::Error&) {
            linkedId.clear();
        }
    }
    try {
        // Full paths in their UNC form, the separators and "." and ".." made alike.
        const auto canonical = [this](const QString& path) {
            return QDir::cleanPath(win::Path::normalize(uncOf(path)));
        };
        // The element's own model is used and not the current one, as the two can differ. An error
        // here or in the path translation ends as kCannotTell.
        const Model model = oItem->model();
        if (canonical(model->getFileName()).compare(canonical(stored), Qt::CaseInsensitive) == 0)
            return kSameModel;
        // Moved: no file lies at the stored path any more, and this model holds the linked
        // element. A copy whose original is still there stays another model, and so does one
        // whose stored network path no mount turns back into a local one.
        const auto holdsLinked = [&] {
            // Has its own handler so that a failed search counts as not held and gives
            // kOtherModel; the outer handler would make it kCannotTell.
            try {
                return !linkedId.trimmed().isEmpty() && bool(model->FindItemWithID(linkedId));
            } catch (const com::Error&) {
                return false;
            }
        };
        const std::optional<QString> local = localPathOf(stored);
        // Example: the link stores P:\old\m.mdx and the model now lies at P:\new\m.mdx. If the old
        // file is gone and the linked element is found in this model, the result is 0; if the old
        // file is still there, it is 8. The model is searched last, after the file test has
        // passed.
        return local && !QFileInfo(*local).isFile() && holdsLinked() ? kSameModel : kOtherModel;
    } catch (const com::Error&) {
        return kCannotTell;
    }
}

void MorvaneMediator::EnableShell() {
    try {
        const int32_t handle = m_application ? m_application->getShellWindowHandle() : 0;
        if (handle <= 0)
            return;
        // Redraw has to be on before the repaint is asked for. Switching it on does not by itself
        // repaint what changed in the meantime, hence the RedrawWindow call.
        ui::winapi::SendMessage(handle, ui::winapi::WM_SETREDRAW, 1, 0);
        ui::winapi::RedrawWindow(handle, kRedrawFlags);
    } catch (const com::Error&) {
    }
}

// The window stays without redraw until EnableShell is called, so callers have to pair the two on
// their error paths as well. No count is kept: one EnableShell ends several calls of this.
void MorvaneMediator::DisableShell() {
    try {
        const int32_t handle = m_application ? m_application->getShellWindowHandle() : 0;
        if (handle > 0)
            ui::winapi::SendMessage(handle, ui::winapi::WM_SETREDRAW, 0, 0);
    } catch (const com::Error&) {
    }
}

}  // namespace morvaneaddin
