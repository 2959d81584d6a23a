/*
 * Turns each editing action into one undo step by passing a small change function to edit, which
 * wraps it in an undo interval and a write transaction of the client registered in the
 * constructor. The session and client are held by reference, so the session must outlive this
 * object.
 */
#include "morvane/useractions.h"

#include "morvane/morvaneerrors.h"

namespace morvane {

UserActions::UserActions(Session& session)
    : m_session(session), m_client(session.registerClient(QString::fromLatin1(kClientName))) {}

void UserActions::edit(const QString& description, const std::function<void()>& change) {
    // The interval encloses the transaction, so it is opened first and closed last, on the failing
    // path as well. "Rename" gives a transaction named "Morvane.Rename".
    m_client.openUndoInterval(description);
    m_client.beginTransaction(TransactionMode::Write, QStringLiteral("Morvane.%1").arg(description));
    try {
        change();
    } catch (...) {
        m_client.endTransaction();
        m_client.closeUndoInterval();
        throw;
    }
    m_client.endTransaction();
    m_client.closeUndoInterval();
}

void UserActions::rename(Model& model, Element& element, const QString& name) {
    edit(QStringLiteral("Rename"), [&] { model.setText(element, TextField::Name, name); });
}

void UserActions::editDocumentation(Model& model, Element& element, const QString& text) {
    edit(QStringLiteral("Documentation"), [&] { model.setText(element, TextField::Documentation, text); });
}

void UserActions::editTaggedValue(Model& model, Element& element, const QString& profile, const QString& tag,
                                  const QString& value) {
    edit(QStringLiteral("Properties"), [&] { model.setTaggedValue(element, profile, tag, value); });
}

Element& UserActions::paste(Model& model, Element& owner, int32_t metaclassId, const QString& name) {
    Element* pasted = nullptr;
    edit(QStringLiteral("Paste"), [&] {
        pasted = &model.createElement(owner, metaclassId);
        model.setText(*pasted, TextField::Name, name);
    });
    // Not null here: if createElement throws, edit rethrows and this line is not reached.
    return *pasted;
}

void UserActions::remove(Model& model, Element& element) {
    Element* owner = element.owner();
    // A root has no owner to be removed from; throwing before edit leaves no empty undo step.
    if (owner == nullptr) {
        throw indexOutOfRange(0);
    }
    const int index = owner->indexOf(element).value_or(-1);
    edit(QStringLiteral("Delete"), [&] { model.removeElement(*owner, index); });
}

}  // namespace morvane
