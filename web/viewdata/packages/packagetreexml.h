#pragma once

#include "outside/outside.h"

#include <QString>

namespace vlipos {

class PackageBuilderData;
class PackageElemData;

// The pieces of the package tree text, each appended to the buffer.
void writeHeader(const Outside& buffer);
// The open tag, nothing when the name is empty (the close tag follows the same rule).
void writeParentPackage(const Outside& buffer, const QString& name, const QString& description, const QString& count,
                        const QString& key);
void writeParentPackageEnd(const Outside& buffer, const QString& name);
// Each kind's section holds its open tag, the records in key-list order and its close tag.
// Sub-packages, documents and views without a name are left out; a requirement is always written.
void writePackage(const Outside& buffer, const PackageElemData& record);
void writeDocument(const Outside& buffer, const PackageElemData& record);
void writeView(const Outside& buffer, const PackageElemData& record);
void writeRequirement(const Outside& buffer, const PackageElemData& record);

// The escaped package tree text of the state's lists for the package (name, description, count, key).
QString writePackageTreeXML(const PackageBuilderData& data, const QString& name, const QString& description, const QString& count,
                            const QString& key);

}  // namespace vlipos
