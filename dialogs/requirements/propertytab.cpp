#include "requirements/propertytab.h"

#include "requirements/frmvozovaperty.h"
#include "requirements/tabs.h"
#include "requirements/vozovaperty.h"

#include "com/error.h"
#include "ui/tabcontrol.h"

namespace vlrequirementgui {

namespace {

// The entries of the tab captions compared with a tab's caption, in this order.
constexpr int kReadOnlyEntries[] = {int(TabIndex::Attributes), int(TabIndex::General), int(TabIndex::Revision),
                                    int(TabIndex::Traceability), int(TabIndex::Hierarchy)};

}  // namespace

PropertyTab::PropertyTab(int32_t index, FrmVozOvaperty* window) : m_index(index), m_window(window) {}

FrmVozOvaperty& PropertyTab::window() const {
    if (!m_window)
        throw com::Error(com::kErrObjectNotSet);
    return *m_window;
}

bool PropertyTab::visible() const {
    return window().vsTab1->isTabVisible(m_index);
}

void PropertyTab::setVisible(bool visible) {
    window().vsTab1->setTabVisible(m_index, visible);
}

QString PropertyTab::caption() const {
    return window().vsTab1->tabCaption(m_index);
}

void PropertyTab::setCaption(const QString& caption) {
    window().vsTab1->setTabCaption(m_index, caption);
}

void PropertyTab::setReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    FrmVozOvaperty& w = window();
    const QString current = w.vsTab1->tabCaption(m_index);
    const QStringList& captions = w.tabCaptions();
    for (const int entry : kReadOnlyEntries) {
        if (entry >= captions.size())
            throw com::Error(com::kErrSubscriptOutOfRange);
        if (current.compare(captions.at(entry), Qt::CaseInsensitive) == 0) {
            w.applyTabReadOnly(entry, readOnly);
            return;
        }
    }
}

void PropertyTab::setActiveTab(bool active) {
    m_active = active;
    FrmVozOvaperty& w = window();
    if (!active || !w.vsTab1->isTabVisible(m_index))
        return;
    for (const com::Ptr<PropertyTab>& other : w.owner().tabs()->tabs())
        if (other.get() != this)
            other->setActiveTab(false);
    w.vsTab1->setCurrentTab(m_index);
}

const com::DispatchTable& PropertyTab::dispatchTable() {
    static const auto table = com::DispatchTable::of<PropertyTab>(QStringLiteral("PropertyTab"))
        .let("Visible", &PropertyTab::setVisible)
        .get("Visible", &PropertyTab::visible)
        .let("Caption", &PropertyTab::setCaption)
        .get("Caption", &PropertyTab::caption)
        .let("ReadOnly", &PropertyTab::setReadOnly)
        .get("ReadOnly", &PropertyTab::readOnly)
        .let("ActiveTab", &PropertyTab::setActiveTab)
        .get("ActiveTab", &PropertyTab::activeTab);
    return table;
}

}  // namespace vlrequirementgui
