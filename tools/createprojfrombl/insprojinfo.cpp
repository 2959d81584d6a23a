/*
 * Fills the new project's row in vlProjects from the baseline's Project.xml and rebuilds the
 * project's version history. Input is checked first: the needed XML elements must be found before
 * the old history rows are deleted. The row is then edited through an updatable recordset, and the
 * createHistory setting picks between copying the baseline's own history and writing a single
 * starting record. In both cases the row is written back only after the history step has
 * succeeded. A com::Error on the way is shown to the user and turned into a false result.
 */
#include "insprojinfo.h"

#include "baselinefiles.h"
#include "importdata.h"
#include "insgenhistoryinfo.h"
#include "modwizard.h"
#include "projectcalls.h"
#include "xmlvalues.h"


namespace createprojfrombl {
namespace {

constexpr int32_t kNoElement = 11011;
constexpr int32_t kImportingProject = 20070;
constexpr int32_t kBaselineReason = 20071;
constexpr int32_t kHistoryRecordFailed = 20072;
// Combined with the baseline's flags by OR, so the bit ends up set whatever the baseline holds: 5
// becomes 21, and 21 stays 21.
constexpr int32_t kFlagAlwaysSet = 16;
// Goes into both the project row and the single history record, so the two name the same version.
const QString kStartingVersion = QStringLiteral("1.000");

const QString kFileName = QStringLiteral("Project.xml");

bool booleanOf(xml::Node& element, const char* name) {
    const QString attribute = QString::fromLatin1(name);
    return xmlvalues::boolean(xmlvalues::attribute(element, attribute), kFileName, element, attribute);
}

}  // namespace

bool InsProjInfo::CopyXMLProjInfo(repository::DataServices& data, com::Dispatchable& project) {
    using importdata::setField;
    using modWizard::FormatSQLValue;
    const ImportSettings& settings = m_context.settings;
    try {
        const com::Ptr<xml::Document> file = baselinefiles::load(settings.baselineFolder, QStringLiteral("Project.xml"));
        // The element is spelled Project in this file but PROJECT in ProjectHistory.xml, so the
        // two search texts are not interchangeable.
        const com::Ptr<xml::Node> element = file->selectSingleNode(QStringLiteral("//") + QStringLiteral("Project"));
        if (!element) {
            m_context.showMessage(QStringLiteral("Project.xml") + m_context.resourceText(kNoElement) + QStringLiteral("PROJECT"));
            return false;
        }
        m_context.addTextResultsLine(m_context.resourceText(kImportingProject));

        // The history file is looked for before the project's history is deleted.
        com::Ptr<xml::Document> historyFile;
        com::Ptr<xml::Node> historyElement;
        if (settings.createHistory) {
            historyFile = baselinefiles::load(settings.baselineFolder, QStringLiteral("ProjectHistory.xml"));
            historyElement = historyFile->selectSingleNode(QStringLiteral("//") + QStringLiteral("PROJECT"));
            if (!historyElement) {
                m_context.showMessage(QStringLiteral("ProjectHistory.xml") + m_context.resourceText(kNoElement) +
                                      QStringLiteral("PROJECT"));
                return false;
            }
        }

        // Two identifiers are in use: the numeric key selects the history rows, while the
        // project's own row is found by its GUID.
        const int32_t projectId = projectcalls::getLong(project, "Key");
        const QString historyTable = modWizard::Table(QStringLiteral("vlProjectHistory"));
        importdata::execute(data, QStringLiteral("DELETE FROM ") + historyTable + QStringLiteral(" WHERE ID=") +
                                      FormatSQLValue(com::Variant(projectId)));
        // Opened as updatable because the setField calls below change this row in place, and
        // update() at the end of either branch writes it.
        const com::Ptr<repository::DataRecordset> row = importdata::openRecordset(
            data,
            QStringLiteral("SELECT * FROM ") + modWizard::Table(QStringLiteral("vlProjects")) + QStringLiteral(" WHERE vlGUID = ") +
                FormatSQLValue(com::Variant(projectcalls::getText(project, "GUID"))),
            importdata::kUpdatable);
        row->moveFirst();

        setField(*row, QStringLiteral("PREFIX"), xmlvalues::attribute(*element, QStringLiteral("Prefix")));
        // The C++ conversion stores true as 1 and false as 0.
        setField(*row, QStringLiteral("DOCUMENTWORDFORMAT"),
                 com::Variant(int32_t(booleanOf(*element, "DocumentWordFormat"))));
        setField(*row, QStringLiteral("SECURITYENABLED"),
                 com::Variant(int32_t(booleanOf(*element, "SecurityEnabled"))));
        // Cleared in every import; nothing is taken from the baseline for this column.
        setField(*row, QStringLiteral("VIZU"), com::Variant::null());
        setField(*row, QStringLiteral("FLAGS"),
                 com::Variant(xmlvalues::wholeNumber(xmlvalues::attribute(*element, QStringLiteral("Flags")), kFileName, *element,
                                                      QStringLiteral("Flags")) |
                              kFlagAlwaysSet));

        if (settings.createHistory) {
            setField(*row, QStringLiteral("VERSIONNUMBER"), xmlvalues::attribute(*element, QStringLiteral("VersionNumber")));
            setField(*row, QStringLiteral("VERSIONLABEL"), xmlvalues::attribute(*element, QStringLiteral("VersionLabel")));
            const com::Variant dateText = xmlvalues::attribute(*element, QStringLiteral("VersionDateTime"));
            // A missing attribute, or a text for which dateOf yields no date, ends as null in the
            // column instead of stopping the import.
            const std::optional<com::Date> date = dateText.isNull() ? std::nullopt : xmlvalues::dateOf(dateText.toString());
            setField(*row, QStringLiteral("VERSIONDATETIME"), date ? com::Variant(*date) : com::Variant::null());
            const int32_t reasonSize = projectcalls::getLong(project, "OverflowVersionReasonSize");
            const com::Variant reason = xmlvalues::attribute(*element, QStringLiteral("VersionReason"));
            // The text is cut to the size the project reports: with a size of 4, "Baseline" is
            // stored as "Base". A negative size means no cutting, and a null reason stays null.
            setField(*row, QStringLiteral("VERSIONREASON"),
                     reason.isNull() || reasonSize < 0 ? reason : com::Variant(reason.toString().left(reasonSize)));
            InsGenHistoryInfo history(m_context);
            // Returning here skips update(), so the field values set above are not written when
            // the history copy fails.
            if (!history.CopyXMLDetailHistoryInfo(*historyElement, historyTable, projectId, data, project))
                return false;
            row->update();
            return true;
        }

        // Without the baseline's history, the reason text records the folder, label and
        // description the project was made from. The same string goes into the row and the history
        // record.
        QString reason = m_context.resourceText(
            kBaselineReason, {settings.baselineFolder, settings.baselineLabel, settings.baselineDescription});
        setField(*row, QStringLiteral("VERSIONNUMBER"), com::Variant(kStartingVersion));
        setField(*row, QStringLiteral("VERSIONDATETIME"), com::Variant(settings.startDateTime));
        setField(*row, QStringLiteral("VERSIONREASON"), com::Variant(reason));
        InsGenHistoryInfo history(m_context);
        // Version, time and reason repeat the values just set on the row, so the project's current
        // version and its only history record agree.
        if (!history.InsertSingleHistRecord(historyTable, data, projectId, kStartingVersion, QString(),
                                            projectcalls::getLong(project, "UserKey"), settings.startDateTime, reason, project)) {
            m_context.showMessage(m_context.resourceText(kHistoryRecordFailed));
            return false;
        }
        row->update();
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("frmWizard.CopyXMLProjInfo"), error);
        return false;
    }
}

}  // namespace createprojfrombl
