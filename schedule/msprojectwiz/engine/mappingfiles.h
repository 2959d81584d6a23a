#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace msprojectwiz::modReqMSPrj {

// The lowest and highest task field number a stored mapping may name.
constexpr int32_t kFirstField = 0;
constexpr int32_t kLastField = 112;

// The path without the extension of its file name (a "." in a folder name is no extension);
// the path itself when the file name has none.
QString RemoveFileExtension(const QString& path);
// The old mapping file of a project file: same folder, same base name, ".ini".
QString OldMappingFilePath(const QString& projectFile);

// The "key=value" entries of a profile section (at most what 1,000 characters hold), each
// trimmed, values cut to 100 characters. A piece without "=" is reported and ends the reading;
// nothing is given back for the section then (the rows before it are in `rows`).
using ProfileRows = std::vector<std::pair<QString, QString>>;
bool ProcessPrivateProfileSection(const QString& section, const QString& fileName, ProfileRows& rows);

// The label of a stored mapping value (before its first comma, trimmed) and its data type
// (the number after the comma, 1 without one). A type that is not a number raises.
QString ParseMappingLabel(const QString& value);
int32_t ParseMappingDataType(const QString& value);
// A stored key as a field number; raises when it is not a number.
int32_t ParseMappingKey(const QString& key);

}  // namespace msprojectwiz::modReqMSPrj
