#pragma once

// What a user does in the environment's window, each action as the window makes it: an undo
// interval of its own around a write transaction of the user's client. The window and the
// tests' scripted user both act through it, so that tests get exactly the window's events.

#include "morvane/session.h"

#include <QString>

#include <functional>

namespace morvane {

class UserActions {
public:
    // The client the window's own edits are made by.
    static constexpr char kClientName[] = "Morvane";

    explicit UserActions(Session& session);

    void rename(Model& model, Element& element, const QString& name);
    void editDocumentation(Model& model, Element& element, const QString& text);
    void editTaggedValue(Model& model, Element& element, const QString& profile, const QString& tag, const QString& value);
    // A new element under owner, as a paste leaves it.
    Element& paste(Model& model, Element& owner, int32_t metaclassId, const QString& name);
    void remove(Model& model, Element& element);
    void undo() { m_session.undo(); }
    void redo() { m_session.redo(); }

    Model& open(const QString& path) { return m_session.openModel(path); }
    void save(Model& model) { m_session.saveModel(model); }
    void saveAs(Model& model, const QString& path) { m_session.saveModel(model, path); }
    void close(Model& model) { m_session.closeModel(model); }

private:
    void edit(const QString& description, const std::function<void()>& change);

    Session& m_session;
    Client& m_client;
};

}  // namespace morvane
