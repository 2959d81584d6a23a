#pragma once

#include <QByteArray>
#include <QString>

namespace createprojfrombl::testing {

// A GUID text of a kind letter and a number.
QString guid(char kind, int n);

// A small baseline: two attributes and a list, one requirement type, two document types, a
// group, a root package with a document, rights, a child package and three requirements.
struct HandMade {
    QString docTypeOfDocument = guid('D', 1);
    QString fileName = QStringLiteral("specone");
    QString extraGroup;  // a second Group element of the root's rights, named so
    QString documentUser;  // when given, the document's one revision names this user GUID
    QByteArray documentBytes = QByteArray("spec\0one", 8);

    void write(const QString& folder) const;
};

}  // namespace createprojfrombl::testing
