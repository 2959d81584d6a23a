#pragma once

// The user's steps at the modeller's screen, for tests and demonstrations: what each step
// changes in the model and which add-in slots it calls, as the modeller's window does.

#include "calder/calderobjects.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace calder {

class CalderDriver {
public:
    explicit CalderDriver(com::Ptr<CalderApplication> application = com::makeObject<CalderApplication>());

    const com::Ptr<CalderApplication>& application() const { return m_application; }
    CalderSession& session() const { return *m_application->session(); }

    // Starts the modeller: loads the add-ins of the settings and activates them.
    void start();
    // Ends it: the add-ins are deactivated, the model closed.
    void exit();
    void deactivateAddins() { session().addins().deactivate(); }
    void activateAddins() { session().addins().activate(); }

    void openModel(const QString& path);
    void closeModel();
    // Save: a model without a file asks for one; an empty answer cancels.
    void saveModel(const QString& answerIfAsked = {});
    void saveModelAs(const QString& path);

    void rename(const QString& elementId, const QString& name);
    void deleteElement(const QString& elementId);
    void openExternalDocument(const QString& documentId);
    void deleteExternalDocument(const QString& documentId);

    void selectUseCases(const QStringList& ids) { session().selectedUseCases() = ids; }
    void selectElements(const QStringList& ids) { session().selectedElements() = ids; }
    // Shows the context menu of a kind (2 package, 3 use case): the add-ins enable their
    // items first; the items of that kind as they then stand.
    std::vector<ContextMenuItem> showContextMenu(int16_t kind);
    void pick(const QString& internalName) { session().addins().pick(internalName); }

private:
    morvane::Element& element(const QString& id) const;

    com::Ptr<CalderApplication> m_application;
};

}  // namespace calder
