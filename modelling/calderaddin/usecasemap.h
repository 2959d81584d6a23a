#pragma once

#include <QString>

#include <cstdint>

namespace calderaddin {

// A use case's project path (as stored), document name and requirement id together.
class UseCaseMap {
public:
    int16_t getProjectPropValue(QString& value) const { return get(m_project, value); }
    int16_t getDocumentPropValue(QString& value) const { return get(m_document, value); }
    int16_t getRequirementPropValue(QString& value) const { return get(m_requirement, value); }
    int16_t setProjectPropValue(const QString& value) { return set(m_project, value); }
    int16_t setDocumentPropValue(const QString& value) { return set(m_document, value); }
    int16_t setRequirementPropValue(const QString& value) { return set(m_requirement, value); }
    int32_t ClassDebugID() const { return 0; }

private:
    static int16_t get(const QString& field, QString& value) {
        value = field;
        return 0;
    }
    static int16_t set(QString& field, const QString& value) {
        field = value;
        return 0;
    }

    QString m_project;
    QString m_document;
    QString m_requirement;
};

}  // namespace calderaddin
