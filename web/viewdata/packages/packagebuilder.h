#pragma once

#include "outside/outside.h"

#include "com/dispatch.h"
#include "com/variant.h"

#include <QString>

#include <cstdint>

namespace vlipos {

class IPOS;
class PackageBuilderData;

// Package element kinds, a set of bits (the repository's package element kinds).
enum PackageElementKind : int32_t {
    ePkgElem_Package = 1,
    ePkgElem_Document = 2,
    ePkgElem_View = 4,
    ePkgElem_Requirement = 8,
};

// The package requests of the service object, one builder per request: the package tree of one
// package, the package element search, the related data, and the HTML-to-text conversion.
class PackageBuilder {
public:
    PackageBuilder() = default;
    PackageBuilder(const PackageBuilder&) = delete;
    PackageBuilder& operator=(const PackageBuilder&) = delete;

    // The package tree text of package `key` in the open project `baseProjGUID`, for the kinds in `elementType`.
    QString getPackageData(const com::Ptr<IPOS>& ipos, const QString& baseProjGUID, int32_t key, int32_t elementType);
    // "ALL_TOLMEX_INFO": project-wide, or for "R<key>" a requirement, for "V<key>" a view.
    QString getTolmexRelatedData(const com::Ptr<IPOS>& ipos, const QString& baseProjGUID, const QString& typeAndKey,
                                 int32_t elementType);
    // The search text of the elements of the kinds in `elementType` whose names match `name`.
    QString searchPackageElements(const com::Ptr<IPOS>& ipos, const QString& baseProjGUID, int32_t elementType,
                                  const QString& name);

    // Full mode: descriptions, requirements' full names and texts, "forward=/b0" trace trees as type 4.
    void setIncludeFullNameAndDesc(bool on) { m_includeFullNameAndDesc = on; }
    // The views of a package tree are attribute matrices only.
    void setIncludeOnlyAttributeMtrixViews(bool on) { m_includeOnlyAttributeMtrixViews = on; }

    // The plain text of an HTML text; a failure goes to the system log and gives an empty text.
    QString htmlToText(const QString& convertString);
    // The utilities object, created on first use and kept for the builder's life.
    Outside getSystemUtilities();

    // The statement of the documents (2), views (4) or requirements (8) of package `packageKey`,
    // with `count` the requirements' child counts; empty for another kind.
    QString BuildLoadElementsQuery(PackageBuilderData& data, int32_t elementType, int32_t packageKey, bool count) const;

private:
    QString getReqRelatedData(PackageBuilderData& data, const QString& baseProjGUID, const QString& key, int32_t elementType);
    QString getViewRelatedData(const com::Ptr<IPOS>& ipos, PackageBuilderData& data, const QString& baseProjGUID,
                               const QString& key, int32_t elementType);

    bool m_includeFullNameAndDesc = false;
    bool m_includeOnlyAttributeMtrixViews = false;
    Outside m_systemUtilities;
};

}  // namespace vlipos
