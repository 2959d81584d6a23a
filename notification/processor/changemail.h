#pragma once

#include "com/dispatch.h"

#include <QString>

#include <cstdint>

namespace notification::processor {

// Subject and plain-text body of the change mail about one requirement, from
// the processor's texts: heading, the revisions since the last notification,
// heading again, text (first 128 characters), package, document, attribute
// values, traces from and to, parent and children. Lines end in CR LF; tag
// lists are joined by the locale's list separator. A part that cannot be read
// raises: the mail is not sent incomplete.
class ChangeMail {
public:
    ChangeMail(int64_t lastNotification, QString listSeparator)
        : m_lastNotification(lastNotification), m_listSeparator(std::move(listSeparator)) {}

    QString subject(com::Dispatchable& requirement) const;
    QString body(com::Dispatchable& requirement) const;

private:
    static QString heading(const QString& tag, const QString& name);
    QString revisionText(com::Dispatchable& requirement) const;
    QString documentText(com::Dispatchable& requirement) const;
    QString attributeText(com::Dispatchable& requirement) const;
    QString traceabilityText(com::Dispatchable& requirement) const;
    QString hierarchyText(com::Dispatchable& requirement) const;
    QString tagList(const com::Variant& relationships, bool useSource) const;

    int64_t m_lastNotification;
    QString m_listSeparator;
};

// The tag a requirement shows in mails (Tag(2)).
QString tagOf(com::Dispatchable& requirement);

}  // namespace notification::processor
