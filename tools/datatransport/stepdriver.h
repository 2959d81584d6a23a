#pragma once

#include "movecontext.h"

#include <QString>

#include <cstdint>

namespace datatransport {

// The wizard's four steps (introduction, project files, pre-move report, post-move report) and
// what the window shows of them: the current step, its frame, the navigation buttons, the help
// topic, the outcome label and the post-move report. The window calls ShowStep on load (step 0,
// direction 0), Back (current - 1, 1) and Next (current + 1, 2), and Cancel on its Cancel
// button, then shows this state.
class StepDriver {
public:
    enum Direction : int16_t { kLoad = 0, kBack = 1, kNext = 2 };
    static constexpr int16_t kIntroduction = 0;
    static constexpr int16_t kProjectFiles = 1;
    static constexpr int16_t kPreReport = 2;
    static constexpr int16_t kPostReport = 3;

    struct Buttons {
        bool help = true;
        bool cancel = true;
        bool back = false;
        bool next = true;
        bool finishVisible = false;
        QString nextCaption;
        QString cancelCaption;
    };

    explicit StepDriver(MoveContext& move) : m_move(move) {}

    // Enters `step`; Next onto the pre-move report runs the pre-move sequence and stays on the
    // project files when it refuses; the post-move report runs the move, its report after the
    // wait, and the clean-up.
    void ShowStep(int16_t step, int16_t direction);
    void SetNavigationButtons(int16_t step);
    // Cancel: asks text 5008 unless the move is over (Cancel captioned 105); No changes
    // nothing and answers false. Otherwise stops the move, removes a stopped move's partial
    // copy, the temporary files and the data sources, and answers true: the program ends.
    bool Cancel();

    int16_t currentStep() const { return m_current; }
    int16_t shownFrame() const { return m_current; }
    const Buttons& buttons() const { return m_buttons; }
    const QString& helpTopic() const { return m_helpTopic; }
    const QString& outcomeText() const { return m_outcome; }
    const QString& postReport() const { return m_postReport; }
    // Empties the source project box (Next from the introduction).
    bool sourceLocationCleared() const { return m_sourceCleared; }

private:
    void runMove();

    MoveContext& m_move;
    int16_t m_current = kIntroduction;
    Buttons m_buttons;
    QString m_helpTopic;
    QString m_outcome;
    QString m_postReport;
    bool m_sourceCleared = false;
};

}  // namespace datatransport
