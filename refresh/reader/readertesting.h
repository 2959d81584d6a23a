#pragma once

// What the settings library's tests share: the outside components and the
// tracker registered, resource texts in echo form ("R<id>[values]"), the key
// installation for the AES passwords, a tracker database and a fresh folder.
#include "refresh/reader/application.h"

#include "dovrel/testing/trackerfixture.h"
#include "dovrel/testing/trackertest.h"
#include "testing/keyinstallation.h"
#include "testing/regsvr.h"
#include "testing/testmodule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace refresh::reader::testing {

inline QByteArray readFile(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

inline QString writeFile(const QString& file, const QByteArray& content) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
    out.write(content);
    return file;
}

template <class Base = ::testing::Test>
class ReaderTest : public dovrel::testing::TrackerTest<Base> {
protected:
    static void SetUpTestSuite() {
        qputenv("VL_RESOURCE_ECHO", "1");
        common::testing::registerComponents();
        ASSERT_EQ(testing_env::regsvr({QString::fromLocal8Bit(VL_DOVREL_LIBRARY)}), 0);
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString settingsFile() const { return path(DVDatabases::kFileName); }
    com::Ptr<DVDatabases> databases() const { return com::makeObject<DVDatabases>(m_dir.path()); }

    // An entry logged on to the tracker database without a dialog.
    com::Ptr<DVDatabase> loggedOn(const QString& user = QStringLiteral("alice"),
                                  const QString& password = dovrel::testing::TrackerFixture::kPassword) const {
        auto entry = com::makeObject<DVDatabase>();
        QString db = dovrel::testing::TrackerFixture::kDatabase, set = dovrel::testing::TrackerFixture::kSet,
                u = user, p = password;
        EXPECT_TRUE(entry->logonToDB(db, set, u, p, true));
        return entry;
    }

    common::testing::KeyInstallation m_keys;
    QTemporaryDir m_dir;
};

}  // namespace refresh::reader::testing
