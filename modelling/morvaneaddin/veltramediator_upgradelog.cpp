// VeltraMediator: the visual modeller's package associations of a project and a model, written
// to the upgrade log beside the project file or taken off the requirements.
#include "veltramediator.h"

#include "addincontext.h"
#include "modaddincontroller.h"

#include "modelling/shared/backlinkattrs.h"
#include "modelling/shared/linkedrequirements.h"

#include "com/error.h"
#include "xml/document.h"
#include "xml/nodelist.h"
#include "win/path.h"

#include <QDateTime>
#include <QSaveFile>

#include <functional>

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;

namespace {

// Kind argument handed to the late-bound Item calls: it tells whether the first argument is a
// position or a label, so key and kind must be changed together.
constexpr int32_t kByPosition = 3;
constexpr int32_t kValueByLabel = 4;
constexpr int32_t kTagForMessages = 256;
// The log's root follows the declaration and the comment of a file this add-in made.
constexpr int kRootAfterDeclaration = 2;

// The quoting is left to FormatSqlValue, so the query text below must not put quotes of its own
// around these values.
QString literal(const char* text) {
    return modAddinController::FormatSqlValue(com::Variant(QString::fromLatin1(text)), false, 0);
}

// The requirements whose type value is "package" or "category" in any letter case: values the
// visual modeller wrote as "Package" match on either database engine.
QString packageAssociationQuery() {
    // The parentheses around the OR matter: AND binds tighter, so without them a "category" value
    // of any field would match, not just one of the type field. Only the column is lowered, so the
    // literals compared with it have to stay in lower case.
    return QStringLiteral("SELECT Distinct RequirementID FROM VlUserDefinedFieldValues ") +
           QStringLiteral(" WHERE VlUserDefinedFieldValues.FieldID in (SELECT ID FROM VlUserDefinedFields WHERE Label = ") +
           literal(modelling::backlink::kType) + QStringLiteral(")") +
           QStringLiteral(" AND (LOWER(VlUserDefinedFieldValues.FieldValue) = ") + literal("package") +
           QStringLiteral(" OR LOWER(VlUserDefinedFieldValues.FieldValue) = ") + literal("category") + QStringLiteral(")");
}

// Calls `treat` with each requirement of the project linked to a package of the model; False
// when the query has no row.
bool forEachPackageAssociation(const com::LateBound& project, const mc::Ptr<mc::IMorvaneModel>& model,
                               const std::function<void(const com::LateBound&, const mc::Ptr<mc::IMorvanePkg>&)>& treat) {
    // An empty answer here is the one case that returns False. Errors raised by the query, by
    // reading a requirement or by `treat` pass through to the caller.
    const com::LateBound requirements = modelling::requirementsOfQuery(project, packageAssociationQuery());
    if (!requirements)
        return false;
    // The model's packages, read once: each requirement's package is looked up among them.
    mc::Ptr<mc::IMorvanePackageCollection> packages;
    // Positions start at 1, and Count is read again on each pass.
    for (int32_t i = 1; i <= requirements.get("Count").toLong(); ++i) {
        const com::LateBound requirement = requirements.object("Item", i, kByPosition);
        if (!requirement)
            continue;
        const com::LateBound itemId =
            requirement.object("AttrValues").object("Item", QString::fromLatin1(modelling::backlink::kItemId), kValueByLabel);
        // A requirement that has the type value but no item id names no package, so it is passed
        // over.
        if (!itemId)
            continue;
        mc::Ptr<mc::IMorvanePkg> package;
        // A failed lookup costs only this requirement. The call of `treat` stands outside this
        // block on purpose of effect: its errors end the whole walk instead of being taken for a
        // missing package. If GetAllPackages itself fails, `packages` stays empty and is asked for
        // again at the next requirement.
        try {
            if (!packages)
                packages = model->GetAllPackages();
            package = packages->GetWithUniqueID(itemId.get("Text").toString());
        } catch (const com::Error&) {
            package = {};
        }
        if (package)
            treat(requirement, package);
    }
    // True says that the query gave requirements, not that `treat` was called: all of them may
    // have been skipped.
    return true;
}

}  // namespace

// Appends one Association element to oProjNode for each requirement whose package is found in the
// model. An error halfway gives False but leaves the elements already appended, so the caller has
// to drop the node, as WriteLogFile does by not yet having attached it.
bool VeltraMediator::LoadCalderPackageAssociations(const com::Ptr<xml::Document>& oDomDoc,
                                                   const com::Ptr<xml::Node>& oProjNode, const com::LateBound& oProject,
                                                   const mc::Ptr<mc::IMorvaneModel>& oModel) {
    if (!oDomDoc || !oProjNode || !oProject || !oModel)
        return false;
    try {
        return forEachPackageAssociation(oProject, oModel, [&](const com::LateBound& requirement,
                                                               const mc::Ptr<mc::IMorvanePkg>& package) {
            // The element has to come from the same document that oProjNode belongs to.
            const com::Ptr<xml::Node> association = oDomDoc->createElement(QStringLiteral("Association"));
            association->setAttribute(QStringLiteral("ReqName"), requirement.get("Tag", kTagForMessages));
            association->setAttribute(QStringLiteral("ReqGuid"), requirement.get("GUID"));
            association->setAttribute(QStringLiteral("PackageName"), com::Variant(package->Name()));
            association->setAttribute(QStringLiteral("PackageGuid"), com::Variant(package->GetUniqueID()));
            oProjNode->appendChild(association);
        });
    } catch (const com::Error&) {
        return false;
    }
}

// Walks the same associations as LoadCalderPackageAssociations, so a log meant to record them has
// to be written before this call. An error stops the walk with False; back links removed up to
// then stay removed.
bool VeltraMediator::ClearRequirementPackageAssociations(const com::LateBound& oProject,
                                                         const mc::Ptr<mc::IMorvaneModel>& oModel) {
    if (!oProject || !oModel)
        return false;
    try {
        return forEachPackageAssociation(oProject, oModel, [&](const com::LateBound& requirement,
                                                               const mc::Ptr<mc::IMorvanePkg>&) {
            RemoveReqBackLink(requirement);
        });
    } catch (const com::Error&) {
        return false;
    }
}

// Adds one CalderModel entry, holding one VeltraProject with its associations, to the log's root
// element. False also stands for a project without package associations, and the file is then left
// as it was.
bool VeltraMediator::WriteLogFile(const com::LateBound& oProject, const mc::Ptr<mc::IMorvaneModel>& oModel) {
    if (!oProject || !oModel)
        return false;
    try {
        const QString file = modAddinController::GetUpgradeLogFileName(oProject);
        const com::Ptr<xml::Document> document = com::makeObject<xml::Document>();
        if (modAddinController::FileExists(file)) {
            // Loading is made synchronous so that the tree is complete when the root is looked for
            // below.
            document->setAsync(false);
            document->load(com::Variant(file));
            document->setAsync(true);
        } else {
            modAddinController::InitializeXMLDoc(m_context, document);
        }
        com::Ptr<xml::Node> root = document->firstChild();
        // With a declaration first, the children are declaration, comment and root at 0, 1 and 2,
        // so a length of 3 passes the test and item 2 is taken. A declaration followed directly by
        // the root has length 2 and ends in False. Without a declaration the first child itself
        // has to be the root.
        if (root && root->nodeType() == xml::NodeType::ProcessingInstruction) {
            const com::Ptr<xml::NodeList> children = document->childNodes();
            root = children->length() > kRootAfterDeclaration ? children->item(kRootAfterDeclaration) : nullptr;
        }
        if (!root || root->nodeType() != xml::NodeType::Element || file.isEmpty())
            return false;
        const com::Ptr<xml::Node> modelNode = document->createElement(QStringLiteral("CalderModel"));
        modelNode->setAttribute(QStringLiteral("Path"), com::Variant(uncOf(oModel->getFileName())));
        modelNode->setAttribute(QStringLiteral("Date"),
                                com::Variant(QDateTime::currentDateTime().toString(Qt::ISODate)));
        const com::Ptr<xml::Node> projectNode = document->createElement(QStringLiteral("VeltraProject"));
        projectNode->setAttribute(QStringLiteral("Name"), oProject.get("Name"));
        projectNode->setAttribute(QStringLiteral("Path"), com::Variant(uncOf(oProject.get("VLSFilepath").toString())));
        // The associations are gathered while both nodes are still loose, so a False here leaves
        // the document's tree and the file without a half-filled entry.
        if (!LoadCalderPackageAssociations(document, projectNode, oProject, oModel))
            return false;
        modelNode->appendChild(projectNode);
        root->appendChild(modelNode);
        // The old log stays whole until the new one is written out.
        QSaveFile out(win::Path::normalize(file));
        if (!out.open(QIODevice::WriteOnly))
            return false;
        // The result of write needs no check here: QSaveFile remembers a write error, and commit
        // then returns false without replacing the old file.
        out.write(document->savedBytes());
        return out.commit();
    } catch (const com::Error&) {
        return false;
    }
}

}  // namespace morvaneaddin
