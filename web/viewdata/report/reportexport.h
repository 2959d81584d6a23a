#pragma once

#include "outside/outside.h"

#include "com/variant.h"

#include <QString>

#include <cstdint>

namespace vlipos {

class IPOS;

// One report over the product's export classes: the project source opened on the project's
// file, a request collection, and one request with its element source and options, whose
// common options are set in the order the export classes read them.
class ReportExport {
public:
    ReportExport(IPOS& ipos, const Outside& project, int32_t elementKind);

    // The member's own options, set in its order after the common ones.
    void option(const char* name, const com::Variant& value) const;
    // Location = the element source's Location.
    void locationOption() const;
    void setElementKind(int32_t kind) const;
    // Hands the request its element source and project source, and the options when asked.
    void attachSources(bool withOptions) const;

    // One key of a key list: ElementKey, the options, added and run; the collection's Result.
    Outside runKey(const QString& key) const;
    // The request added once more and run; the collection's Result.
    Outside run() const;

private:
    void addAndRun() const;

    IPOS& m_ipos;
    Outside m_source;
    Outside m_requests;
    Outside m_request;
    Outside m_element;
    Outside m_options;
};

// The key-list report: the document of the first key whose root ends with a copy of the
// first `elementName` element of each further key's document. An empty list gives the empty text.
QString keyListReport(const ReportExport& report, const QString& keys, const QString& elementName);

// Appends to the root of `target` a deep copy of the first `elementName` element below the
// root of `source`; raises 91 naming it when there is none.
void appendFirstBelowRoot(const Outside& target, const Outside& source, const QString& elementName);

// Removes every attribute named "Password" (in any letter case) of every element of the document.
void removePasswords(const Outside& document);

}  // namespace vlipos
