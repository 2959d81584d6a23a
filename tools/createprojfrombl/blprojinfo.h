#pragma once

#include "importcontext.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace repository {
class NewProjectSettings;
}

namespace createprojfrombl {

// One external project of a baseline ("ExternalProjects.xml") and where the user located it.
struct clsExtProjInfo {
    QString GUID;
    QString Prefix;
    QString Name;
    QString Loc;
};

// What the settings ask of the window: an information box and a Yes/No question.
class WizardPrompts {
public:
    virtual ~WizardPrompts() = default;
    virtual void showMessage(const QString& text) = 0;
    virtual bool askYesNo(const QString& text) = 0;
};

// The program's one settings object: what the chosen baseline folder says of itself
// ("BaselineList.xml", "Project.xml", "ExternalProjects.xml") and what the user chose for the new
// project. It is the import's context too: the run's maps live here, the results log goes to the
// sink the creation run sets, messages to the window's prompts.
class BLProjInfo final : public ImportContext {
public:
    explicit BLProjInfo(WizardPrompts& prompts);

    void init();
    bool ValidateBLProj(const QString& folder);
    // Checks the new project's settings, offers to create a missing folder, and hands name,
    // description, folder, database type and driver to the new-project settings.
    // A project file a creation run left half made is taken back first, and the user told.
    bool ValidateVLSSettings(repository::NewProjectSettings& target, const QString& databaseType, const QString& driverName);

    QString BLXMLLoc() const { return settings.baselineFolder; }
    QString VLSName, VLSFolder, VLSDesc;
    int32_t VLSDBType = 0;
    void setCreateTraces(bool create);
    bool CreateTraces() const { return m_createTraces; }
    bool CreateExtTraces = false;
    bool CreateHist() const { return settings.createHistory; }
    void setCreateHist(bool create) { settings.createHistory = create; }
    bool CreateDisc() const { return settings.createDiscussions; }
    void setCreateDisc(bool create) { settings.createDiscussions = create; }
    bool isXMLValid() const { return m_valid; }
    bool isBLXMLContainsTraces = false, isBLXMLContainsExtTraces = false, isBLXMLContainsDisc = false, isBLXMLContainsHist = false;
    QString BLXMLLabel() const { return settings.baselineLabel; }
    QString BLXMLGUID() const { return m_listGuid; }
    // The baselined project's GUID (the first attribute of "ExternalProjects.xml"'s PROJECT; the
    // baseline's GUID when it has none): what the other projects' files and query texts name.
    QString BaselinedProjectGUID() const { return settings.baselineGuid; }
    QString BLXMLDesc() const { return settings.baselineDescription; }
    QString BLXMLTimestamp;
    QString ReviewHTMLLoc;
    QList<clsExtProjInfo> colExtProjs;  // keyed by GUID without regard to case, in file order

    QString BLXMLOptionsList() const;
    QString BLUIOptionsList() const;
    QString VLSFileName() const;
    QString CompleteVLSPathName() const;
    // "<CompleteVLSPathName without extension>.BLProjCreateResults.yymmdd.hhmmss.html" (or
    // ".BLProjCreateReview.").
    QString GetReportFileName(bool results, const QDateTime& now = QDateTime::currentDateTime()) const;
    void SetStartTime();
    QDateTime StartDateTime() const { return settings.startDateTime.toDateTime(); }

    // The located external projects for the import, and the folder the import writes beside.
    void prepareImport();

    // ImportContext.
    void addTextResultsLine(const QString& text) override;
    void showMessage(const QString& text) override { m_prompts.showMessage(text); }
    QString resourceText(int32_t id, const QStringList& values = {}) const override;

    // Where results lines go during a run.
    std::function<void(const QString&)> resultsSink;

private:
    void Reset();
    bool UpdateBLInfoFromXML(const QString& path);
    bool UpdateProjInfoFromXML(const QString& path);
    bool UpdateExtProjInfoFromXML(const QString& path);
    void settleHalfProject(const QString& projectFile);

    WizardPrompts& m_prompts;
    QString m_listGuid;
    bool m_createTraces = false;
    bool m_valid = false;
};

}  // namespace createprojfrombl
