#include "nontextwizardcontroller.h"

#include "converterevents.h"
#include "documentcomponent.h"
#include "documentlog.h"
#include "frmnontextwizardshell.h"
#include "frmnontextwizardstep1.h"
#include "frmnontextwizardstep2.h"
#include "frmnontextwizardstep3.h"

#include "utilities/currenterror.h"

#include "com/activation.h"

#include <QDir>

#include <cmath>

namespace vldocumentgui {

namespace {
constexpr int32_t kProgressPage = 2;
constexpr int32_t kPassedText = 501;
constexpr int32_t kFailedText = 517;
}  // namespace

NonTextWizardController::NonTextWizardController(DocumentComponent& component)
    : m_component(component),
      m_converter(com::createObject(u"VlDataConverter.DataConverter")),
      m_events(com::makeObject<ConverterEvents>(this)) {
    m_cookie = m_converter.call("Advise", com::Ptr<com::Dispatchable>(m_events)).toLong();
    setHelpContextId(kHelpContext);
    m_helpFile = QDir(m_component.utilities().helpDir()).filePath(QString::fromLatin1(DocumentComponent::kHelpFileName));
}

NonTextWizardController::~NonTextWizardController() {
    m_events->detach();
    try {
        m_converter.call("Unadvise", m_cookie);
    } catch (...) {
        // A converter that went away has no sinks left to drop.
    }
    m_converter = dialogs::LateBound();
    if (m_shell) {
        m_shell->setController(nullptr);
        m_shell->unload();
    }
}

FrmNonTextWizardShell& NonTextWizardController::shell() {
    if (!m_shell) {
        m_shell = std::make_unique<FrmNonTextWizardShell>(m_component);
        // The close box while the converter works: it is told to stop at its
        // next event, and its events no longer reach the pages.
        QObject::connect(m_shell.get(), &ui::Form::unloaded, m_shell.get(), [this] { m_cancelled = true; });
    }
    m_shell->load();
    return *m_shell;
}

QString NonTextWizardController::caption() const {
    return m_shell ? m_shell->caption() : QString();
}

void NonTextWizardController::setCaption(const QString& caption) {
    shell().setCaption(caption);
}

int32_t NonTextWizardController::helpContextId() const {
    return m_shell ? m_shell->helpContextId() : 0;
}

void NonTextWizardController::setHelpContextId(int32_t id) {
    shell().setHelpContextId(id);
}

int32_t NonTextWizardController::hwnd() {
    return shell().hwnd();
}

int32_t NonTextWizardController::left() {
    return int32_t(std::lround(shell().leftTwips()));
}

void NonTextWizardController::setLeft(int32_t twips) {
    shell().setLeftTwips(twips);
}

int32_t NonTextWizardController::top() {
    return int32_t(std::lround(shell().topTwips()));
}

void NonTextWizardController::setTop(int32_t twips) {
    shell().setTopTwips(twips);
}

bool NonTextWizardController::show(const dialogs::LateBound& project, bool) {
    if (!project)
        return m_result;
    com::Variant projectArg(project.ptr());
    m_converter.call("SetProject", com::Variant::byRef(projectArg));
    m_result = false;
    m_cancelled = false;
    FrmNonTextWizardShell& shell = this->shell();
    shell.setController(this);
    auto* progress = new FrmNonTextWizardStep2(m_component);
    auto* summary = new FrmNonTextWizardStep3(m_component);
    m_progress = progress;
    m_summary = summary;
    Steps& steps = shell.wizardSteps();
    steps.add(new FrmNonTextWizardStep1(m_component));
    steps.add(progress);
    steps.add(summary);
    shell.center(nullptr);
    shell.start();
    if (shell.isVisible())
        shell.showAndWait();
    return m_result;
}

void NonTextWizardController::onBeforeStep(IWizardStep* step, bool& cancel) {
    cancel = m_cancelled;
    if (cancel || !step || step->number() != kProgressPage)
        return;
    try {
        if (m_converter.call("CountDocuments").toLong() == 0) {
            cancel = true;
            shell().showStep(shell().wizardSteps().count());
            return;
        }
        const int32_t count = m_converter.call("CountDocuments").toLong();
        if (m_progress)
            m_progress->setDocumentCount(count);
    } catch (...) {
        // The count is needed to go on: the failure is shown and the wizard stays
        // on the introduction.
        m_component.utilities().showError(QStringLiteral("NonTextWizard_Controller - OnBeforeStep"), dialogs::currentError());
        cancel = true;
        if (m_shell && m_shell->isLoaded())
            m_shell->showStep(1);
    }
}

void NonTextWizardController::onBeforeFinish(IWizardStep* step, bool& cancel) {
    cancel = m_cancelled;
    if (cancel || !step || step->number() != kProgressPage)
        return;
    try {
        m_converter.call("ProcessDocuments");
    } catch (...) {
        const com::Error error = dialogs::currentError();
        if (m_summary)
            m_summary->setError(error.number(), error.description(), error.source());
    }
}

void NonTextWizardController::onAfterFinish(IWizardStep*, bool&) {}

void NonTextWizardController::onAfterStep(IWizardStep*, bool&) {}

void NonTextWizardController::onCancel() {
    passingOver(QStringLiteral("NonTextWizard_Controller - OnCancel"), [&] {
        m_result = false;
        m_cancelled = true;
        if (m_shell) {
            m_shell->setController(nullptr);
            m_shell->hide();
        }
    });
}

void NonTextWizardController::onExit() {
    passingOver(QStringLiteral("NonTextWizard_Controller - OnExit"), [&] {
        // Success needs a run that completed and no document that failed.
        m_result = m_summary && m_summary->failedDocumentCount() == 0 && !m_summary->hasError();
        if (m_shell)
            m_shell->unload();
    });
}

void NonTextWizardController::onHelp(ui::Form& source) {
    passingOver(QStringLiteral("NonTextWizard_Controller - OnHelp"), [&] {
        m_component.utilities().callHelp(shell().hwnd(), source, shell().helpContextId(), m_helpFile);
    });
}

QString NonTextWizardController::cachedText(std::optional<QString>& cache, int32_t id) {
    if (!cache)
        cache = m_component.texts().text(id);
    return *cache;
}

void NonTextWizardController::onPreProcess(const QString& documentName, bool& cancel) {
    cancel = m_cancelled;
    if (cancel)
        return;
    passingOver(QStringLiteral("NonTextWizard_Controller - OnPreProcess"), [&] {
        if (m_progress)
            m_progress->startDocument(documentName);
    });
}

void NonTextWizardController::onPassed(const QString& documentName, bool& cancel) {
    cancel = m_cancelled;
    if (cancel)
        return;
    passingOver(QStringLiteral("NonTextWizard_Controller - OnPassed"), [&] {
        if (m_progress)
            m_progress->finishDocument(documentName + cachedText(m_passedText, kPassedText));
    });
}

void NonTextWizardController::onFailed(const QString& documentName, const QString& message, bool& cancel) {
    cancel = m_cancelled;
    if (cancel)
        return;
    // The failure is counted whatever the progress line does: a run with a failed document
    // never ends as a success.
    if (m_summary)
        m_summary->addFailedDocument(documentName, message);
    passingOver(QStringLiteral("NonTextWizard_Controller - OnFailed"), [&] {
        if (m_progress)
            m_progress->finishDocument(documentName + cachedText(m_failedText, kFailedText));
    });
}

}  // namespace vldocumentgui
