/*
 * Presents the conversion wizard as a dialog object for COM callers. Position, caption, window
 * handle and Show are passed to a controller, while the project and the application are held here.
 * The controller is made with the object, and again on demand should it be absent.
 */
#include "nontextwizard.h"

#include "application.h"
#include "documentcomponent.h"
#include "nontextwizardcontroller.h"


namespace vldocumentgui {

NonTextWizard::NonTextWizard() : m_controller(std::make_unique<NonTextWizardController>(DocumentComponent::instance())) {}

NonTextWizard::~NonTextWizard() {
    // The controller goes first, while the project it was given in show and the application are
    // still held.
    m_controller.reset();
    releaseDialogState();
    m_project = dialogs::LateBound();
    m_application.reset();
}

NonTextWizardController& NonTextWizard::controller() {
    if (!m_controller)
        m_controller = std::make_unique<NonTextWizardController>(DocumentComponent::instance());
    return *m_controller;
}

void NonTextWizard::onCaptionSet(const QString& caption) {
    controller().setCaption(caption);
}

int32_t NonTextWizard::top() {
    return controller().top();
}

void NonTextWizard::setTop(int32_t twips) {
    controller().setTop(twips);
}

int32_t NonTextWizard::left() {
    return controller().left();
}

void NonTextWizard::setLeft(int32_t twips) {
    controller().setLeft(twips);
}

int32_t NonTextWizard::hwnd() {
    return controller().hwnd();
}

com::Ptr<com::Dispatchable> NonTextWizard::application() const {
    return m_application;
}

void NonTextWizard::setApplication(com::Ptr<com::Dispatchable> application) {
    // Null clears the reference; an object of another class throws and leaves the present one in
    // place.
    if (!application) {
        m_application.reset();
        return;
    }
    com::Ptr<Application> typed = application.query<Application>();
    if (!typed)
        throw com::Error(com::kErrTypeMismatch);
    m_application = std::move(typed);
}

void NonTextWizard::show(bool& onTop) {
    // The project is handed over at this point, so a caller can change it until Show. Data is set
    // once the controller returns and keeps its old value if it throws.
    const bool outcome = controller().show(m_project, onTop);
    letData(com::Variant(outcome));
}

const com::DispatchTable& NonTextWizard::dispatchTable() {
    static const auto table = [] {
        auto builder = com::DispatchTable::of<NonTextWizard>(QStringLiteral("NonTextWizard"));
        vlguiservices::addDialogMembers(builder);
        builder.get("Project", &NonTextWizard::project);
        return builder;
    }();
    return table;
}

}  // namespace vldocumentgui
