/*
 * Puts real files on disk for the code under test to read: each project gets a folder with a
 * project file and an email.xml, and projects.xml in the tool folder lists them. The XML is put
 * together by plain text substitution, so paths and settings must already be valid inside a
 * double-quoted attribute. All paths hang off one temporary folder per test.
 */
#pragma once

// What the configuration tool's tests share: the outside components
// registered, project folders with their files in a fresh folder, the
// project list beside them.
#include "notification/shared/minutetime.h"

#include "testing/testmodule.h"
#include "testing/textfile.h"
#include "vb/datefunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace notification::config::testing {

// The settings of one email.xml, written by position.
struct EmailSettings {
    // Tests name these fields in designated initializers, which must follow the order of
    // declaration, so moving a field can break them. "2" is SMTP, one more than its position in
    // the settings panel's list.
    QString protocol = QStringLiteral("2");
    QString server = QStringLiteral("127.0.0.1:2525");
    QString profile{};
    QString address = QStringLiteral("notify@example.org");
    QString name = QStringLiteral("Sample");
    QString realName = QStringLiteral("Change Desk");
    QString enabled = QStringLiteral("1");
    // "1" is the interval schedule, again list position plus one.
    QString trigger = QStringLiteral("1");
    QString value = QStringLiteral("2");  // hours, or the time-of-day stamp
    bool minutes = false;
    // In the minutes that now() counts, so now() - 120 is two hours ago.
    int64_t lastNotification = 0;
    QString logFile{};  // "" gives run.log in the project's folder
};

// Each test runs on a new fixture object and so gets an empty folder. A derived fixture with its
// own SetUpTestSuite has to call this one, or the components stay unregistered.
class ConfigTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { common::testing::registerComponents(); }

    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Creates missing folders on the way. EXPECT is used because ASSERT needs a function that
    // returns void.
    static QString write(const QString& file, const QByteArray& content) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        EXPECT_TRUE(testing_env::writeFile(file, content)) << file.toStdString();
        return file;
    }
    // A missing file and an empty one both read as empty; tests that must tell them apart use
    // QFile::exists.
    static QByteArray read(const QString& file) {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    static int64_t now() { return minutesSince2004(vb::now()); }

    // A project file in its own folder, without email.xml.
    QString projectFile(const QString& folder, const QString& name = QStringLiteral("Sample.vls")) const {
        return write(path(folder + QLatin1Char('/') + name), "project file");
    }
    // A project file with its email.xml.
    QString project(const QString& folder, const EmailSettings& s = {}) const {
        const QString vls = projectFile(folder);
        writeEmailXml(vls, s);
        return vls;
    }
    // The name does not depend on the project file's, so two projects in one folder would share
    // their settings.
    static QString emailFile(const QString& vls) { return QFileInfo(vls).absoluteDir().filePath(QStringLiteral("email.xml")); }
    static void writeEmailXml(const QString& vls, const EmailSettings& s) {
        const QString log = s.logFile.isEmpty() ? QFileInfo(vls).absoluteDir().filePath(QStringLiteral("run.log")) : s.logFile;
        // The first arg call fills %1 to %11 in a single pass and takes strings only; the number
        // goes into the remaining %12 by a second call. %9 is a whole attribute with its leading
        // blank, or nothing.
        const QString xml =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VeltraProjectChangePreference ID=\"x\" Version=\"1.0\">"
                           "<project email=\"%1\" name=\"%2\"/><notification enabled=\"%3\"/>"
                           "<Email protocol=\"%4\" server=\"%5\" profile=\"%6\" realname=\"%7\"/>"
                           "<time type=\"%8\"%9><value>%10</value></time><error logfile=\"%11\"/>"
                           "<LastNotification Time=\"%12\"/></VeltraProjectChangePreference>\n")
                .arg(s.address, s.name, s.enabled, s.protocol, s.server, s.profile, s.realName, s.trigger,
                     s.minutes ? QStringLiteral(" Minutes=\"true\"") : QString(), s.value, log)
                .arg(s.lastNotification);
        write(emailFile(vls), xml.toUtf8());
    }

    QString configFolder() const { return path(QStringLiteral("tool")); }
    QString configFile() const { return path(QStringLiteral("tool/projects.xml")); }
    // projects.xml listing the project files, with the polling interval text.
    void writeProjectList(const QStringList& vlsPaths, const QString& polling = QString()) const {
        QString entries;
        for (const QString& vls : vlsPaths)
            entries += QStringLiteral("<Project vlsPath=\"%1\"/>").arg(vls);
        // A null text leaves the Polling element out; an empty but non-null one writes it with an
        // empty interval.
        const QString pollingElement = polling.isNull() ? QString() : QStringLiteral("<Polling interval=\"%1\"/>").arg(polling);
        write(configFile(), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VeltraChangeNotificationConfig "
                                           "ID=\"com.kordan.sefton.veltra.changenotification.Config\" Version=\"1.0\">"
                                           "<Projects>%1</Projects>%2</VeltraChangeNotificationConfig>\n")
                                .arg(entries, pollingElement)
                                .toUtf8());
    }

    // As a base class member it is destroyed after the members of derived fixtures, so the folder
    // outlasts a scheduler that works in it.
    QTemporaryDir m_dir;
};

}  // namespace notification::config::testing
