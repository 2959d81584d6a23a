#pragma once

// What the settings library's tests share: the outside components registered,
// resource texts in echo form ("R<id>[values]"), files in a fresh folder.
#include "testing/testmodule.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace notification::reader::testing {

class ReaderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        qputenv("VL_RESOURCE_ECHO", "1");
        common::testing::registerComponents();
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString write(const QString& name, const QByteArray& content) const {
        const QString file = path(name);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
        out.write(content);
        return file;
    }
    static QByteArray read(const QString& file) {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

}  // namespace notification::reader::testing
