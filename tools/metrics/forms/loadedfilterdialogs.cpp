/*
 * Keeps at most one instance of each filter dialog and shows the one that fits a filter kind. A
 * dialog is created when it is first asked for, reused while it stays loaded, and replaced by a
 * fresh one after it has been unloaded.
 */
#include "loadedfilterdialogs.h"

#include "frmattchanges.h"
#include "frmattcounts.h"
#include "frmchildcount.h"
#include "frmnewfilter.h"
#include "frmparentchange.h"
#include "frmtextchange.h"
#include "frmtracechange.h"

#include <initializer_list>

namespace metrics {

namespace {
template <class Dialog>
void showLoaded(std::unique_ptr<Dialog>& dialog, MetricsState& s, FrmMetrics& main, ui::Services& services) {
    // An unloaded dialog still exists as an object, so a null test is not enough. Replacing it
    // destroys the old object, and pointers taken earlier from the accessors then dangle.
    if (!dialog || !dialog->isLoaded())
        dialog = std::make_unique<Dialog>(s, main, services);
    dialog->showModal();
}
}  // namespace

LoadedFilterDialogs::LoadedFilterDialogs(MetricsState& s, FrmMetrics& main, ui::Services& services)
    : m_state(s), m_main(main), m_services(services) {}

// Defined here because unique_ptr needs the complete dialog types to delete them, and the header
// only declares them.
LoadedFilterDialogs::~LoadedFilterDialogs() = default;

void LoadedFilterDialogs::showModal(FilterKind kind) {
    const auto show = [this](auto& dialog) { showLoaded(dialog, m_state, m_main, m_services); };
    switch (kind) {
    case FilterKind::AttributeChange: show(m_attChanges); break;
    case FilterKind::AttributeCount: show(m_attCounts); break;
    case FilterKind::TextChange: show(m_textChange); break;
    case FilterKind::ChildCount: show(m_childCount); break;
    case FilterKind::ParentChange: show(m_parentChange); break;
    case FilterKind::TraceChange: show(m_traceChange); break;
    // This kind has no dialog here, so asking for it does nothing.
    case FilterKind::Creation: break;
    }
}

void LoadedFilterDialogs::unloadBaseDialogs() {
    // The trace and child count dialogs are left out and keep their state. Entries are null for
    // dialogs that were never opened.
    for (ui::Form* dialog : std::initializer_list<ui::Form*>{m_parentChange.get(), m_attChanges.get(), m_attCounts.get(),
                                                           m_textChange.get()}) {
        if (dialog && dialog->isLoaded())
            dialog->unload(ui::Form::UnloadMode::Code);
    }
}

}  // namespace metrics
