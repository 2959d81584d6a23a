#pragma once

// The word processor's surroundings as tests set them, process-wide:
// the version it reports, its file converters, its default save format and
// the fault switches callers' failure paths need (creation refused, a member
// failing on its n-th call) and an observer of every member call.

#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace office {

struct FileConverterEntry {
    QString className;
    int32_t saveFormat = 0;
};

struct MemberFault {
    int32_t onCall = 1;  // fails on this call (1 = the first) and only then
    int32_t number = 0;
    QString description;
};

struct WordEnvironment {
    QString version = QStringLiteral("14.0");
    std::vector<FileConverterEntry> fileConverters{{QStringLiteral("HTML"), 10}};
    QString defaultSaveFormat;  // "" = the XML document format, "Doc" = the binary one
    bool refuseCreation = false;
    // Key: object type name + "." + member name, e.g. "Document.SaveAs".
    std::map<QString, MemberFault> faults;
    QHash<QString, int32_t> calls;  // every call counts: a hash, not a search by comparison
    // Calls made since the last reset, in order ("Document.SaveAs", ...),
    // while logCalls is on.
    bool logCalls = false;
    std::vector<QString> callLog;
    // Called with each call's key as it is entered, before its fault (a
    // second process stops there to be killed).
    std::function<void(const QString&)> observer;

    // Counts the call and raises the fault set for it; safe from several threads.
    void enter(const QString& typeName, const QString& member);
};

WordEnvironment& wordEnvironment();
// Back to the defaults.
void resetWordEnvironment();

}  // namespace office
