/*
 * Lets the user pick associated records from one or more record types. startDialog queries the
 * session's store for candidates, shows them in an AssociationWindow and maps the returned rows
 * back to candidates by position. The properties in the dispatch table are its input, so they must
 * be set before the call; the picked records end up in m_chosen.
 */
#include "dovrel/dovrelassociationdialog.h"

#include "dovrel/associationwindow.h"
#include "dovrel/dovrelentity.h"
#include "dovrel/dovrelfaults.h"
#include "dovrel/dovrelfieldinfo.h"
#include "dovrel/dovrelsession.h"
#include "dovrel/itemlist.h"

namespace dovrel {
namespace {

// The results of startDialog. It replaces m_chosen only when it returns kConfirmed.
constexpr int32_t kConfirmed = 0;
constexpr int32_t kCancelled = 1;
constexpr int32_t kCannotRun = 2;

const QString kHeadline = QStringLiteral("Headline");

// A row of the dialog before it is shown. The type is kept beside the id because getEntity needs
// both.
struct Candidate {
    QString type;
    QString id;
    QString text;
};

}  // namespace

int32_t DovrelAssociationDialog::startDialog(const com::Variant&, const com::Variant&, const com::Variant&) {
    m_session->enter("StartDialog");
    // The main type comes first and duplicates are left out, so no type is queried twice: "Defect"
    // with the others "Defect" and "Task" gives Defect, Task.
    QStringList types{m_type};
    // An object here is not read as a list of names; the dialog then offers the main type alone.
    if (!m_otherTypes.isObject())
        for (const QString& other : textsOf(m_otherTypes))
            if (!types.contains(other))
                types.append(other);

    std::vector<Candidate> candidates;
    for (const QString& typeName : types) {
        // One unknown type ends the call before any window appears, even if the other types exist.
        const RecordType* type = m_session->store().recordType(typeName);
        if (!type)
            return kCannotRun;
        // The id is always the first column and the headline, if the type has that field, the
        // second. For a type without it, row.value(1) below gives an empty string where at(1)
        // would be out of range.
        QuerySpec spec{type->name, {kIdField}, {}};
        if (type->field(kHeadline))
            spec.columns.append(kHeadline);
        for (const QStringList& row : m_session->store().query(spec).rows)
            candidates.push_back({type->name, row.at(0), row.value(1)});
    }

    const QStringList associated = textsOf(m_associated);
    QStringList entries;
    std::vector<int> selected;
    // Adds exactly one entry per candidate, so a row number in the window is also an index into
    // candidates. With the ids 7, 8, 9 and 8 already associated, selected becomes {1}.
    for (const Candidate& c : candidates) {
        if (associated.contains(c.id))
            selected.push_back(int(entries.size()));
        entries.append(c.text.isEmpty() ? c.id : c.id + QStringLiteral("  ") + c.text);
    }
    AssociationWindow window(m_title, entries, selected, m_helpFile, m_helpId);
    const auto chosen = window.run();
    // Returns before m_chosen is assigned, so cancelling keeps the records of an earlier confirmed
    // run.
    if (!chosen)
        return kCancelled;
    std::vector<com::Variant> records;
    // Entities are fetched for the picked rows only. With no row picked the list is empty, and the
    // result is still kConfirmed.
    for (const int row : *chosen) {
        const Candidate& c = candidates[size_t(row)];
        records.emplace_back(com::makeObject<DovrelAssociatedEntity>(m_session->getEntity(c.type, c.id)));
    }
    m_chosen = com::makeObject<ItemList>(std::move(records));
    return kConfirmed;
}

const com::DispatchTable& DovrelAssociationDialog::dispatchTable() {
    // AssociatedEntDefNames has both a let and a set entry, so a script can assign it with or
    // without Set; both reach the same setter.
    static const auto table = com::DispatchTable::of<DovrelAssociationDialog>(QStringLiteral("DovrelAssociationDialog"))
        .get("Title", &DovrelAssociationDialog::title)
        .let("Title", &DovrelAssociationDialog::setTitle)
        .get("entityDefName", &DovrelAssociationDialog::entityDefName)
        .let("entityDefName", &DovrelAssociationDialog::setEntityDefName)
        .get("AssociatedDefectArray", &DovrelAssociationDialog::associatedDefectArray)
        .let("AssociatedDefectArray", &DovrelAssociationDialog::setAssociatedDefectArray)
        .get("AssociatedEntDefNames", &DovrelAssociationDialog::associatedEntDefNames)
        .let("AssociatedEntDefNames", &DovrelAssociationDialog::setAssociatedEntDefNames)
        .set("AssociatedEntDefNames", &DovrelAssociationDialog::setAssociatedEntDefNames)
        .get("HelpFileName", &DovrelAssociationDialog::helpFileName)
        .let("HelpFileName", &DovrelAssociationDialog::setHelpFileName)
        .get("HelpID", &DovrelAssociationDialog::helpId)
        .let("HelpID", &DovrelAssociationDialog::setHelpId)
        .method("StartDialog", &DovrelAssociationDialog::startDialog)
        .get("AssociatedEntities", &DovrelAssociationDialog::associatedEntities);
    return table;
}

const com::DispatchTable& DovrelAssociatedEntity::dispatchTable() {
    // OAdEntity is the default member, so using the object as a value yields the entity it wraps.
    static const auto table = com::DispatchTable::of<DovrelAssociatedEntity>(QStringLiteral("DovrelAssociatedEntity"))
        .get("OAdEntity", &DovrelAssociatedEntity::entity, com::kDispIdValue);
    return table;
}

}  // namespace dovrel
