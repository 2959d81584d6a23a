/*
 * Builds a form with fixed bounds, caption and panels in its constructor; the page and the notes
 * stay without content until the caller supplies it.
 */
#include "ui/testing/sampleviewerform.h"

#include "ui/browserview.h"
#include "ui/richtextbox.h"
#include "ui/statusbar.h"

namespace ui::testing {

SampleViewerForm::SampleViewerForm(Services& services) : Form(QStringLiteral("frmSampleViewer"), services) {
    setDesignSize(7200, 5400);
    setCaption(QStringLiteral("Import Report"));
    clearIcon();
    page = add<BrowserView>(QStringLiteral("webReport"), {120, 120, 6960, 2760});
    notes = add<RichTextBox>(QStringLiteral("rtbLog"), {120, 3000, 6960, 1920});
    notes->setLocked(true);
    // The top of 5100 plus the height of 300 gives the design height of 5400, so the bar ends at
    // the form's lower edge.
    status = add<StatusBar>(QStringLiteral("stbStatus"), {0, 5100, 7200, 300});
    status->setPanelText(1, QStringLiteral("Ready"));
    status->setPanelWidth(1, 2400);
    status->addPanel(0, QStringLiteral("rows"), QStringLiteral("3 rows"));
    status->addPanel(0, QStringLiteral("time"), QStringLiteral("12:00"));
}

}  // namespace ui::testing
