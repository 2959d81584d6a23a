#pragma once

#include <QString>

#include <cstdint>

namespace morvaneaddin {

// One model element's three association values as the model side hands them around: the
// project path, the document name (use cases only) and the requirement GUID.
class ElementMap {
public:
    static constexpr int16_t kOk = 0;

    int16_t getProjectPropValue(QString& sPropValue) const { return get(m_project, sPropValue); }
    int16_t setProjectPropValue(const QString& sPropValue) { return set(m_project, sPropValue); }
    int16_t getDocumentPropValue(QString& sPropValue) const { return get(m_document, sPropValue); }
    int16_t setDocumentPropValue(const QString& sPropValue) { return set(m_document, sPropValue); }
    int16_t getRequirementPropValue(QString& sPropValue) const { return get(m_requirement, sPropValue); }
    int16_t setRequirementPropValue(const QString& sPropValue) { return set(m_requirement, sPropValue); }
    int32_t ClassDebugID() const { return 0; }

private:
    static int16_t get(const QString& value, QString& out) {
        out = value;
        return kOk;
    }
    static int16_t set(QString& value, const QString& in) {
        value = in;
        return kOk;
    }

    QString m_project;
    QString m_document;
    QString m_requirement;
};

}  // namespace morvaneaddin
