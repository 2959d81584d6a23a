/*
 * Shows one record's fields in a modal window and counts how often that was done; the texts are
 * collected before the window opens, so it works on a snapshot.
 */
#include "dovrel/dovrelrecordform.h"

#include "dovrel/dovrelentity.h"
#include "dovrel/dovrelfaults.h"
#include "dovrel/dovrelsession.h"
#include "dovrel/recordwindow.h"

namespace dovrel {

// The argument is ignored: the window is modal whatever the caller passes.
void DovrelRecordForm::show(const com::Variant&) {
    DovrelFaults::instance().enter(QStringLiteral("Show"));
    const RecordType& type = m_record->getSession()->requireType(m_record->getEntityDefName());
    std::vector<std::pair<QString, QString>> fields;
    // A field with several values becomes one text with a line for each value.
    for (const QString& field : type.fieldNames())
        fields.emplace_back(field, m_record->values(field).join(QLatin1Char('\n')));
    RecordWindow window(QStringLiteral("%1 %2").arg(type.name, m_record->record().displayName), fields);
    // Counted before showModal blocks, so TimesShown already includes a window that is still open;
    // a raise further up leaves the count alone.
    ++m_shown;
    window.showModal();
}

const com::DispatchTable& DovrelRecordForm::dispatchTable() {
    static const auto table = com::DispatchTable::of<DovrelRecordForm>(QStringLiteral("DovrelRecordForm"))
        .method("Show", &DovrelRecordForm::show, 1)
        .get("TimesShown", &DovrelRecordForm::timesShown, 2);
    return table;
}

}  // namespace dovrel
