#pragma once

// Where the service may read and write, and where its trace goes: string
// values of HKLM "Software\Sefton Software\Veltra\4.0\WebDoc", read on each
// call so that a change applies at once.
//   PublishingRoots  folders pages are published under (";"-separated)
//   DocumentStore    folder of the repository's document files
//   LockFolder       folder of the Word lock file
//   TemporaryFolder  the service's temporary folder (default: the system's)
//   TraceFile        the trace file (default: <data folder>/Sefton/VlWebDoc.txt)

#include <QString>
#include <QStringList>

namespace vlwebdoc {

class WebDocSettings {
public:
    static QString keyPath();
    static QStringList publishingRoots();
    static QString documentStore();
    static QString lockFolder();
    static QString temporaryFolder();
    static QString traceFile();
    // Every configured root (the temporary folder always among them).
    static QStringList roots();
};

}  // namespace vlwebdoc
