#pragma once

#include "ui/testing/scriptedservices.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

namespace ui {
class Form;
}

namespace ui::testing {

// Drives forms headless as a user would, with real input events on the
// offscreen platform. While it lives its scripted services are the ones in
// force (Services::current()).
//
// Controls are found by name ("cmdOK") or by name and control-array index
// ("cmdNavigationButton(3)"). A control the user could not reach (missing,
// hidden, disabled) fails the test instead of being acted on.
//
// Forms that wait for the user (modal, or modeless with a wait) run the
// steps scheduled for them with runModal/whenShown; a form that waits with
// no step left fails the test and is closed, so no test blocks. Answers and
// steps still queued when the harness ends fail the test too.
class Harness : public QObject {
    Q_OBJECT
public:
    using Step = std::function<void(Form&)>;

    Harness();
    ~Harness() override;

    // A QApplication on the offscreen platform for programs that have none.
    static void ensureApplication();

    ScriptedServices& services() { return m_services; }
    ScriptedMessageBoxes& messageBoxes() { return m_services.messageBoxes(); }

    QObject* find(QWidget& window, const QString& name);
    template <class T>
    T* find(QWidget& window, const QString& name) {
        QObject* o = find(window, name);
        T* t = qobject_cast<T*>(o);
        if (o && !t)
            failWrongType(name);
        return t;
    }

    // Clicks into a text box and types the text over its contents.
    void type(QWidget& window, const QString& name, const QString& text);
    // Clicks a button, check box or option button.
    void click(QWidget& window, const QString& name);
    // Chooses an entry of a combo box, list box, list view (first column) or
    // tab control by its text, or by index.
    void choose(QWidget& window, const QString& name, const QString& entry);
    void choose(QWidget& window, const QString& name, int index);
    // Selects several rows of a multiple-selection list box or list view
    // (the first plain, the others with Ctrl).
    void chooseRows(QWidget& window, const QString& name, const std::vector<int>& rows);
    void doubleClick(QWidget& window, const QString& name, int row);
    // A key press and release at the window's focus widget (or the window).
    void pressKey(QWidget& window, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Expands the nodes of a tree view along a path of node texts ("Root/Use Cases").
    void expand(QWidget& window, const QString& treeName, const QString& path);
    QStringList children(QWidget& window, const QString& treeName, const QString& path);

    // Shows the form modally and runs `step` once it waits; returns when the
    // form is hidden.
    int runModal(Form& form, Step step);
    // Runs `step` when the next form of that name waits (steps for one name
    // run in order, one per wait or while the form stays open).
    void whenShown(const QString& formName, Step step);
    void answerNextMessageBox(int answer, const QString& expectedPromptPart = QString());
    void chooseNextPopupEntry(const QString& entryName);

    // Processes events until the condition holds or the time is up.
    bool waitFor(const std::function<bool()>& condition, int timeoutMs = 5000);

    static bool screenshot(QWidget& window, const QString& path);

private:
    struct Scheduled {
        QPointer<Form> form;  // or any form of the name
        QString name;
        Step step;
    };

    void onWaiting(Form* form);
    bool takeStep(Form* form, Step* step);
    bool hasStepFor(const Form* form) const;
    void activate(QWidget& window);
    QWidget* reachable(QWidget& window, const QString& name);
    void failWrongType(const QString& name);
    void clickRow(QWidget* view, int row, Qt::KeyboardModifiers modifiers);

    ScriptedServices m_services;
    Services* m_previous = nullptr;
    std::vector<Scheduled> m_steps;
};

}  // namespace ui::testing
