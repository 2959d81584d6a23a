/*
 * Answers package requests with the tree of one package, with the elements found by a name search,
 * or with the plain text of an HTML text. For the tree, getPackageData gives empty dictionaries to
 * the request's PackageBuilderData, fills them kind by kind and then lets writePackageTreeXML
 * write them out. Sub-packages come from the package's key list, the other kinds from the
 * statements of BuildLoadElementsQuery. Child counts go into requirement records already
 * collected, so that step has to come second. The search skips the dictionaries and writes the
 * model's answer directly.
 */
#include "packages/packagebuilder.h"

#include "builder/modmain.h"
#include "service/ipos.h"
#include "service/unattended.h"
#include "outside/services.h"
#include "packages/packagebuilderdata.h"
#include "packages/packageelemdata.h"
#include "packages/packagerequest.h"
#include "packages/packagesearchxml.h"
#include "packages/packagetreexml.h"
#include "sql/relationshipquery.h"
#include "sql/sqlrows.h"
#include "xml/enumtexts.h"

#include "vlipos/vlipos.h"

#include "com/activation.h"
#include "com/guid.h"
#include "com/safearray.h"

namespace vlipos {

namespace {
// The DatabaseKind for which collectSubPackages reads through the model instead of running
// statements.
constexpr int32_t kAccessDatabase = 1;
// The outside SystemUtilities class.
constexpr com::Guid kClsidSystemUtilities = com::Guid::literal("{98006B8F-0338-40C8-9B8F-34A8CD1895A7}");

// A NULL column or an empty value reads as an empty text and never reaches toString.
QString textOf(const com::Variant& value) {
    return value.isNull() || value.isEmpty() ? QString() : value.toString();
}

// Without leading and trailing blanks (other white space stays).
QString trimSpaces(const QString& text) {
    // Both ends move inwards until they meet a character other than a blank. For "  only text  "
    // (13 characters) first stops at 2 and last at 11, which leaves 9 characters. A text of blanks
    // alone ends with first equal to last and gives an empty text.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

// Brings a key to its decimal text. Records are stored under this form and setChildCounts looks
// them up by it, so both sides have to use it.
QString keyTextOf(const com::Variant& value) {
    return QString::number(value.toLong());
}

// The rows of a statement run through the data services, read whole.
SqlRows openRows(const PackageBuilderData& data, const QString& sql) {
    // OpenRecordset takes this argument by reference, so it needs a variable of its own; the value
    // is not read afterwards.
    com::Variant count(int32_t(0));
    const Outside recordset = data.getBaseProjectDataServices().object("OpenRecordset", sql, int32_t(0), int32_t(0), int32_t(0),
                                                                         com::Variant::byRef(count), int32_t(0));
    return SqlRows::read(recordset);
}

// A kind's list and key list while the tree collects, and the counter over all kinds.
struct Collected {
    // The initializers give every Collected its own pair of new dictionaries, so a failing
    // dictionary creation already shows when the object is declared.
    com::Ptr<scripting::Dictionary> list = createDictionary();
    com::Ptr<scripting::Dictionary> keyList = createDictionary();

    // Puts the record and its key under the same key in both dictionaries, which keeps them in
    // step. The counter also counts records without a name, which the tree text leaves out, so the
    // parent's Count can exceed the number of elements written.
    void add(const com::Ptr<PackageElemData>& record, int32_t& counter) const {
        const QString key = record->getKey();
        list->add(key, com::Variant(record));
        keyList->add(key, key);
        ++counter;
    }
};

// Sub-packages in the key list's order: through the model on an Access database, else one statement each.
void collectSubPackages(const PackageBuilderData& data, const Outside& package, int32_t elementType, bool full,
                        const Collected& into, int32_t& counter) {
    const com::SafeArray keys = package.call("KeyList", int32_t(ePkgElem_Package)).toArray();
    // The keys lie along the second dimension, in the first row of the first. An array without
    // dimensions or with an empty first cell means that there are no sub-packages; the dimensions
    // are tested first because the bounds depend on them.
    if (!keys.isDimensioned() || keys.get(keys.lowerBound(1), keys.lowerBound(2)).isEmpty())
        return;
    const bool access = data.getBaseProjectDataServices().get("DatabaseKind").toLong() == kAccessDatabase;
    const Outside& project = data.getBaseProject();
    for (int32_t j = keys.lowerBound(2); j <= keys.upperBound(2); ++j) {
        const int32_t key = keys.get(keys.lowerBound(1), j).toLong();
        const auto record = com::makeObject<PackageElemData>();
        if (access) {
            const Outside sub = project.object("GetPackage", key, int32_t(1));
            record->setKey(keyTextOf(sub.get("Key")));
            record->setName(textOf(sub.get("Name")));
            if (full)
                record->setDescription(textOf(sub.get("Description")));
            record->setCount(QString::number(sub.call("CountWithChildren", elementType, int32_t(0)).toLong()));
        } else {
            const QString k = QString::number(key);
            // The children column adds the package's membership rows and its direct sub-packages:
            // 3 memberships and 2 sub-packages give 5. Both counts are subqueries, so a package
            // without either still returns its row, with 0.
            const SqlRows rows = openRows(
                data, QStringLiteral("SELECT id, NAME, description, (SELECT count(*) FROM ") + tableToken(QStringLiteral("VlPackageElements")) +
                          QStringLiteral(" WHERE PACKAGEID=") + k + QStringLiteral(")+(SELECT count(*) FROM ") +
                          tableToken(QStringLiteral("VlPackages")) + QStringLiteral(" WHERE PARENTID=") + k +
                          QStringLiteral(") children FROM ") + tableToken(QStringLiteral("VlPackages")) + QStringLiteral(" WHERE id=") + k);
            // A sub-package gone since the key list was read is left out.
            if (rows.rowCount() == 0)
                continue;
            record->setKey(keyTextOf(rows.at(0, rows.column(u"id"))));
            record->setName(textOf(rows.at(0, rows.column(u"NAME"))));
            if (full)
                record->setDescription(textOf(rows.at(0, rows.column(u"description"))));
            record->setCount(keyTextOf(rows.at(0, rows.column(u"children"))));
        }
        into.add(record, counter);
    }
}

void collectDocuments(const SqlRows& rows, bool full, const Collected& into, int32_t& counter) {
    for (int r = 0; r < rows.rowCount(); ++r) {
        const auto record = com::makeObject<PackageElemData>();
        record->setKey(keyTextOf(rows.at(r, rows.column(u"ID"))));
        record->setName(textOf(rows.at(r, rows.column(u"NAME"))));
        // Any status other than 0 counts as offline, while isDocEdit asks for a FLAGS value of
        // exactly 1.
        record->setIsOffline(toLongOrZero(rows.at(r, rows.column(u"OFFLINESTATUS"))) != 0 ? QStringLiteral("1") : QStringLiteral("0"));
        record->setIsDocEdit(toLongOrZero(rows.at(r, rows.column(u"FLAGS"))) == 1 ? QStringLiteral("1") : QStringLiteral("0"));
        if (full)
            record->setDescription(textOf(rows.at(r, rows.column(u"DESCRIPTION"))));
        into.add(record, counter);
    }
}

void collectViews(const SqlRows& rows, bool full, const Collected& into, int32_t& counter) {
    for (int r = 0; r < rows.rowCount(); ++r) {
        const auto record = com::makeObject<PackageElemData>();
        const int32_t type = toLongOrZero(rows.at(r, rows.column(u"VIEWTYPE")));
        record->setKey(keyTextOf(rows.at(r, rows.column(u"ID"))));
        record->setName(textOf(rows.at(r, rows.column(u"VIEWNAME"))));
        record->setType(QString::number(type));
        // The stored value works as a switch: 0 becomes the project-wide constant and anything
        // else the personal one.
        record->setVisibility(QString::number(toLongOrZero(rows.at(r, rows.column(u"VISIBILITY"))) != 0 ? eViewVis_Personal
                                                                                                        : eViewVis_ProjectWide));
        if (full) {
            record->setDescription(textOf(rows.at(r, rows.column(u"VIEWDESCRIPTION"))));
            // Only in full mode does a trace tree with this property leave as type 4; in plain
            // mode it keeps its stored type. The statement has already sorted by the stored type,
            // so the change does not move the view in the list.
            if (type == eViewType_ReqTraceTree && textOf(rows.at(r, rows.column(u"PROPERTIES"))).contains(u"forward=/b0"))
                record->setType(QStringLiteral("4"));
        }
        into.add(record, counter);
    }
}

void collectRequirements(const SqlRows& rows, bool full, const Collected& into, int32_t& counter) {
    for (int r = 0; r < rows.rowCount(); ++r) {
        const auto record = com::makeObject<PackageElemData>();
        const com::Variant& name = rows.at(r, rows.column(u"REQUIREMENTNAME"));
        const com::Variant& text = rows.at(r, rows.column(u"REQUIREMENTTEXT"));
        record->setKey(keyTextOf(rows.at(r, rows.column(u"ID"))));
        // The name falls back to the requirement's text when it is missing or empty, and to an
        // empty text when both are. Only this name is trimmed; the full name and full text below
        // keep their blanks.
        record->setName(trimSpaces(isNonEmptyValue(name) ? textOf(name) : isNonEmptyValue(text) ? textOf(text) : QString()));
        if (full) {
            record->setFullName(textOf(name));
            record->setFullText(textOf(text));
        }
        record->setTag(textOf(rows.at(r, rows.column(u"REQUIREMENTPREFIX"))));
        // This has to start at "0" because the count statement returns no row for a requirement
        // without children.
        record->setHasChildren(QStringLiteral("0"));
        into.add(record, counter);
    }
}

// Rows of requirement id and its number of child relationships.
void setChildCounts(const SqlRows& rows, const Collected& of) {
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString key = keyTextOf(rows.at(r, 0));
        // Counts are matched by key, not by row position, since the two statements sort
        // differently. An id without a collected record is passed over.
        if (const com::Variant* item = of.list->find(key))
            if (const auto record = packageElemDataOf(*item))
                record->setHasChildren(toLongOrZero(rows.at(r, 1)));
    }
}

}  // namespace

QString PackageBuilder::getPackageData(const com::Ptr<IPOS>& ipos, const QString& baseProjGUID, int32_t key, int32_t elementType) {
    // The work runs inside runPackageRequest, which supplies the request state. The text given
    // here is the tag that names this method in the source of an error.
    return runPackageRequest(ipos, baseProjGUID, QStringLiteral("VlIPOS.PackageBuilder.getPackageData"), [&](PackageBuilderData& data) {
        int32_t counter = 0;
        const Outside& project = data.getBaseProject();
        const Outside root = project.object("GetRootPackage", int32_t(0));
        // The root package is already at hand, so it is used again when its own key is asked for.
        const Outside package = key == root.get("Key").toLong() ? root : project.object("GetPackage", key, int32_t(0));

        const Collected packages, documents, views, requirements;
        // The dictionaries are shared by pointer, so records added further down are visible to the
        // writer through data. All kinds are handed over, which leaves an empty list, not a null
        // one, for a kind that was not asked for.
        data.setDictPackagesList(packages.list);
        data.setDictPackagesBaseKeyList(packages.keyList);
        data.setDictDocsList(documents.list);
        data.setDictDocsBaseKeyList(documents.keyList);
        data.setDictViewsList(views.list);
        data.setDictViewsBaseKeyList(views.keyList);
        data.setDictReqsList(requirements.list);
        data.setDictReqsBaseKeyList(requirements.keyList);

        const bool full = m_includeFullNameAndDesc;
        // elementType is a set of bits: 5 collects sub-packages (1) and views (4). Each statement
        // below is asked for with its own single bit, as BuildLoadElementsQuery expects.
        if (elementType & ePkgElem_Package)
            collectSubPackages(data, package, elementType, full, packages, counter);
        if (elementType & ePkgElem_Document)
            collectDocuments(openRows(data, BuildLoadElementsQuery(data, ePkgElem_Document, key, false)), full, documents, counter);
        if (elementType & ePkgElem_View)
            collectViews(openRows(data, BuildLoadElementsQuery(data, ePkgElem_View, key, false)), full, views, counter);
        if (elementType & ePkgElem_Requirement) {
            collectRequirements(openRows(data, BuildLoadElementsQuery(data, ePkgElem_Requirement, key, false)), full, requirements,
                                counter);
            // Must follow collectRequirements, because it changes the records which that call put
            // into the list.
            setChildCounts(openRows(data, BuildLoadElementsQuery(data, ePkgElem_Requirement, key, true)), requirements);
        }

        const QString description = m_includeFullNameAndDesc ? textOf(package.get("Description")) : QString();
        return writePackageTreeXML(data, textOf(package.get("Name")), description, QString::number(counter),
                                   keyTextOf(package.get("Key")));
    });
}

QString PackageBuilder::searchPackageElements(const com::Ptr<IPOS>& ipos, const QString& baseProjGUID, int32_t elementType,
                                              const QString& name) {
    return runPackageRequest(ipos, baseProjGUID, QStringLiteral("VlIPOS.PackageBuilder.searchPackageElements"),
                             [&](PackageBuilderData& data) {
                                 // The search starts at the root package, whichever package the
                                 // user has open.
                                 const Outside root = data.getBaseProject().object("GetRootPackage", int32_t(0));
                                 const com::Variant answer =
                                     root.call("FindPackageElements", elementType, name, int32_t(0), int32_t(0), int32_t(0));
                                 return writePackageSearchXML(data, answer);
                             });
}

Outside PackageBuilder::getSystemUtilities() {
    // If the creation throws, the member stays empty and the next call tries again.
    if (!m_systemUtilities)
        m_systemUtilities = Outside(com::createObject(kClsidSystemUtilities));
    return m_systemUtilities;
}

QString PackageBuilder::htmlToText(const QString& convertString) {
    try {
        // The utilities take the text by reference, so they get a local variant and convertString
        // stays as it was.
        com::Variant text(convertString);
        // Creating the utilities object lies inside the try as well, so an unregistered library
        // also ends in a log entry and an empty text.
        return getSystemUtilities().call("htmlToText", com::Variant::byRef(text)).toString();
    } catch (...) {
        // Unattended: the critical message goes to the system log, the caller gets the empty text.
        logCriticalMessage(captureError(QString()));
    }
    return QString();
}

}  // namespace vlipos
