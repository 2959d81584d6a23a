#pragma once

// The test directory server's details (scripts/ldap-test-server), read from the file that
// VL_LDAP_TEST_CONFIG names.

#include <QFile>
#include <QHash>
#include <QString>

#include <cstdlib>
#include <stdexcept>

namespace ldapwrapper::testing {

class DirectoryServer {
public:
    static const DirectoryServer& current() {
        static const DirectoryServer server;
        return server;
    }

    QString value(const char* name) const { return m_values.value(QString::fromLatin1(name)); }
    QString host() const { return value("LDAP_HOST"); }
    int port() const { return value("LDAP_PORT").toInt(); }
    int tlsPort() const { return value("LDAPS_PORT").toInt(); }
    QString base() const { return value("LDAP_BASE"); }

private:
    DirectoryServer() {
        const char* config = std::getenv("VL_LDAP_TEST_CONFIG");
        QFile file(QString::fromLocal8Bit(config ? config : ""));
        if (!config || !file.open(QIODevice::ReadOnly))
            throw std::runtime_error("VL_LDAP_TEST_CONFIG names no readable file: run the tests through ctest");
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            const qsizetype equals = line.indexOf(u'=');
            if (equals > 0)
                m_values.insert(line.left(equals), line.mid(equals + 1));
        }
    }

    QHash<QString, QString> m_values;
};

}  // namespace ldapwrapper::testing
