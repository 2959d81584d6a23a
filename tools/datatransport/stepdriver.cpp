/*
 * Drives the wizard: entering a step sets its help topic, does the work tied to it and then sets
 * the buttons. ShowStep is the way in, and the direction decides whether work is done or undone.
 * SetNavigationButtons also records the current step, so a step counts as entered only once it has
 * run. Cancel reads the Cancel button's caption to learn whether the move is over, then cleans up
 * what the steps left in the shared move context.
 */
#include "stepdriver.h"

#include "modprojectmove.h"

#include "repository/dataservices/dataservices.h"

namespace datatransport {
namespace {

namespace move = modProjectMove;

constexpr auto kHelpBase = "com.kordan.veltra.help/reference/wizards/data_transport_wiz/";
constexpr auto kIntroductionTopic = "r_db_conv_wiz_introduction.html";
constexpr auto kProjectFilesTopic = "r_db_conv_wiz_select_proj_and_database.html";
constexpr auto kPreReportTopic = "r_db_conv_wiz_report_screen.html";
constexpr auto kPostReportTopic = "r_db_conv_wiz_post_conversion_report.html";

constexpr int32_t kNextText = 103;
constexpr int32_t kMoveText = 104;
constexpr int32_t kCloseText = 105;
constexpr int32_t kMovedText = 2005;
constexpr int32_t kNotMovedText = 2006;
constexpr int32_t kCancelQuestion = 5008;

QString topic(const char* page) {
    return QLatin1String(kHelpBase) + QLatin1String(page);
}

}  // namespace

void StepDriver::ShowStep(int16_t step, int16_t direction) {
    switch (step) {
    case kIntroduction:
        m_helpTopic = topic(kIntroductionTopic);
        break;
    case kProjectFiles:
        m_helpTopic = topic(kProjectFilesTopic);
        // Coming from the introduction starts a fresh selection. Any other direction, such as Back
        // from the pre-move report, gives up what the pre-move sequence may have taken: external
        // projects, the source lock and temporary files.
        if (direction == kNext) {
            m_sourceCleared = true;
        } else {
            move::ReleaseExternalProjects(m_move);
            move::ReleaseSourceLock(m_move);
            move::DeleteTempFiles(m_move);
        }
        break;
    case kPreReport:
        m_helpTopic = topic(kPreReportTopic);
        if (direction == kNext && !move::RunPreMoveSequence(m_move)) {
            // Refused: the step stays with its choices, so Next holds as they allow.
            SetNavigationButtons(m_current);
            return;
        }
        break;
    case kPostReport:
        runMove();
        break;
    default:
        break;
    }
    SetNavigationButtons(step);
}

// The outcome is set before the sequence runs and checked again after it, because the sequence
// itself can set moveFailed.
void StepDriver::runMove() {
    if (m_move.moveFailed) {
        m_outcome = move::ResourceText(kNotMovedText);
    } else {
        m_outcome = move::ResourceText(kMovedText);
        m_postReport.clear();
    }
    // The sequence calls these two itself, so the help topic and the report change at its moments,
    // not before it starts.
    move::RunMoveSequence(m_move, [this] { m_helpTopic = topic(kPostReportTopic); },
                          [this] { m_postReport = move::PreparePostReport(m_move); });
    if (m_move.moveFailed)
        m_outcome = move::ResourceText(kNotMovedText);
}

void StepDriver::SetNavigationButtons(int16_t step) {
    m_current = step;
    m_buttons.finishVisible = false;
    m_buttons.help = true;
    switch (step) {
    case kIntroduction:
        m_buttons.back = false;
        m_buttons.next = true;
        m_buttons.nextCaption = move::ResourceText(kNextText);
        break;
    case kProjectFiles:
        m_buttons.back = true;
        // Next opens only once a destination link file is recorded.
        m_buttons.next = bool(m_move.destLinkFile);
        m_buttons.nextCaption = move::ResourceText(kNextText);
        break;
    case kPreReport:
        m_buttons.back = true;
        m_buttons.next = true;
        m_buttons.nextCaption = move::ResourceText(kMoveText);
        break;
    case kPostReport:
        m_buttons.back = false;
        m_buttons.next = false;
        m_buttons.cancel = true;
        m_buttons.cancelCaption = move::ResourceText(kCloseText);
        break;
    default:
        break;
    }
}

bool StepDriver::Cancel() {
    // The caption is set only on entering the post-move report. Before that it is empty, so the
    // question is asked.
    const bool moveOver = m_buttons.cancelCaption.toUpper() == move::ResourceText(kCloseText).toUpper();
    if (!moveOver && !m_move.window->askYesNo(move::ResourceText(kCancelQuestion)))
        return false;
    m_move.moveFailed = true;
    // Only rows of a project row this move copied are removed (never another project's).
    if (m_move.moveStarted && !m_move.moveCompleted)
        move::RemovePartialCopy(m_move);
    move::DeleteTempFiles(m_move);
    // Closed only after the partial copy is removed, then set to null so that the context keeps no
    // closed source.
    move::CloseDatasources(m_move, m_move.sourceData);
    move::CloseDatasources(m_move, m_move.destData);
    m_move.sourceData = nullptr;
    m_move.destData = nullptr;
    move::UnloadObjects(m_move);
    return true;
}

}  // namespace datatransport
