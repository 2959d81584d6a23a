/*
 * Plays the user's steps against the session's model and its add-ins, fixing for each step whether
 * the add-ins are told before or after the change. Renaming and deleting an external document go
 * through the late-bound automation member, so that its own log line and add-in call happen too.
 * Elements are named by unique id and looked up afresh at each step; an unknown id raises.
 */
#include "calder/calderdriver.h"

#include "morvane/metamodel.h"
#include "morvane/morvaneerrors.h"

namespace calder {

CalderDriver::CalderDriver(com::Ptr<CalderApplication> application) : m_application(std::move(application)) {}

void CalderDriver::start() {
    session().addins().load();
    session().addins().activate();
}

void CalderDriver::exit() {
    // Deactivation comes first, while an open model can still be read.
    session().addins().deactivate();
    if (session().model() != nullptr) {
        session().close();
    }
}

void CalderDriver::openModel(const QString& path) {
    session().open(path);
    session().addins().modelOpened();
}

void CalderDriver::closeModel() {
    // The slot runs before the model closes, so that add-ins can still read it; openModel calls
    // its slot only after opening.
    session().addins().modelClosed();
    session().close();
}

void CalderDriver::saveModel(const QString& answerIfAsked) {
    morvane::Model& model = session().openModel();
    // The answer counts only for a model without a file: with no file and no answer nothing is
    // saved and the add-ins get the cancelled slot instead. A model that has a file ignores the
    // answer.
    if (model.fileName().isEmpty() && answerIfAsked.isEmpty()) {
        session().addins().saveCancelled(com::Variant(wrapModel(m_application->session())));
        return;
    }
    session().save(model.fileName().isEmpty() ? answerIfAsked : QString());
    session().addins().modelSaved(com::Variant(wrapModel(m_application->session())), false);
}

void CalderDriver::saveModelAs(const QString& path) {
    session().save(path);
    session().addins().modelSaved(com::Variant(wrapModel(m_application->session())), false);
}

morvane::Element& CalderDriver::element(const QString& id) const {
    morvane::Element* found = session().openModel().find(id);
    if (found == nullptr) {
        throw morvane::elementGone(id);
    }
    return *found;
}

void CalderDriver::rename(const QString& elementId, const QString& name) {
    com::letProperty(*wrap(m_application->session(), element(elementId)), "Name", name);
}

void CalderDriver::deleteElement(const QString& elementId) {
    morvane::Element& target = element(elementId);
    morvane::Element* owner = target.owner();
    // An element without an owner, such as the model's root, has nothing to be removed from.
    if (owner == nullptr) {
        throw morvane::indexOutOfRange(0);
    }
    // The add-ins are told while the element is still there.
    session().addins().elementDeleted(com::Variant(wrap(m_application->session(), target)));
    session().openModel().removeElement(*owner, owner->indexOf(target).value_or(-1));
}

void CalderDriver::openExternalDocument(const QString& documentId) {
    session().addins().externalDocumentChanged(com::Variant(wrap(m_application->session(), element(documentId))),
                                                AddinHost::kReasonDocumentOpened);
}

void CalderDriver::deleteExternalDocument(const QString& documentId) {
    morvane::Element& document = element(documentId);
    if (document.owner() == nullptr || document.metaclassId() != morvane::metaclass::kExternalDocument) {
        throw morvane::elementGone(documentId);
    }
    // The owning use case removes the document, writes the log line and tells the add-ins, so none
    // of that is repeated here.
    com::callMethod(*wrap(m_application->session(), *document.owner()), "DeleteExternalDocument",
                    com::Variant(wrap(m_application->session(), document)));
}

std::vector<ContextMenuItem> CalderDriver::showContextMenu(int16_t kind) {
    // Add-ins set item states during this call, so the copies below must be taken after it.
    session().addins().enableContextMenu(kind);
    std::vector<ContextMenuItem> items;
    for (const ContextMenuItem& item : session().menuItems()) {
        if (item.kind == kind) {
            items.push_back(item);
        }
    }
    return items;
}

}  // namespace calder
