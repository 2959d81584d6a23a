/*
 * Plays the user for message boxes and forms, from two queues filled beforehand. Boxes are noticed
 * by an event filter on the whole application and answered from the event loop; forms announce
 * themselves through FormEvents and run the steps queued under their name. What was answered and
 * what went wrong both end up as text in m_answered, so a caller learns of a failed step only from
 * takeAnswered.
 */
#include "calder/window/scriptedanswers.h"

#include "ui/screenshot.h"

#include "ui/form.h"
#include "ui/formevents.h"
#include "ui/listbox.h"
#include "ui/listview.h"
#include "ui/textbox.h"
#include "ui/treeview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace calder {
namespace {

constexpr int kActivationWaitMs = 2000;

// Gives null for other widgets, so a "choose" aimed at one of them ends as an unknown action.
QAbstractItemView* itemView(QWidget* w) {
    if (auto* list = qobject_cast<ui::ListBox*>(w))
        return list;
    if (auto* view = qobject_cast<ui::ListView*>(w))
        return view;
    if (auto* tree = qobject_cast<ui::TreeView*>(w))
        return tree;
    return nullptr;
}

// Clicks the row of a path of rows from 0 ("2"; "0.1": the second row under the first), shown
// first as a user would scroll and open the rows above it.
void clickRow(QAbstractItemView& view, const QString& path) {
    // An invalid index stands for the root. Each row is looked up under the index before it: "0.1"
    // takes row 0 of the root, then row 1 below that.
    QModelIndex index;
    for (const QString& row : path.split(u'.'))
        index = view.model()->index(row.toInt(), 0, index);
    view.scrollTo(index);
    // Read after scrolling, because the rectangle is in viewport coordinates and moves with the
    // scroll position.
    const QRect r = view.visualRect(index);
    // Clicks 40 pixels in from the row's left edge, or on the last pixel of a narrower row: a
    // width of 30 gives left + 29.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.left() + std::min(r.width() - 1, 40), r.center().y()));
}

}  // namespace

ScriptedAnswers::ScriptedAnswers() {
    // Needs a living QApplication, as the filter is installed on it to see the events of every
    // window.
    qApp->installEventFilter(this);
    connect(&ui::FormEvents::instance(), &ui::FormEvents::waiting, this, &ScriptedAnswers::onWaiting);
}

ScriptedAnswers::~ScriptedAnswers() { qApp->removeEventFilter(this); }

void ScriptedAnswers::queueButton(const QString& text) { m_buttons.push_back(text); }

void ScriptedAnswers::queueFormStep(const QString& formName, const QString& action) {
    m_formSteps.push_back(FormStep{formName, action});
}

QStringList ScriptedAnswers::takeAnswered() { return std::exchange(m_answered, {}); }

bool ScriptedAnswers::eventFilter(QObject* watched, QEvent* event) {
    // With no button queued a box is left alone. The filter only watches: it returns false, so the
    // event still reaches its window.
    if (event->type() == QEvent::Show && !m_buttons.empty()) {
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            const QPointer<QMessageBox> shown(box);
            // A modal box starts its own event loop only after it is shown, so the click waits for
            // that loop. The box is the timer's context, so the call is dropped if the box is
            // destroyed first.
            QTimer::singleShot(0, box, [this, shown] {
                if (shown)
                    answerBox(*shown);
            });
        }
    }
    return false;
}

void ScriptedAnswers::answerBox(QMessageBox& box) {
    // Asked again because several boxes may be shown before their timers run, and an earlier one
    // may have taken the last button.
    if (m_buttons.empty())
        return;
    const QString wanted = m_buttons.front();
    m_buttons.pop_front();
    m_answered << QStringLiteral("box ") + box.text().section(u'\n', 0, 0).trimmed();
    for (QAbstractButton* button : box.buttons()) {
        // Mnemonic marks are dropped first, so a button captioned "&Yes" answers to "Yes".
        if (button->text().remove(u'&') == wanted) {
            button->click();
            return;
        }
    }
    // Without a match the first button is clicked after the note, so the box does not stay open
    // and hold up the run.
    m_answered << QStringLiteral("no button ") + wanted;
    if (QAbstractButton* fallback = box.buttons().value(0))
        fallback->click();
}

void ScriptedAnswers::onWaiting(ui::Form* form) {
    const QPointer<ui::Form> waiting(form);
    bool noted = false;
    // Steps for other forms are passed over and stay queued. The form is checked before each step,
    // since the one before may have hidden or destroyed it.
    for (auto it = m_formSteps.begin(); waiting && waiting->isVisible() && it != m_formSteps.end();) {
        if (it->formName.compare(waiting->objectName(), Qt::CaseInsensitive) != 0) {
            ++it;
            continue;
        }
        // Noted at the first matching step, so a form without steps leaves no trace in the
        // answers.
        if (!noted)
            m_answered << QStringLiteral("form %1 %2").arg(waiting->objectName(), waiting->windowTitle());
        noted = true;
        // Copied out because erasing destroys the step that holds it.
        const QString action = it->action;
        it = m_formSteps.erase(it);
        run(*waiting, action);
    }
}

void ScriptedAnswers::run(ui::Form& form, const QString& action) {
    // Only the first two spaces divide: "type Name Log on" gives the verb "type", the control
    // "Name" and the value "Log on".
    const QString verb = action.section(u' ', 0, 0);
    const QString control = action.section(u' ', 1, 1);
    const QString value = action.section(u' ', 2);
    if (verb == QLatin1String("shot")) {
        // As the user sees it: the shown window active, its activation's work done.
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form, kActivationWaitMs))
            m_answered << QStringLiteral("inactive ") + form.objectName();
        QCoreApplication::processEvents();
        // Everything after the verb is the picture's path, so it may contain spaces.
        if (!ui::Screenshot::save(form, action.section(u' ', 1)))
            m_answered << QStringLiteral("unwritten ") + action.section(u' ', 1);
        return;
    }
    auto* w = form.findChild<QWidget*>(control);
    // A control that is hidden or disabled counts as unreachable, as it would be for a user; the
    // step is noted and used up.
    if (!w || !w->isVisible() || !w->isEnabled()) {
        m_answered << QStringLiteral("unreachable ") + control;
        return;
    }
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form, kActivationWaitMs))  // focus moves only in the active window
        m_answered << QStringLiteral("inactive ") + form.objectName();
    if (verb == QLatin1String("click")) {
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    } else if (QAbstractItemView* view = itemView(w); verb == QLatin1String("choose") && view) {
        clickRow(*view, value);
    } else if (verb == QLatin1String("type")) {
        QWidget* editor = w;
        // A TextBox is typed into through its inner editor, which is the widget that has to hold
        // the focus.
        if (auto* box = qobject_cast<ui::TextBox*>(w))
            editor = box->editor();
        editor->setFocus(Qt::MouseFocusReason);
        // Selects the old text, so that the typed value replaces it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, value);
        QTest::keyClick(editor, Qt::Key_Tab);  // on to the next control, as a user leaves the field
    } else {
        m_answered << QStringLiteral("unknown action ") + verb;
    }
}

}  // namespace calder
