// Filling the lists of the pickers: 10,000 rows into a shown list view and
// list box, one row at a time as the pickers add them, and sorting them.

#include "ui/form.h"
#include "ui/listbox.h"
#include "ui/listview.h"
#include "ui/testing/harness.h"
#include "ui/testing/scriptedservices.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 10000;

// A form with both lists, shown before anything is measured, so that the fills include the cost of
// updating visible views.
struct Window {
    Window() : form(QStringLiteral("frmBenchmark"), services) {
        form.setDesignSize(9000, 7000);
        list = form.add<ui::ListView>(QStringLiteral("ldiscuss"), {120, 120, 8700, 3000});
        list->addColumn(QStringLiteral("Subject"), 5000);
        list->addColumn(QStringLiteral("From"), 1500);
        list->addColumn(QStringLiteral("Sent"), 1700);
        box = form.add<ui::ListBox>(QStringLiteral("lReqs"), {120, 3300, 8700, 3000}, nullptr,
                                    ui::ListBox::MultiSelect::Extended);
        form.showModeless();
        QCoreApplication::processEvents();
    }
    // Declared before form, which is built from it and must be destroyed first.
    ui::testing::ScriptedServices services;
    ui::Form form;
    ui::ListView* list;
    ui::ListBox* box;
};

Window& window() {
    // The application object must exist before the first widget, so this precedes the static
    // window.
    ui::testing::Harness::ensureApplication();
    // One window serves all benchmarks and keeps its rows between them, which is why each fill
    // begins with a clear.
    static Window w;
    return w;
}

void fillListView(ui::ListView& list, bool lockPainting) {
    list.clear();
    if (lockPainting)
        list.setRedraw(false);
    for (int i = 0; i < Rows; ++i) {
        // Keys may not be numeric, hence the letter after the number.
        const int row = list.addItem(QStringLiteral("%1L").arg(i), QStringLiteral("SR%1: requirement number %1").arg(i));
        list.setSubItem(row, 1, QStringLiteral("author"));
        list.setSubItem(row, 2, QStringLiteral("3/4/2024 10:12 AM"));
    }
    if (lockPainting)
        list.setRedraw(true);
    // Handles pending layout and painting now, so that their cost falls into the measured
    // iteration.
    QCoreApplication::processEvents();
}

void BM_ListViewFill(benchmark::State& state) {
    Window& w = window();
    for (auto _ : state)
        fillListView(*w.list, state.range(0) != 0);
    state.SetItemsProcessed(state.iterations() * Rows);
}
// Argument 0 fills with painting on, 1 with painting locked.
BENCHMARK(BM_ListViewFill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ListViewSort(benchmark::State& state) {
    Window& w = window();
    fillListView(*w.list, true);
    int order = 0;
    for (auto _ : state) {
        // Each of the first three calls sorts, the first one still by the order of the previous
        // round, so an iteration measures three sorts and not one.
        w.list->setSorted(true);
        w.list->setSortKey(0);
        w.list->setSortOrder(order);
        w.list->setSorted(false);
        // Alternates between 0 and 1, so that setSortOrder() always has to reverse the rows.
        order = 1 - order;
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ListViewSort)->Unit(benchmark::kMillisecond);

void BM_ListBoxAddItem(benchmark::State& state) {
    Window& w = window();
    for (auto _ : state) {
        w.box->clear();
        for (int i = 0; i < Rows; ++i)
            w.box->setItemData(w.box->addItem(QStringLiteral("SR%1: requirement number %1").arg(i)), i);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_ListBoxAddItem)->Unit(benchmark::kMillisecond);

}  // namespace
