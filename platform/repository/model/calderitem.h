#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"

#include <QString>

namespace repository {

class Application;
class Project;

// One model item a document links to (VLCALDERITEMS).
struct CalderItemRow {
    int32_t documentKey = 0;
    QString itemKey;
    QString ctlUnitFile;
    int32_t itemKind = 1;
};

// Veltra40.CalderItem: a model element linked to a document. CtlUnitFile (the model file or
// the model's name) is held until Save.
class CalderItem final : public ModelObject<CalderItem, ICalderItem> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.CalderItem";
    static constexpr int32_t kClassId = 24;

    CalderItem(com::Ptr<Project> project, CalderItemRow row)
        : m_project(std::move(project)), m_row(std::move(row)), m_stored(m_row) {}

    QString itemKey() const { return m_row.itemKey; }
    int32_t itemType() const { return m_row.itemKind; }
    QString ctlUnitFile() const { return m_row.ctlUnitFile; }
    void setCtlUnitFile(const QString& file) { m_row.ctlUnitFile = file; }
    void save();

    // Inserts the row, or updates the one of that document and item key.
    static void store(Project& project, const CalderItemRow& row, const char* className, const char* member);

    // The members the bridges reach (calderitemedits.cpp). IsModified: CtlUnitFile changed and
    // not saved; Revert drops the change.
    com::Ptr<Project> project() const { return m_project; }
    com::Ptr<Application> application() const;
    bool isModified() const { return m_row.ctlUnitFile != m_stored.ctlUnitFile; }
    void revert() { m_row = m_stored; }

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Project> m_project;
    CalderItemRow m_row;
    CalderItemRow m_stored;
};

}  // namespace repository
