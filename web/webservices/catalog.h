/*
 * Carries one catalogue entry from the reader to automation clients: readCatalog fills it through
 * the setters, and a client reads or overwrites the same three texts by name.
 */
#pragma once

#include "com/dispatch.h"
#include "com/lateboundinterface.h"

#include <QString>

namespace vlwebservices {

// VlWebServices.Catalog: one entry of the project catalogue, three texts stored without checks.
class Catalog final : public com::AutomationObject<Catalog, com::LateBoundInterface<"{0C0B7498-B2AC-413B-ADA0-A7EE72C8EEFC}">> {
public:
    QString projectName() const { return m_projectName; }
    QString projectPath() const { return m_projectPath; }
    QString projErrorMsg() const { return m_projErrorMsg; }
    void setProjectName(const QString& value) { m_projectName = value; }
    void setProjectPath(const QString& value) { m_projectPath = value; }
    void setProjErrorMsg(const QString& value) { m_projErrorMsg = value; }

    static const com::DispatchTable& dispatchTable();

private:
    // Stays empty when the reader finds no project file; m_projErrorMsg then holds the reason, and
    // m_projectPath is set either way.
    QString m_projectName;
    QString m_projectPath;
    QString m_projErrorMsg;
};

}  // namespace vlwebservices
