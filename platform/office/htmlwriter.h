#pragma once

// Filtered HTML of a document: paragraphs, tables, bookmark anchors,
// hyperlinks (target, screen tip), pictures in "<name>_files" each in its
// own format and referenced as "<name>_files/<file>". Text and attributes
// are escaped; characters outside ASCII are numeric character references.
// upperCaseTags: the oldest converter's upper-case tag and attribute names.

#include "office/documentcontent.h"

namespace office {

void writeFilteredHtml(const DocumentContent& content, const QString& path, bool upperCaseTags);
QByteArray filteredHtml(const DocumentContent& content, const QString& filesFolderName, bool upperCaseTags,
                        std::vector<std::pair<QString, QByteArray>>* pictures);

}  // namespace office
