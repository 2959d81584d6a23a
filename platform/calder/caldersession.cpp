#include "calder/caldersession.h"

#include "morvane/metamodel.h"
#include "morvane/modelfile.h"

#include "com/error.h"

#include <QFileInfo>

namespace calder {

namespace {

constexpr char kUseCaseView[] = "Use Case View";
constexpr char kLogicalView[] = "Logical View";
constexpr int32_t kErrNoModel = com::objectError(0x1201);


}  // namespace

morvane::Model& CalderSession::open(const QString& path) {
    // What this modeller holds itself does not make the model it opens again read-only.
    m_held.clear();
    std::unique_ptr<morvane::Model> opened;
    try {
        opened = morvane::readModelFile(QFileInfo(path).absoluteFilePath());
    } catch (...) {
        hold();
        throw;
    }
    close();
    m_model = std::move(opened);
    hold();
    m_log.append(QStringLiteral("OpenModel ") + m_model->fileName());
    return *m_model;
}

morvane::Model& CalderSession::create() {
    close();
    m_model = std::make_unique<morvane::Model>(QString());
    for (const char* name : {kUseCaseView, kLogicalView}) {
        morvane::Element& view = m_model->createElement(m_model->root(), morvane::metaclass::kPackage);
        m_model->setText(view, morvane::TextField::Name, QString::fromLatin1(name));
    }
    return *m_model;
}

morvane::Model& CalderSession::openModel() const {
    if (!m_model) {
        throw com::Error(kErrNoModel, QString::fromLatin1(kErrorSource), QStringLiteral("No model is open."));
    }
    return *m_model;
}

void CalderSession::close() {
    m_held.clear();
    m_model.reset();
    m_selectedUseCases.clear();
    m_selectedElements.clear();
}

void CalderSession::save(const QString& path) {
    morvane::Model& model = openModel();
    m_held.clear();
    try {
        // The modeller keeps its own form: a save without a path writes the file it has open.
        morvane::writeModelFile(model, path.isEmpty() ? model.fileName() : path);
    } catch (...) {
        hold();
        throw;
    }
    hold();
    m_log.append(QStringLiteral("Save ") + model.fileName());
}

void CalderSession::hold() {
    m_held.clear();
    if (m_model) {
        m_held = morvane::holdWritableFiles(*m_model);
    }
}

bool CalderSession::isLocked(const morvane::Element& element) const {
    const morvane::ControllableUnit* unit = element.controllableUnit();
    if (unit == nullptr) {
        return m_model && m_model->isHeldElsewhere();
    }
    return !unit->canSave();
}

void CalderSession::refreshUnitStates() {
    morvane::Model& model = openModel();
    m_held.clear();
    morvane::refreshUnitStates(model);
    hold();
}

}  // namespace calder
