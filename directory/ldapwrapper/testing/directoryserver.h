/*
 * Turns a file of NAME=value lines into a lookup table with accessors for the server's details.
 * current() shares one table among the tests of a process, while the public constructor reads the
 * file of another server.
 */
#pragma once

// The test directory server's details (scripts/ldap-test-server), read from its connection.env:
// the ctest fixture's is the file that VL_LDAP_TEST_CONFIG names.

#include <QFile>
#include <QHash>
#include <QString>

#include <cstdlib>
#include <stdexcept>

namespace ldapwrapper::testing {

class DirectoryServer {
public:
    // The variable is checked on each call, but the file is read once. If the constructor throws,
    // the static stays uninitialised and the next call tries again.
    static const DirectoryServer& current() {
        const char* config = std::getenv("VL_LDAP_TEST_CONFIG");
        if (!config)
            throw std::runtime_error("VL_LDAP_TEST_CONFIG names no readable file: run the tests through ctest");
        static const DirectoryServer server(QString::fromLocal8Bit(config));
        return server;
    }

    explicit DirectoryServer(const QString& connectionFile) {
        QFile file(connectionFile);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("the directory server's connection file cannot be read: " + connectionFile.toStdString());
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            const qsizetype equals = line.indexOf(u'=');
            // Split at the first '=' only, as a DN holds more of them: LDAP_BASE=dc=veltra,dc=test
            // gives the value dc=veltra,dc=test. Lines without a name are skipped.
            if (equals > 0)
                m_values.insert(line.left(equals), line.mid(equals + 1));
        }
    }

    // An unknown name gives a null text, and so port 0.
    QString value(const char* name) const { return m_values.value(QString::fromLatin1(name)); }
    QString host() const { return value("LDAP_HOST"); }
    int port() const { return value("LDAP_PORT").toInt(); }
    int tlsPort() const { return value("LDAPS_PORT").toInt(); }
    QString base() const { return value("LDAP_BASE"); }

private:
    QHash<QString, QString> m_values;
};

}  // namespace ldapwrapper::testing
