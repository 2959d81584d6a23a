#include "seftonadminterface.h"

#include "regutil.h"
#include "wizardmodule.h"

#include "com/activation.h"
#include "com/safearray.h"

#include <QDir>

#include <algorithm>

namespace setupwizard {
namespace {

constexpr int32_t kFieldReferenceList = 6;
constexpr int32_t kActionModify = 2;

QStringList textList(const com::Variant& value) {
    QStringList texts;
    if (!value.isArray() || !value.toArray().isDimensioned())
        return texts;
    const com::SafeArray& list = value.toArray();
    for (int32_t i = list.lowerBound(); i <= list.upperBound(); ++i)
        texts << list.at(i).toString();
    return texts;
}

QString referencedName(com::Dispatchable& entityDef, const QString& field) {
    const com::Variant referenced = com::callMethod(entityDef, u"ReferencedEntityDef", field);
    return isNothing(referenced) ? QString() : com::getProperty(*referenced.toObject(), u"Name").toString();
}

}  // namespace

bool SeftonAdmInterface::kaLogon(const QString& path) {
    m_kaPath = path;
    m_kaProject = {};
    if (!ignoringErrors([&] { m_kaServer = com::createObject(u"Kadminserver.AdminServer"); }) || !m_kaServer)
        return false;
    ignoringErrors([&] { m_kaProject = objectOf(com::callMethod(*m_kaServer, u"OpenProject", path, QStringLiteral(".adm"))); });
    if (!m_kaProject)
        return false;
    m_vlPath = com::getProperty(*m_kaProject, u"VeltraProjectPath").toString();
    m_dvDatabaseSet = com::getProperty(*m_kaProject, u"DVDatabaseSetName").toString();
    m_dvDatabase = com::getProperty(*m_kaProject, u"DVDatabaseName").toString();
    m_kaName = com::getProperty(*m_kaProject, u"Name").toString();
    return true;
}

bool SeftonAdmInterface::validateActionExecuter() {
    QString folder;
    if (!regutil::readRegBaseRegInfo(folder)) {
        showMessage(text(12110));
        return false;
    }
    const QStringList files = QDir(folder).entryList(QDir::Files);
    const auto tool = std::find_if(files.begin(), files.end(),
                                   [](const QString& file) { return file.compare(QStringLiteral("PlexorSetup"), Qt::CaseInsensitive) == 0; });
    if (tool == files.end())
        return false;
    m_toolPath = QDir(folder).filePath(*tool);
    return true;
}

void SeftonAdmInterface::setVeltraProject(const com::Ptr<com::Dispatchable>& project) {
    m_project = project;
    m_projectName.clear();
    if (project)
        ignoringErrors([&] { m_projectName = com::getProperty(*project, u"Name").toString(); });
}

bool SeftonAdmInterface::isDVRefListValid(const com::Ptr<com::Dispatchable>& entityDef) {
    if (!entityDef)
        return false;
    bool valid = false;
    ignoringErrors([&] {
        const QString field = reqRefFieldName();
        valid = com::callMethod(*entityDef, u"HasField", field).toBool()
                && com::callMethod(*entityDef, u"FieldKind", field).toLong() == kFieldReferenceList
                && referencedName(*entityDef, field).compare(QStringLiteral("Requirement"), Qt::CaseInsensitive) == 0;
    });
    return valid;
}

bool SeftonAdmInterface::isEDModifyActionPresent(const com::Ptr<com::Dispatchable>& entityDef, const QString* action) {
    if (!entityDef)
        return false;
    bool present = false;
    ignoringErrors([&] {
        for (const QString& name : textList(com::getProperty(*entityDef, u"ActionNames")))
            if (com::callMethod(*entityDef, u"ActionKind", name).toLong() == kActionModify
                && (!action || name.compare(*action, Qt::CaseInsensitive) == 0)) {
                present = true;
                return;
            }
    });
    return present;
}

bool SeftonAdmInterface::isAttrDVCustom(const com::Ptr<com::Dispatchable>& attr) {
    if (!attr)
        return false;
    bool custom = false;
    ignoringErrors([&] {
        if (!com::getProperty(*attr, u"IsCustom").toBool())
            return;
        const com::Variant type = com::callMethod(*attr, u"GetCustomType");
        custom = com::getProperty(*type.toObject(), u"ProgID").toString().compare(QStringLiteral("PlexorConnector.Connector"),
                                                                                  Qt::CaseInsensitive) == 0;
    });
    return custom;
}

QString SeftonAdmInterface::findBackRefEDToEDName(const QString& entityDefName) const {
    QString fields;
    if (!m_session)
        return fields;
    ignoringErrors([&] {
        for (const QString& name : textList(com::callMethod(*m_session, u"EntityDefNames"))) {
            const com::Variant type = com::callMethod(*m_session, u"EntityDefByName", name);
            if (isNothing(type))
                continue;
            com::Dispatchable& entityDef = *type.toObject();
            for (const QString& field : textList(com::getProperty(entityDef, u"FieldNames")))
                if (com::callMethod(entityDef, u"FieldKind", field).toLong() == kFieldReferenceList
                    && referencedName(entityDef, field).compare(entityDefName, Qt::CaseInsensitive) == 0) {
                    fields += u'|' + field;
                    break;
                }
        }
    });
    return fields;
}

}  // namespace setupwizard
