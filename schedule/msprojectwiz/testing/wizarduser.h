#pragma once

#include "frmwizard.h"

#include "com/latebound.h"
#include "ui/testing/harness.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace msprojectwiz::wizardtesting {

// A scripted user at the wizard's window, in the wizard's own process: it takes one step a line
// and answers with lines of its own, the last "ok" or "error <description>":
//   click <control> | choose <control> <entry> | rows <list> <text start>... (for each text the
//   first row that begins with it) | list <list> (its rows) | answer ok|yes|no|cancel (the next
//   message box) | tooldialog [<path>] (the scheduling tool's next dialog answered with OK: a
//   file dialog with the path) | toolshot <picture> (the tool's window) | shot <picture> (the
//   wizard's, PNG) | at <step> | where | exit
// Before the last line: "box <prompt>" for each message box shown, "step <n>", "row <text>",
// and "ended" once the window has ended (the program with it).
class WizardUser {
public:
    // The user's scripted services are in force before the window is made, so that it shows its
    // boxes and forms through them; the tool's window is found among the user's windows, as the
    // program finds it.
    WizardUser();

    frmWizard& window() { return *m_window; }
    // The answer lines to one step.
    QStringList step(const QString& line);
    bool ended() const { return m_window->ended() || !m_window->isLoaded(); }
    // The scheduling tool's control object released, so that the tool can end with the wizard.
    void releaseTool() { m_tool = {}; }

private:
    QStringList act(const QString& command, const QString& rest);
    com::LateBound& tool();

    ui::testing::Harness m_harness;
    std::unique_ptr<frmWizard> m_window;
    com::LateBound m_tool;
    qsizetype m_boxesSaid = 0;
};

}  // namespace msprojectwiz::wizardtesting
