#include "insgenhistoryinfo.h"

#include "importdata.h"
#include "modwizard.h"
#include "projectcalls.h"
#include "xmlvalues.h"

#include "xml/nodelist.h"

#include "vb/conversions.h"

namespace createprojfrombl {
namespace {

constexpr int32_t kNoElement = 11011;
constexpr int32_t kImportingHistory = 20053;
constexpr int32_t kStartingReason = 20054;
const QString kStartingVersion = QStringLiteral("1.0000");
const QString kLineBreak = QStringLiteral("\r\n");

}  // namespace

// One revision as read; every value starts from its default, so nothing of the previous one
// carries over.
struct InsGenHistoryInfo::Revision {
    QString number;
    QString label;
    QString userGuid;
    com::Date dateTime;
    QString reason;
    int16_t textFlag = 0;
};

InsGenHistoryInfo::Revision InsGenHistoryInfo::readRevision(xml::Node& element) const {
    Revision r;
    r.number = xmlvalues::childTextOr(element, QStringLiteral("VNum"));
    r.label = xmlvalues::childTextOr(element, QStringLiteral("VLbl"));
    r.userGuid = xmlvalues::childTextOr(element, QStringLiteral("VUGUID"));
    r.dateTime = xmlvalues::dateOf(xmlvalues::childTextOr(element, QStringLiteral("VDate"))).value_or(m_context.settings.startDateTime);
    r.reason = xmlvalues::childTextOr(element, QStringLiteral("VResn"));
    r.textFlag = int16_t(xmlvalues::wholeNumberOf(xmlvalues::childTextOr(element, QStringLiteral("RTextFlag"))).value_or(0));
    return r;
}

int32_t InsGenHistoryInfo::userOf(const QString& userGuid, repository::DataServices& data, com::Dispatchable& project) {
    if (userGuid.isEmpty())
        return administrator(data, project);
    return m_lookups.id(QStringLiteral("user:") + userGuid, [&] { return modWizard::GetNewUserID(m_context, data, userGuid); });
}

int32_t InsGenHistoryInfo::administrator(repository::DataServices& data, com::Dispatchable& project) {
    const int32_t projectKey = projectcalls::getLong(project, "Key");
    return m_lookups.id(QStringLiteral("administrator:") + QString::number(projectKey),
                        [&] { return modWizard::GetAdministratorID(data, projectKey); });
}

bool InsGenHistoryInfo::CopyXMLDetailHistoryInfo(xml::Node& source, const QString& table, int32_t id,
                                                 repository::DataServices& data, com::Dispatchable& project) {
    try {
        m_context.textFlag.set = false;
        if (!m_context.settings.createHistory) {
            // The starting row's label is the empty text.
            QString reason = m_context.resourceText(kStartingReason);
            return InsertSingleHistRecord(table, data, id, kStartingVersion, QString(), projectcalls::getLong(project, "UserKey"),
                                          m_context.settings.startDateTime, reason, project);
        }
        const com::Ptr<xml::Node> history = source.selectSingleNode(QStringLiteral("History"));
        if (!history) {
            m_context.addTextResultsLine(m_context.resourceText(kNoElement) + QStringLiteral("History"));
            return true;
        }
        m_context.addTextResultsLine(m_context.resourceText(kImportingHistory));
        const com::Ptr<xml::NodeList> revisions = history->getElementsByTagName(QStringLiteral("RVer"));
        for (int32_t i = 0; i < revisions->length(); ++i) {
            Revision r = readRevision(*revisions->item(i));
            m_context.textFlag = {true, r.textFlag};
            const int32_t user = userOf(r.userGuid, data, project);
            if (user == -1)
                return false;
            if (!InsertSingleHistRecord(table, data, id, r.number, r.label, user, r.dateTime, r.reason, project))
                return false;
        }
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("CopyXMLDetailHistoryInfo"), error);
        return false;
    }
}

QString InsGenHistoryInfo::CreateDefaultHistFieldsSQL() {
    return QStringLiteral(" VERSIONNUMBER, VERSIONLABEL, VERSIONUSERID, VERSIONDATETIME, VERSIONREASON");
}

std::vector<com::Variant> InsGenHistoryInfo::startingValues(com::Dispatchable& project) const {
    return {com::Variant(kStartingVersion), com::Variant(QString()), com::Variant(projectcalls::getLong(project, "UserKey")),
            com::Variant(m_context.settings.startDateTime), com::Variant(m_context.resourceText(kStartingReason))};
}

QString InsGenHistoryInfo::CreateDefaultHistValuesSQL(xml::Node& source, com::Dispatchable& project,
                                                      repository::DataServices& data) {
    const std::optional<std::vector<com::Variant>> values = CreateDefaultHistValues(source, project, data);
    if (!values)
        return {};
    QStringList literals;
    for (const com::Variant& value : *values)
        literals << modWizard::FormatSQLValue(value);
    return literals.join(QStringLiteral(", "));
}

std::optional<std::vector<com::Variant>> InsGenHistoryInfo::CreateDefaultHistValues(xml::Node& source, com::Dispatchable& project,
                                                                                     repository::DataServices& data) {
    try {
        if (!m_context.settings.createHistory)
            return startingValues(project);
        const com::Ptr<xml::Node> history = source.selectSingleNode(QStringLiteral("History"));
        if (!history) {
            m_context.addTextResultsLine(m_context.resourceText(kNoElement) + QStringLiteral("History"));
            return startingValues(project);
        }
        com::Ptr<xml::Node> last;
        for (const com::Ptr<xml::Node>& child : history->children())
            if (child->nodeType() == xml::NodeType::Element)
                last = child;
        Revision r = last ? readRevision(*last) : Revision{};
        // The row's own reason is cut to the settings' size, without an overflow row.
        const std::optional<int32_t> limit = m_lookups.value(QStringLiteral("reason size"), [&]() -> std::optional<int32_t> {
            try {
                const com::Ptr<repository::DataRecordset> size = importdata::getRecordset(
                    data, QStringLiteral("SELECT VERSIONREASONSIZE FROM ") + modWizard::Table(QStringLiteral("vlVeltra")));
                if (!size->eof()) {
                    size->moveFirst();
                    return vb::cInt(importdata::field(*size, 0));
                }
            } catch (const com::Error&) {
            }
            return std::nullopt;
        });
        if (limit && *limit >= 0 && r.reason.size() > *limit)
            r.reason.truncate(*limit);
        std::optional<int32_t> user;
        if (r.userGuid.isEmpty()) {
            if (const int32_t admin = administrator(data, project); admin != -1)
                user = admin;
        } else {
            user = m_lookups.value(QStringLiteral("found user:") + r.userGuid,
                                   [&] { return modWizard::FindUserID(m_context, data, r.userGuid); });
        }
        return std::vector<com::Variant>{com::Variant(r.number), com::Variant(r.label), user ? com::Variant(*user) : com::Variant(),
                                         com::Variant(r.dateTime), com::Variant(r.reason)};
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("CreateDefaultHistValuesSQL"), error);
        return std::nullopt;
    }
}

bool InsGenHistoryInfo::InsertSingleHistRecord(const QString& table, repository::DataServices& data, int32_t id,
                                               const QString& versionNumber, const QString& versionLabel, int32_t userId,
                                               const com::Date& dateTime, QString& reason, com::Dispatchable& project) {
    using modWizard::FormatSQLValue;
    try {
        QString whole;
        bool cut = false;
        if (!m_overflow.SplitOverflowText(projectcalls::getLong(project, "OverflowVersionReasonSize"), reason, whole, cut))
            return false;
        const bool withFlags = m_context.textFlag.set;
        QString sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (ID,") + kLineBreak +
                      QStringLiteral("VERSIONNUMBER, ") + kLineBreak + QStringLiteral("VERSIONLABEL, ") + kLineBreak +
                      QStringLiteral("VERSIONUSERID, ") + kLineBreak + QStringLiteral("VERSIONDATETIME, ") + kLineBreak +
                      QStringLiteral("VERSIONREASON, ") + kLineBreak;
        if (withFlags)
            sql += QStringLiteral("Flags, ") + kLineBreak;
        sql += QStringLiteral("OVERFLOWIND") + kLineBreak + QStringLiteral(") VALUES (") + FormatSQLValue(com::Variant(id)) +
               u',' + FormatSQLValue(com::Variant(versionNumber)) + u',' + kLineBreak +
               FormatSQLValue(com::Variant(versionLabel)) + u',' + kLineBreak + FormatSQLValue(com::Variant(userId)) + u',' +
               kLineBreak + FormatSQLValue(com::Variant(dateTime)) + u',' + kLineBreak + FormatSQLValue(com::Variant(reason)) +
               QStringLiteral(", ") + kLineBreak;
        if (withFlags)
            sql += FormatSQLValue(com::Variant(m_context.textFlag.value)) + QStringLiteral(", ") + kLineBreak;
        sql += FormatSQLValue(com::Variant(cut)) + kLineBreak + u')';
        if (cut && !m_overflow.SaveReqOverflowHistRec(table, id, versionNumber, whole, data))
            return false;
        importdata::execute(data, sql);
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("InsertSingleHistRecord"), error);
        return false;
    }
}

}  // namespace createprojfrombl
