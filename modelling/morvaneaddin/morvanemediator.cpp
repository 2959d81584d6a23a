// MorvaneMediator: the selection and its kind, names and ids, one element property, the upgrade
// list and printable text.
#include "morvanemediator.h"

#include "addincontext.h"
#include "addineventcontroller.h"
#include "elementmap.h"

#include "modelling/shared/ansitext.h"

#include "com/error.h"
#include "com/activation.h"

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;

namespace {

constexpr char kProfileName[] = "Veltra";

}  // namespace

MorvaneMediator::MorvaneMediator(AddinContext& context) : m_context(context) {}

MorvaneMediator::~MorvaneMediator() = default;

bool MorvaneMediator::IsModelUpgrade(const QString& sModelPath) const {
    if (sModelPath.trimmed().isEmpty())
        return false;
    // The comparison takes the text as it is: with C:\m\a.mdx listed, c:\m\A.mdx is not found.
    // Callers have to pass a path in the same spelling when they add, ask and remove.
    return m_modelUpgradeList.contains(sModelPath, Qt::CaseSensitive);
}

void MorvaneMediator::setModelUpgrade(const QString& sModelPath) {
    // The duplicate test keeps each path in the list at most once, so the single removal in
    // RemoveModelUpgrade is enough to unlist it.
    if (sModelPath.trimmed().isEmpty() || IsModelUpgrade(sModelPath))
        return;
    m_modelUpgradeList.append(sModelPath);
}

void MorvaneMediator::RemoveModelUpgrade(const QString& sModelPath) {
    if (sModelPath.trimmed().isEmpty())
        return;
    m_modelUpgradeList.removeOne(sModelPath);
}

// The application is asked on each call and nothing is cached, so the answer follows a change of
// the current model. Conduit errors pass through to the caller.
MorvaneMediator::Model MorvaneMediator::currentModel() const {
    return m_application ? m_application->CurrentModel() : Model();
}

// There are three outcomes: false without a model, with both arguments untouched; true with an
// empty element when nothing is selected; true with an element and its kind. Test the element as
// well as the result. Apart from the id lookup, conduit errors are not caught here.
bool MorvaneMediator::selection(Item& element, mc::ItemKind& kind) {
    const Model model = currentModel();
    if (!model)
        return false;
    element = model->GetSelectedItem();
    kind = mc::ItemKind::UNKNOWN;
    if (!element)
        return true;
    kind = element->IdentifyClass();
    // UNKNOWN alone does not discard the selection: an element that has a unique id is kept
    // although its kind is not recognised. An empty id, or an error while reading it, marks the
    // empty wrapper.
    if (kind == mc::ItemKind::UNKNOWN) {
        // A wrapper without an element is no selection.
        QString id;
        try {
            id = element->GetUniqueID();
        } catch (const com::Error&) {
        }
        if (id.isEmpty())
            element = {};
    }
    return true;
}

int16_t MorvaneMediator::getSelectedMorvaneUseCase(Item& oUseCase) {
    try {
        Item element;
        mc::ItemKind kind{};
        if (!selection(element, kind)) {
            oUseCase = {};
            return kNoModel;
        }
        if (!element) {
            oUseCase = {};
            return kNothing;
        }
        if (kind != mc::ItemKind::UML_USECASE) {
            oUseCase = {};
            return kNoModel;
        }
        oUseCase = element;
        return kDelivered;
    } catch (const com::Error&) {
        return kDelivered;
    }
}

MorvaneMediator::Item MorvaneMediator::getSelectedMorvaneUseCase() {
    Item useCase;
    // The local starts empty and is filled only after the kind has been checked, so a conduit
    // error inside the overload also comes out as an empty Item here.
    return getSelectedMorvaneUseCase(useCase) == kDelivered ? useCase : Item();
}

int16_t MorvaneMediator::getSelectedDesignElement(Item& oElement) {
    try {
        Item element;
        mc::ItemKind kind{};
        if (!selection(element, kind)) {
            oElement = {};
            return kNoModel;
        }
        oElement = element;
        return element ? kDelivered : kNothing;
    } catch (const com::Error&) {
        return kDelivered;
    }
}

int16_t MorvaneMediator::getMorvaneModelName(QString& sName) {
    const Model model = currentModel();
    if (!model)
        return kNothing;
    sName = model->Name();
    return kDelivered;
}

int16_t MorvaneMediator::getElementName(QString& sName) {
    try {
        Item element;
        mc::ItemKind kind{};
        // selection comes first because it fills the element and kind that the later tests read.
        // Packages and the model have names too, but count here as nothing selected, and sName
        // then keeps its old value.
        if (!selection(element, kind) || !element || kind == mc::ItemKind::UML_PACKAGE ||
            kind == mc::ItemKind::UML_MODEL)
            return kNothing;
        sName = element->Name();
        return kDelivered;
    } catch (const com::Error&) {
        return kNothing;
    }
}

int16_t MorvaneMediator::getMorvaneModel(Model& oModel) {
    try {
        const Model model = currentModel();
        oModel = model;
        return model ? kDelivered : kNothing;
    } catch (const com::Error&) {
        return kNothing;
    }
}

// The test is a plain function pointer, so the lambdas passed in must not capture anything. No
// model, no selection and a conduit error all give false; a false answer therefore does not prove
// that another kind is selected.
bool MorvaneMediator::selectedKindIs(bool (*test)(mc::ItemKind)) {
    try {
        Item element;
        mc::ItemKind kind{};
        return selection(element, kind) && element && test(kind);
    } catch (const com::Error&) {
        return false;
    }
}

bool MorvaneMediator::IsUseCaseSelected() {
    return selectedKindIs([](mc::ItemKind kind) { return kind == mc::ItemKind::UML_USECASE; });
}

bool MorvaneMediator::IsDesignElementSelected() {
    return selectedKindIs([](mc::ItemKind kind) {
        // The kind is defined by exclusion: whatever is not a use case, package or model passes,
        // including an element of UNKNOWN kind that has a unique id.
        return kind != mc::ItemKind::UML_USECASE && kind != mc::ItemKind::UML_PACKAGE && kind != mc::ItemKind::UML_MODEL;
    });
}

bool MorvaneMediator::IsPackageSelected() {
    return selectedKindIs([](mc::ItemKind kind) { return kind == mc::ItemKind::UML_PACKAGE; });
}

bool MorvaneMediator::IsModelSelected() {
    return selectedKindIs([](mc::ItemKind kind) { return kind == mc::ItemKind::UML_MODEL; });
}

int16_t MorvaneMediator::getElementPropValue(const Item& oElement, int32_t ePropName, QString& sValue) {
    // The element is tested here because getElementProperty would answer a missing one with
    // kNoModel, while this method's callers are promised kNothing.
    if (!oElement)
        return kNothing;
    getElementProperty(oElement, ePropName, sValue);
    return kDelivered;
}

int16_t MorvaneMediator::getElementMapPropValue(const Item& oElement, std::shared_ptr<ElementMap>& oMap) {
    if (!oElement)
        return kNoModel;
    // A map handed in is updated in place; a new one is made only when the pointer is empty.
    if (!oMap)
        oMap = std::make_shared<ElementMap>();
    // One variable serves all three reads, which works because each successful read overwrites it
    // before it is stored. An empty property value is stored as well.
    QString value;
    if (getElementProperty(oElement, mc::VeltraProjectPath, value) == kDelivered)
        oMap->setProjectPropValue(value);
    // For other kinds the document value is not touched, so a map that is reused keeps the one it
    // had.
    if (oElement->IdentifyClass() == mc::ItemKind::UML_USECASE &&
        getElementProperty(oElement, mc::VELTRADOCUMENTNAME, value) == kDelivered)
        oMap->setDocumentPropValue(value);
    if (getElementProperty(oElement, mc::VELTRAREQUIREMENTID, value) == kDelivered)
        oMap->setRequirementPropValue(value);
    return kDelivered;
}

bool MorvaneMediator::setMorvaneApplication(const Application& oApplication) {
    // An empty pointer is accepted too. It detaches the mediator: init() then answers false and
    // currentModel() gives nothing.
    m_application = oApplication;
    return true;
}

bool MorvaneMediator::getMorvaneApplication(Application& oApplication) const {
    if (!m_application)
        return false;
    oApplication = m_application;
    return true;
}

bool MorvaneMediator::getSelectedElement(Item& oElement) {
    try {
        Item element;
        mc::ItemKind kind{};
        if (!selection(element, kind))
            return false;
        oElement = element;
        return bool(element);
    } catch (const com::Error&) {
        return false;
    }
}

MorvaneMediator::Item MorvaneMediator::getSelectedElement() {
    Item element;
    return getSelectedElement(element) ? element : Item();
}

// Unlike getElementName, this catches nothing, so a com::Error from the selection or from the id
// lookup reaches the caller.
QString MorvaneMediator::ElementUniqueID() {
    Item element;
    mc::ItemKind kind{};
    if (!selection(element, kind) || !element || kind == mc::ItemKind::UML_PACKAGE || kind == mc::ItemKind::UML_MODEL)
        return QString();
    return element->GetUniqueID();
}

MorvaneMediator::Item MorvaneMediator::getMorvaneElementByID(const QString& sUniqueId, Model oModel) {
    // An id that is not found and a lookup that fails both end as an empty Item.
    try {
        if (!oModel)
            oModel = currentModel();
        if (!oModel)
            return {};
        return oModel->GetAllItems()->GetWithUniqueID(sUniqueId);
    } catch (const com::Error&) {
        return {};
    }
}

QString MorvaneMediator::RemoveNonPrintableChars(const QString& sText) {
    return modelling::ansitext::RemoveNonPrintableChars(sText);
}

int16_t MorvaneMediator::getElementProperty(const Item& oElement, int32_t ePropName, QString& sValue) {
    if (!oElement)
        return kNoModel;
    // The number is cast unchecked, so ePropName has to be a value of PropertyName. A conduit
    // error leaves this method, and getElementPropValue passes it on.
    sValue = oElement->GetPropertyValue(static_cast<mc::PropertyName>(ePropName));
    return kDelivered;
}

// Only raises the mark, and does nothing without an event controller. setElementProperty does not
// lower it again after its write.
void MorvaneMediator::raiseOwnEditFlag() {
    if (m_context.g_oAddinEventController)
        m_context.g_oAddinEventController->m_bDontProcessPropsModElement = true;
}

int16_t MorvaneMediator::setElementProperty(const Item& oElement, int32_t ePropName, const QString& sValue) {
    if (!oElement)
        return kNoModel;
    // Raised before the first change to the model, so that the mark already stands when the calls
    // below take effect.
    raiseOwnEditFlag();
    try {
        // CreateProperty is given no profile name, so the model's default is set to kProfileName
        // before it runs.
        oElement->model()->setDefaultLanguage(QLatin1String(kProfileName));
    } catch (const com::Error&) {
        // The write below reports whether the profile was there.
    }
    // Has to stay a named local: it then covers the CreateProperty call and ends on each way out,
    // including the error path. An unnamed temporary would be gone before the write.
    const AddinEventController::OwnPropertyWrite write(m_context.g_oAddinEventController.get());
    try {
        return oElement->CreateProperty(static_cast<mc::PropertyName>(ePropName), sValue) ? kDelivered : kNoModel;
    } catch (const com::Error&) {
        return kNoModel;
    }
}

MorvaneMediator::Package MorvaneMediator::getElementPackage(Item oElement) {
    try {
        // oElement is a copy, so falling back to the selected element does not change the caller's
        // variable.
        if (!oElement && !getSelectedElement(oElement))
            return {};
        return oElement ? oElement->ParentPackage() : Package();
    } catch (const com::Error&) {
        return {};
    }
}

MorvaneMediator::Package MorvaneMediator::getSelectedPackage() {
    try {
        Item element;
        mc::ItemKind kind{};
        if (!selection(element, kind) || !element || kind != mc::ItemKind::UML_PACKAGE)
            return {};
        // The selection arrives as an Item; looking its id up in the model gives the same package
        // as a Package.
        return currentModel()->FindPackageWithID(element->GetUniqueID());
    } catch (const com::Error&) {
        return {};
    }
}

// Creates the Files object anew for each call and catches nothing, so callers must be ready for a
// com::Error when the object cannot be created or the translation fails.
QString MorvaneMediator::uncOf(const QString& path) const {
    const com::LateBound files(com::createObject(u"VlGeneralServices.Files"));
    return files.call("TranslatePathToUNC", path).toString();
}

}  // namespace morvaneaddin
