/*
 * Cuts texts that are too long for their column and stores the whole texts in overflow tables.
 * SplitOverflowText touches no database: it gives back the shortened text, the whole text and a
 * flag, and a Save method can then write the whole text under the ID of its owner. The Save
 * methods share runStatement, which keeps one prepared statement per name in the data services.
 * They show their own database errors and return False.
 */
#include "insoverflowinfo.h"

#include "importdata.h"
#include "modwizard.h"

#include "win/codepage.h"


namespace createprojfrombl {
namespace {

// The descriptor strings are handed to prepareStatement, one per "?" and in the same order as the
// placeholders.
const QString kWholeText = QStringLiteral("12;64000");
const QString kVersionNumber = QStringLiteral("8;50");
constexpr int32_t kLongDescriptor = 3;
constexpr int32_t kNoLimit = -1;

void runStatement(repository::DataServices& data, const QString& name, const QString& sql, const com::Variant& descriptors,
                  const com::Variant& values) {
    // The statement is looked up by name alone. When the name is known, the SQL and descriptors
    // passed in are ignored, so a name must stand for one SQL text, and a changed text needs no
    // other caller using the old name.
    const com::Variant prepared = data.getStatement(name);
    if (!prepared.isObject() || !prepared.toObject())
        data.prepareStatement(name, sql, com::Variant(0), descriptors);
    com::Variant result;
    data.executeStatement(name, values, result);
}

// The number tells the three histories apart within the one overflow table. The compare is exact,
// letter case included, so the name must have been made by modWizard::Table; 0 means no match.
int32_t historyType(const QString& table) {
    if (table == modWizard::Table(QStringLiteral("vlRequirementHistory")))
        return 1;
    if (table == modWizard::Table(QStringLiteral("vlDocumentHistory")))
        return 2;
    if (table == modWizard::Table(QStringLiteral("vlProjectHistory")))
        return 3;
    return 0;
}

}  // namespace

bool InsOverflowInfo::SplitOverflowText(int32_t limit, QString& text, QString& overflowText, bool& overflowFlag) {
    overflowFlag = false;
    try {
        // Counted in bytes of the ANSI code page, as the project copier counts.
        if (limit != kNoLimit && win::ansiByteLength(text) > limit) {
            overflowFlag = true;
            overflowText = text;
            // Halving leaves two bytes for each kept unit. A limit of 255 is rounded to 254 and
            // keeps 127 units, so 300 one-byte characters are cut to 127, while a text of exactly
            // 255 bytes is left whole. With a limit of 0 nothing is kept.
            qsizetype kept = (limit - limit % 2) / 2;
            // The test for more than 0 guards the index kept - 1. If unit 126 of 127 kept units is
            // the first half of a pair, 126 units remain.
            if (kept > 0 && kept < text.size() && text.at(kept - 1).isHighSurrogate())
                --kept;
            text = text.left(kept);
        }
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("SplitOverflowText"), error);
        return false;
    }
}

bool InsOverflowInfo::SaveReqOverflowText(int32_t requirementId, const QString& text, repository::DataServices& data) {
    try {
        runStatement(data, QStringLiteral("OverflowTextInsert"),
                     QStringLiteral("INSERT INTO ") + modWizard::Table(QStringLiteral("VlOverflowText")) +
                         QStringLiteral(" (OVERFLOWID, OVERFLOWTEXT) Values (?,?)"),
                     importdata::variantArray({com::Variant(kLongDescriptor), com::Variant(kWholeText)}),
                     importdata::variantArray({com::Variant(requirementId), com::Variant(text)}));
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("SaveReqOverflowText"), error);
        return false;
    }
}

// The value is keyed by requirement and attribute together, so one requirement can have a row for
// each of its long attribute values.
bool InsOverflowInfo::SaveReqOverflowAttrValue(int32_t requirementId, int32_t attributeId, const QString& value,
                                               repository::DataServices& data) {
    try {
        runStatement(data, QStringLiteral("OverflowAttrValueInsert"),
                     QStringLiteral("INSERT INTO ") + modWizard::Table(QStringLiteral("VlOverflowValues")) +
                         QStringLiteral(" (OVERFLOWREQUIREMENTID, OVERFLOWFIELDID, OVERFLOWFIELDVALUE) Values (?,?,?)"),
                     importdata::variantArray({com::Variant(kLongDescriptor), com::Variant(kLongDescriptor), com::Variant(kWholeText)}),
                     importdata::variantArray({com::Variant(requirementId), com::Variant(attributeId), com::Variant(value)}));
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("SaveReqOverflowAttrValue"), error);
        return false;
    }
}

bool InsOverflowInfo::SaveReqOverflowHistRec(const QString& historyTable, int32_t id, const QString& versionNumber,
                                             const QString& reason, repository::DataServices& data) {
    // Checked before the try block: an unknown table returns False without showing a message, so
    // the caller has to tell the two kinds of False apart if it matters.
    const int32_t type = historyType(historyTable);
    if (type == 0)
        return false;
    try {
        runStatement(data, QStringLiteral("OverflowHistRecInsert"),
                     QStringLiteral("INSERT INTO ") + modWizard::Table(QStringLiteral("VlOverflowHistory")) +
                         QStringLiteral(" (OVERFLOWTYPE, OVERFLOWID, OVERFLOWVERSIONNUMBER, OVERFLOWVERSIONREASON) Values (?,?,?,?)"),
                     importdata::variantArray({com::Variant(kLongDescriptor), com::Variant(kLongDescriptor), com::Variant(kVersionNumber),
                               com::Variant(kWholeText)}),
                     importdata::variantArray({com::Variant(type), com::Variant(id), com::Variant(versionNumber), com::Variant(reason)}));
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("SaveReqOverflowHistRec"), error);
        return false;
    }
}

}  // namespace createprojfrombl
