/*
 * Pairs the name and the text of a statement, both fixed at construction, and offers them to
 * Automation callers as read-only properties.
 */
#pragma once

#include "com/dispatch.h"

namespace repository {

// What GetStatement answers for a prepared statement: its name and its text.
class PreparedStatement final : public com::AutomationObject<PreparedStatement> {
public:
    PreparedStatement(QString name, QString text) : m_name(std::move(name)), m_text(std::move(text)) {}
    QString name() const { return m_name; }
    QString commandText() const { return m_text; }
    static const com::DispatchTable& dispatchTable() {
        // Built on the first call and then shared by all objects of the class. kDispIdValue makes
        // Name the default property.
        static const auto table = com::DispatchTable::of<PreparedStatement>(QStringLiteral("Statement"))
            .get("Name", &PreparedStatement::name, com::kDispIdValue)
            .get("CommandText", &PreparedStatement::commandText);
        return table;
    }

private:
    QString m_name;
    QString m_text;
};

}  // namespace repository
