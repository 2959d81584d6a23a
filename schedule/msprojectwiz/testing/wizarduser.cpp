/*
 * Turns one line of text into one action at the wizard's window, and what came of it into answer
 * lines. step splits the line, has act carry it out through the harness and then gathers the new
 * message boxes, the failures the test framework recorded, whether the window has ended and the
 * action's own lines. Complaints takes the place of the framework's result printer for this, so a
 * failure raised inside the harness becomes an error line.
 */
#include "wizarduser.h"

#include "com/activation.h"
#include "com/error.h"
#include "ui/listview.h"
#include "ui/msgboxstyle.h"
#include "ui/userwindowdirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace msprojectwiz::wizardtesting {
namespace {

// The test framework's first line of a complaint made outside an assertion.
constexpr QLatin1String kFailedPrefix("Failed ");

// What the harness finds wrong (a control out of reach, a box or form nobody answered) as text,
// instead of the test printer's report.
class Complaints final : public ::testing::EmptyTestEventListener {
public:
    static Complaints& installed() {
        // A function-local static, so the printer is swapped once, at the first step, and the
        // later steps get the same listener.
        static Complaints* const complaints = [] {
            ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
            // Release hands the printer over to the caller, who has to delete it. Left in place it
            // would print its reports to standard output, between the answer lines.
            delete listeners.Release(listeners.default_result_printer());
            auto* own = new Complaints;
            listeners.Append(own);  // the listeners own it
            return own;
        }();
        return *complaints;
    }
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        if (!result.failed())
            return;
        // The message has line breaks, and an answer has to stay on one line. A recorded "Failed",
        // line break, "no such control" becomes "Failed no such control" here and "no such
        // control" below.
        QString text = QString::fromStdString(result.message()).simplified();
        if (text.startsWith(kFailedPrefix))
            text.remove(0, kFailedPrefix.size());
        m_texts.append(text);
    }
    QStringList take() { return std::exchange(m_texts, {}); }

private:
    QStringList m_texts;
};

// 0 means that the word is not known; act turns it into an error line.
int answerNamed(const QString& name) {
    if (name == QLatin1String("ok"))
        return ui::msgbox::AnswerOK;
    if (name == QLatin1String("yes"))
        return ui::msgbox::AnswerYes;
    if (name == QLatin1String("no"))
        return ui::msgbox::AnswerNo;
    if (name == QLatin1String("cancel"))
        return ui::msgbox::AnswerCancel;
    return 0;
}

constexpr auto kToolControl = u"VlMSProject.Control";

QString error(const QString& description) { return QStringLiteral("error ") + description; }

}  // namespace

WizardUser::WizardUser() {
    m_harness.services().useWindowDirectory(std::make_unique<ui::UserWindowDirectory>());
    m_window = std::make_unique<frmWizard>();
}

QStringList WizardUser::step(const QString& line) {
    Complaints& complaints = Complaints::installed();
    // Complaints left from before this step are dropped, so that they are not reported as its own.
    complaints.take();
    const QString command = line.section(u' ', 0, 0);
    const QString rest = line.section(u' ', 1);
    QStringList said;
    try {
        said = act(command, rest);
    } catch (const com::Error& e) {
        said.append(error(e.description()));
    }
    QStringList answer;
    const auto& shown = m_harness.messageBoxes().shown();
    // The harness's list is not cleared here; m_boxesSaid remembers how many boxes have been told.
    // Clearing the list elsewhere would leave the count too high: after 3 boxes told, the next 3
    // would go unreported.
    for (; m_boxesSaid < shown.size(); ++m_boxesSaid)
        answer.append(QStringLiteral("box ") + shown[m_boxesSaid].request.prompt.simplified());
    const QStringList wrong = complaints.take();
    // An answer ends in at most one error line: if the action already gave one, the complaints are
    // left out, otherwise they are joined into one.
    if (!wrong.isEmpty() && (said.isEmpty() || !said.last().startsWith(QLatin1String("error "))))
        said.append(error(wrong.join(QStringLiteral("; "))));
    if (ended())
        answer.append(QStringLiteral("ended"));
    answer.append(said);
    if (answer.isEmpty() || !answer.last().startsWith(QLatin1String("error ")))
        answer.append(QStringLiteral("ok"));
    return answer;
}

QStringList WizardUser::act(const QString& command, const QString& rest) {
    // Only the first space separates, so an entry may have spaces: "choose listReqtype FEAT:
    // Feature" gives "listReqtype" and "FEAT: Feature".
    const QString first = rest.section(u' ', 0, 0);
    const QString second = rest.section(u' ', 1);
    if (command == QLatin1String("click")) {
        m_harness.click(*m_window, rest);
    } else if (command == QLatin1String("choose")) {
        m_harness.choose(*m_window, first, second);
    } else if (command == QLatin1String("rows")) {
        auto* list = m_harness.find<ui::ListView>(*m_window, first);
        if (!list)
            return {};
        // All texts are looked up before any row is chosen, so one without a match leaves the
        // selection untouched. The texts are split at spaces and cannot contain one.
        std::vector<int> rows;
        for (const QString& start : second.split(u' ', Qt::SkipEmptyParts)) {
            int row = 0;
            while (row < list->itemCount() && !list->itemText(row).startsWith(start))
                ++row;
            if (row == list->itemCount())
                return {error(QStringLiteral("no row of %1 begins with \"%2\"").arg(first, start))};
            rows.push_back(row);
        }
        m_harness.chooseRows(*m_window, first, rows);
    } else if (command == QLatin1String("list")) {
        auto* list = m_harness.find<ui::ListView>(*m_window, rest);
        QStringList rows;
        for (int row = 0; list && row < list->itemCount(); ++row)
            rows.append(QStringLiteral("row ") + list->itemText(row));
        return rows;
    } else if (command == QLatin1String("answer")) {
        const int answer = answerNamed(rest);
        if (answer == 0)
            return {error(QStringLiteral("no message box answer \"%1\" (ok, yes, no or cancel)").arg(rest))};
        m_harness.answerNextMessageBox(answer);
    } else if (command == QLatin1String("tooldialog")) {
        tool().call("ScriptDialog", rest);
    } else if (command == QLatin1String("toolshot")) {
        tool().call("Screenshot", rest);
    } else if (command == QLatin1String("shot")) {
        if (!ui::testing::Harness::screenshot(*m_window, rest))
            return {error(QStringLiteral("the picture %1 could not be written").arg(rest))};
    } else if (command == QLatin1String("at")) {
        if (m_window->currentStep() != rest.toInt())
            return {error(QStringLiteral("the wizard is at step %1, not at step %2").arg(m_window->currentStep()).arg(rest))};
    } else if (command == QLatin1String("where")) {
        return {QStringLiteral("step %1").arg(m_window->currentStep())};
    } else if (command == QLatin1String("exit")) {
        if (!ended())
            m_window->unload();
    } else {
        return {error(QStringLiteral("unknown step \"%1\"").arg(command))};
    }
    return {};
}

com::LateBound& WizardUser::tool() {
    // Created at first use, and again if a step needs it after releaseTool.
    if (m_tool.isNothing())
        m_tool = com::LateBound(com::createObject(kToolControl));
    return m_tool;
}

}  // namespace msprojectwiz::wizardtesting
