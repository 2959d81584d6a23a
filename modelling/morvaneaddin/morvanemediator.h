#pragma once

#include "vlmorvaneconduit/interfaces.h"

#include "com/latebound.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace ui {
class TreeView;
class TreeNode;
}  // namespace ui

namespace morvaneaddin {

struct AddinContext;
class ElementMap;

// The add-in's gateway to the model open in the modelling environment, over the conduit's
// wrappers: the selection and its kind, association properties, project mappings, path-map
// variables, external documents, tree lists, lookups, locks and use-case writes. Members in
// interface order; conduit failures become the neutral results described per member, except
// where a member says it hands them on.
class MorvaneMediator {
public:
    using Application = vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneApplication>;
    using Model = vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneModel>;
    using Item = vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>;
    using Package = vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvanePkg>;
    using Packages = vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvanePackageCollection>;
    using Items = vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItemCollection>;
    using Diagrams = QList<vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneDiagram>>;

    // Result codes of the getters.
    static constexpr int16_t kDelivered = 0;
    static constexpr int16_t kNoModel = 1;
    static constexpr int16_t kNothing = 2;
    // IsSameModel.
    static constexpr int32_t kSameModel = 0;
    static constexpr int32_t kCannotTell = 1;
    static constexpr int32_t kOtherModel = 8;

    explicit MorvaneMediator(AddinContext& context);
    ~MorvaneMediator();
    MorvaneMediator(const MorvaneMediator&) = delete;
    MorvaneMediator& operator=(const MorvaneMediator&) = delete;

    // The upgrade list: model paths compared exactly; blank paths are never listed.
    bool IsModelUpgrade(const QString& sModelPath) const;
    void setModelUpgrade(const QString& sModelPath);
    void RemoveModelUpgrade(const QString& sModelPath);
    // 0 with the selected use case; 1 without a model or when another kind is selected; 2 nothing
    // selected.
    int16_t getSelectedMorvaneUseCase(Item& oUseCase);
    // The selected use case; Nothing unless one is.
    Item getSelectedMorvaneUseCase();
    // 0 with the selected element of any kind; 1 without a model; 2 nothing selected.
    int16_t getSelectedDesignElement(Item& oElement);
    // 0 with the variable's non-empty value; 2 otherwise (the value untouched without an application).
    int16_t getPathMapping(const QString& sVariable, QString& sValue);
    // 0 with the current model's name; 2 without a model. Conduit failures are handed on.
    int16_t getMorvaneModelName(QString& sName);
    // 0 with the name of the selected use case or design element; 2 otherwise.
    int16_t getElementName(QString& sName);
    // 0 with the current model; 2 without one (Nothing) or on a failure (untouched).
    int16_t getMorvaneModel(Model& oModel);
    bool IsUseCaseSelected();
    bool IsDesignElementSelected();
    bool IsPackageSelected();
    bool IsModelSelected();
    bool init() const { return bool(m_application); }
    int32_t ClassDebugID() const { return 0; }
    // 2 without an element; 0 with the property's value ("" when absent). Failures handed on.
    int16_t getElementPropValue(const Item& oElement, int32_t ePropName, QString& sValue);
    // 1 without an element; 0 with the project, document (use cases) and requirement values.
    int16_t getElementMapPropValue(const Item& oElement, std::shared_ptr<ElementMap>& oMap);
    bool setMorvaneApplication(const Application& oApplication);
    // False (the argument untouched) when none is held.
    bool getMorvaneApplication(Application& oApplication) const;
    // Whether an element is selected (an empty wrapper is none); the argument untouched without
    // a model.
    bool getSelectedElement(Item& oElement);
    // The selected element; Nothing when none is.
    Item getSelectedElement();
    bool getModelProjectPath(QString& sPath, QString& sGuid, QString& sDocType, QString& sReqType);
    // A blank path clears the model's mapping; a project that cannot be opened (logon cancelled,
    // not reachable) leaves it as it was and answers False.
    bool setModelProjectPath(QString sPath, const QString& sGuid, const QString& sDocType, const QString& sReqType);
    // 1 without an element; 0 otherwise (packages and the model are left alone).
    int16_t clearElementMapping(const Item& oElement, bool bReqOnly);
    // A path beginning with a path-map variable expanded to the first candidate that exists (else
    // the first); other paths, and unknown variables, unchanged. The candidates are kept in
    // g_colExpandedPaths.
    QString getCalderEnvVarExpanded(const QString& sPath);
    QString getCalderEnvVarSubstitution(const QString& sRealPath, const QString& sVariable, const QString& sValue);
    bool AddExternalDocument(const QString& sPath, const Item& oElement);
    // Removes the last external document whose path holds the text (case aside); True also when
    // none does.
    bool RemoveExternalDocument(const Item& oElement, const QString& sText);
    // The selected use case's or design element's unique id; "" otherwise.
    QString ElementUniqueID();
    // Nothing for an id no element has; the current model when none is given.
    Item getMorvaneElementByID(const QString& sUniqueId, Model oModel = {});
    // Characters of codes 32-127 in the ANSI code page, and those of two bytes or none there.
    static QString RemoveNonPrintableChars(const QString& sText);
    // The model's diagrams that show the element; nullopt on a failure.
    std::optional<Diagrams> getClassDiagrams(const Model& oModel, Item oElement);
    bool getPackageProjectPath(QString& sPath, QString& sGuid, QString& sDocType, QString& sReqType,
                               const Item& oElement, const QString& sPackageId);
    bool setPackageProjectPath(QString sPath, const QString& sGuid, const QString& sDocType, const QString& sReqType,
                               const Item& oElement);
    // Whether an element of the package (Nothing: the selected one) carries an association;
    // project-only mappings met on the way are cleared.
    bool PackageHasMappedElement(Package oPackage);
    bool ElementProjectSameAsPackage(const Item& oElement);
    // Elements of the old project path re-pointed to the new one; project-only mappings that were
    // not re-pointed are cleared. 0.
    int16_t SyncElementWithPackage(const QString& sOldPath, const QString& sNewPath);
    int16_t UpdateElementMapping(const QString& sOldPath, const QString& sNewPath, const Item& oElement);
    int16_t UpdatePackageMapping(const QString& sOldPath, const QString& sNewPath);
    int16_t UpdateModelMapping(const QString& sNewPath);
    bool getNestedPackagePath(QString& sPath, QString& sGuid, QString& sDocType, QString& sReqType,
                              const Item& oElement);
    // The tree of the current model's packages and of the use cases without document and
    // requirement.
    void LoadParentsInList(ui::TreeView& oTreeList);
    bool LoadPackageInList(ui::TreeView& oTreeList, const Packages& colPackages, const ui::TreeNode* oParentNode);
    bool LoadUseCaseInList(ui::TreeView& oTreeList, const Items& colUseCases, const ui::TreeNode* oParentNode);
    Package getPackageById(const QString& sPackageId);
    // A new use case of that name (refused when a use case below the package has it, letter case
    // counting), its documentation text 976; Nothing otherwise.
    Item CreateUseCase(const QString& sUseCaseName, const QString& sPackageId);
    bool SetUseCaseName(const Item& oUseCase, const QString& sNewName);
    bool SetUseCaseText(const Item& oUseCase, const QString& sNewText);
    // The administration project listing the current model: its project path; "" when none.
    QString GetVeltraProjectFromRePo();
    QString getUnitName(const Package& oPackage);
    bool ModelIsLocked();
    bool PackageIsLocked(QString& sPackageName, const Item& oUseCase, const Item& oElement);
    bool ClearPackageMapping(const QString& sPackageId, Package oPack);
    // The model file opened as the add-in's own opening (the controller's open processing run
    // with its internal mark raised); Nothing when it cannot be opened.
    Model openModel(const QString& path);
    // The model of a path (the current one, a file, the file name under each path-map variable,
    // then a file the user picks); Nothing.
    Model getMorvaneModelByPath(const QString& sModelPath);
    // 0 written, 1 not; the property number as text ("13" and "0" are not written). A text that is
    // no number throws com::Error.
    int16_t setElementPropValue(const Item& oElement, const QString& sPropName, const QString& sPropValue);
    // A package above the element (up to below the model) has that unique id (exact).
    bool IsParentPackage(const QString& sPackageId, const Item& oItem);
    // 0 when the link's model file is the element's (full canonical paths, letter case aside);
    // 8 another file; 1 when it cannot be told (no link, a failure).
    int32_t IsSameModel(const Item& oItem, const com::LateBound& oReq, const com::LateBound& oDoc);
    // The environment's main window's redraw switched on (repainted) and off.
    void EnableShell();
    void DisableShell();

private:
    int16_t getElementProperty(const Item& oElement, int32_t ePropName, QString& sValue);
    int16_t setElementProperty(const Item& oElement, int32_t ePropName, const QString& sValue);
    bool BrowseForModelFile(QString& sPath);
    static bool PathExists(const QString& sPath);
    Package getElementPackage(Item oElement);
    Package getSelectedPackage();

    // The current model; Nothing without an application or model.
    Model currentModel() const;
    // The selected element (Nothing for none or an empty wrapper) of the current model, and its
    // kind; false without a model.
    bool selection(Item& element, vlmorvaneconduit::ItemKind& kind);
    // Reads and writes of a project mapping's four values on a package.
    static void readMapping(const Package& package, QString& sPath, QString& sGuid, QString& sDocType,
                            QString& sReqType);
    // The project's display values: its name, the document type's name, "prefix: name" of the
    // requirement type; empty when not found.
    struct ProjectNames {
        bool found = false;
        QString project;
        QString docType;
        QString reqType;
    };
    ProjectNames projectNames(QString& sPath, const QString& sGuid, const QString& sDocType, const QString& sReqType);
    // The package's mapping (when it has one) and its elements moved to the new path; 0.
    int16_t repoint(const Package& package, const QString& sOldPath, const QString& sNewPath);
    // Whether an element is selected and its kind passes the test.
    bool selectedKindIs(bool (*test)(vlmorvaneconduit::ItemKind));
    QString uncOf(const QString& path) const;
    void raiseOwnEditFlag();

    AddinContext& m_context;
    Application m_application;
    QStringList m_modelUpgradeList;
};

}  // namespace morvaneaddin
