#pragma once

// Model files that cannot be a model (a unit that holds itself, a cycle of units, a unit file
// named twice, two elements of one id, an element carrying its owner's id), each with the
// file its refusal names and the reason it gives.

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace morvane::testing {

struct HostileModel {
    const char* name;
    // The model file's base name first, then its units' files, each with its bytes.
    std::vector<std::pair<QString, QByteArray>> files;
    // The file the refusal names and the reason it gives.
    QString refusedFile;
    QString reason;
};

std::vector<HostileModel> hostileModels();

// Writes the model's files into folder, the model file with the suffix ("mdx", or "mdl" in the
// foreign form), and gives the model file's path.
QString writeHostileModel(const HostileModel& model, const QString& folder, const QString& suffix);

// The whole text of the model's refusal when written into folder with the suffix.
QString refusal(const HostileModel& model, const QString& folder, const QString& suffix);

}  // namespace morvane::testing
