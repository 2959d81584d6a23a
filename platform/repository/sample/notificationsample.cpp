/*
 * Puts a sample project into the state where a change notification is due. It gives the subscriber
 * a mail address, subscribes that user to one requirement, renames the requirement and writes
 * email.xml beside the project file. The last notification time in that file lies two hours back,
 * so the rename counts as later than it. The address goes directly into the database, while the
 * requirement is edited through the object model.
 */
#include "repository/sample/notificationsample.h"

#include "repository/database/database.h"
#include "repository/database/errors.h"
#include "repository/model/application.h"
#include "repository/model/attr.h"
#include "repository/model/attrs.h"
#include "repository/model/attrvalue.h"
#include "repository/model/project.h"
#include "repository/model/reqtype.h"
#include "repository/model/requirement.h"
#include "repository/project/projectstore.h"
#include "repository/sample/sampleproject.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace repository::sample {
namespace {

const QString kSubscribersLabel = QStringLiteral("Subscribers");
constexpr int32_t kByProjectFile = 1;
constexpr int32_t kNoUserInterface = 1;
constexpr int32_t kNoRelatedProjects = 2;
constexpr int32_t kByName = 4;
constexpr int32_t kByKey = 1;
constexpr qint64 kMinutesBeforeNow = 120;
constexpr qint64 kMinutesPerDay = 24 * 60;

// The settings' time stamp: whole minutes since 2004-01-01 00:00 local time.
qint64 minutesSince2004(const QDateTime& at) {
    // Days are counted by the calendar and always worth 1440 minutes, so clock changes do not
    // shift the result. 2004-01-02 01:30 gives 1 * 1440 + 60 + 30 = 1530; seconds are dropped.
    const QTime time = at.time();
    return QDate(2004, 1, 1).daysTo(at.date()) * kMinutesPerDay + time.hour() * 60 + time.minute();
}

}  // namespace

QString prepareNotification(const SampleFiles& files, const QString& smtpServer) {
    const SampleProject& main = files.set.main;
    const OpenedProject opened = openProject(files.mainProjectFile);
    opened.database->run(QStringLiteral("UPDATE VLUSERS SET EMAILADDRESS = ? WHERE ID = ?"),
                         {QString::fromLatin1(kSubscriberAddress), main.users.value(QString::fromLatin1(kSubscriber))});

    // Taken before the edits below, so they come at least two hours after it: a present value of
    // 1530 gives 1410.
    const qint64 lastRun = minutesSince2004(QDateTime::currentDateTime()) - kMinutesBeforeNow;
    {
        // The block releases the object model's references before the settings file is written.
        const auto application = com::makeObject<Application>();
        const auto project = application->openProject(files.mainProjectFile, kByProjectFile, QStringLiteral("admin"), QString(),
                                                      kNoUserInterface, kNoRelatedProjects);
        const QString tag = QString::fromLatin1(kNotifiedRequirement);
        // The attribute has to exist before the requirement's value is fetched, since attrValue
        // finds it by this label.
        project->reqType(QStringLiteral("SR"), kByName)->attrs()->add(kSubscribersLabel, -1, false, 1, QString(), false);
        const auto requirement = project->getRequirement(main.requirements.value(tag), kByKey);
        requirement->attrValue(kSubscribersLabel, kByName)->setText(QString::fromLatin1(kSubscriber));
        // Saved on its own before the rename, so the subscriber is already stored when the name
        // changes and the rename is a separate, later change.
        requirement->save();
        requirement->setName(QString::fromLatin1(kNotifiedName));
        requirement->save();
        project->closeProject();
    }

    const QString emailFile = QFileInfo(files.mainProjectFile).absoluteDir().filePath(QStringLiteral("email.xml"));
    // The markers are filled by number, not by place: the log path is %3 although it stands before
    // %2. Server and path are escaped because they sit in quoted attributes, where a bare & or
    // quote would break the XML.
    const QString xml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VeltraProjectChangePreference "
                       "ID=\"com.kordan.sefton.veltra.changenotification.ProjectPreference\" Version=\"1.0\">"
                       "<project email=\"notify@example.test\" name=\"Sample Project\"/><notification enabled=\"1\"/>"
                       "<Email protocol=\"2\" server=\"%1\" profile=\"\" realname=\"Sample notification\"/>"
                       "<time type=\"1\"><value>1</value></time><error logfile=\"%3\"/>"
                       "<LastNotification Time=\"%2\"/></VeltraProjectChangePreference>\n")
            .arg(smtpServer.toHtmlEscaped())
            .arg(lastRun)
            .arg(QFileInfo(files.mainProjectFile).absoluteDir().filePath(QString::fromLatin1(kNotificationLog)).toHtmlEscaped());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing email.xml whole. The project edits made above stay in place even
    // when this step throws.
    QSaveFile out(emailFile);
    if (!out.open(QIODevice::WriteOnly) || out.write(xml.toUtf8()) < 0 || !out.commit())
        throw DbError(0, QStringLiteral("email.xml could not be written: ") + QDir::toNativeSeparators(emailFile));
    return emailFile;
}

}  // namespace repository::sample
