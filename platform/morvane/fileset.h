#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace morvane {

// The files of one save (a model and its units) replaced as one. Each new file is written
// whole beside its target ("<file>.saving"), listed in a journal beside the model file
// ("<model>.saving-journal"), which is marked complete once all are written; then each is
// renamed into place and the journal goes. A save killed before the mark leaves the old files,
// one killed after it the new ones, once settle() has run (at the next open or save).
class FileSet {
public:
    explicit FileSet(QString modelPath);

    void add(const QString& path, QByteArray bytes);
    // Raises the model file error naming the file that could not be written; the old files
    // then stay as they were.
    void commit();

    // Finishes or drops what a killed save of the model left; raises the model file error
    // naming the journal when a file cannot be put in place.
    static void settle(const QString& modelPath);

    static QString journalPath(const QString& modelPath);
    static QString newFilePath(const QString& path);

private:
    QString m_modelPath;
    std::vector<std::pair<QString, QByteArray>> m_files;
};

}  // namespace morvane
