/*
 * Runs the schedule application in a separate process for the tests and feeds it schedules written
 * as XML files. The constructor registers and starts it and notes its process id; open() turns
 * rows into a file and has the application load it, after which task() reads from the active
 * project. The destructor lets go of both objects and makes sure the process ends.
 */
#include "standinschedule.h"

#include "tasklinks.h"

#include "office/project/projectapplication.h"

#include "com/activation.h"
#include "com/remote/busycalls.h"
#include "testing/processexit.h"
#include "testing/testenvironment.h"
#include "testing/textfile.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>

namespace msprojectwiz::enginetesting {

namespace {

using namespace std::chrono_literals;
// Added to a task field number to give the FieldID in the XML: for field 66, 188743680 + 66 =
// 188743746.
constexpr int kSlotFieldBase = 188743680;

QByteArray taskXml(int uid, const QString& name, const QString& path) {
    QByteArray xml = "<Task><UID>" + QByteArray::number(uid) + "</UID><ID>" + QByteArray::number(uid) + "</ID>";
    if (name.isEmpty())
        return xml + "<IsNull>1</IsNull></Task>";
    xml += "<Name>" + name.toUtf8() + "</Name><OutlineNumber>" + QByteArray::number(uid) + "</OutlineNumber>";
    if (!path.isEmpty())
        xml += "<ExtendedAttribute><FieldID>" + QByteArray::number(kSlotFieldBase + taskfield::kProjectPath) +
               "</FieldID><Value>" + path.toUtf8() + "</Value></ExtendedAttribute>";
    return xml + "</Task>";
}

}  // namespace

QByteArray scheduleXml(const ScheduleRows& rows) {
    QByteArray xml = "<?xml version=\"1.0\"?><Project xmlns=\"http://schemas.microsoft.com/project\"><Tasks>";
    // Blank rows use up a number as well, so row n of the list has UID and ID n.
    int uid = 1;
    for (const auto& [name, path] : rows)
        xml += taskXml(uid++, name, path);
    return xml + "</Tasks></Project>";
}

StandInSchedule::StandInSchedule() {
    QProcess registration;
    registration.start(QStringLiteral(VL_MSPROJECT_PATH), {QStringLiteral("-RegServer")});
    EXPECT_TRUE(registration.waitForFinished(30000));
    EXPECT_EQ(registration.exitCode(), 0);
    app = com::LateBound(com::createObject(QString::fromLatin1(office::project::kProgIdProjectApplication)));
    control = com::LateBound(com::createObject(QStringLiteral("VlMSProject.Control")));
    m_pid = control.get("ProcessId").toLong();
    m_folder = testing_env::freshFolder(QStringLiteral("standin"));
}

StandInSchedule::~StandInSchedule() {
    com::setServerBusyTimeout(0ms);
    // Both references go before the wait, since the process may stay up while one is held.
    app = {};
    control = {};
    // After forgetProcess() the id is 0 and nothing is waited for or killed.
    if (m_pid && !testing_env::waitForExit(pid_t(m_pid), 10s))
        ::kill(pid_t(m_pid), SIGKILL);
}

QString StandInSchedule::open(const ScheduleRows& rows) {
    const QString path = QDir(m_folder).filePath(QStringLiteral("s%1.xml").arg(++m_files));
    EXPECT_TRUE(testing_env::writeFile(path, scheduleXml(rows)));
    app.call("FileOpen", path);
    return path;
}

com::LateBound StandInSchedule::task(int32_t row) const {
    return app.object("ActiveProject").object("Tasks").object("Item", row);
}

}  // namespace msprojectwiz::enginetesting
