/*
 * Builds the subject and body of a change mail by reading a requirement's properties through COM
 * dispatch and filling them into numbered message texts. body() fixes the order of the parts and
 * most of the blank lines between them, while the private methods each return one part. Optional
 * objects go through objectOf(), so a missing one becomes a fallback text or an empty value,
 * whereas a raised error leaves through the caller. Traces and children share tagList(), which
 * walks a relationship collection by its cursor.
 */
#include "notification/processor/changemail.h"

#include "notification/processor/processortexts.h"
#include "notification/processor/revisions.h"

#include "notification/shared/collectionitems.h"

#include "vb/textfunctions.h"

namespace notification::processor {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr qsizetype kTextShown = 128;

// Turns a value that holds no object into null, so callers can test for an absent package,
// document or user instead of converting blindly.
com::Ptr<com::Dispatchable> objectOf(const com::Variant& value) {
    return value.isObject() ? value.toObject() : nullptr;
}

}  // namespace

QString tagOf(com::Dispatchable& requirement) {
    return com::getProperty(requirement, "Tag", int32_t(2)).toString();
}

QString ChangeMail::subject(com::Dispatchable& requirement) const {
    const com::Ptr<com::Dispatchable> project = com::getProperty(requirement, "Project").toObject();
    const QString projectName = project ? com::getProperty(*project, "Name").toString() : QString();
    return message(10011, {projectName, tagOf(requirement)});
}

// An unnamed requirement uses a text of its own that takes just the tag.
QString ChangeMail::heading(const QString& tag, const QString& name) {
    return name.isEmpty() ? message(10039, {tag}) : message(10012, {tag, name});
}

QString ChangeMail::body(com::Dispatchable& requirement) const {
    const QString tag = tagOf(requirement);
    const QString name = com::getProperty(requirement, "Name").toString();
    const QString head = heading(tag, name);
    QString body = head + kCrLf + kCrLf;
    body += revisionText(requirement);
    // The heading appears a second time, below the revisions. A named requirement gets a blank
    // line after it, an unnamed one does not.
    body += head + (name.isEmpty() ? kCrLf : kCrLf + kCrLf);
    const QString text = com::getProperty(requirement, "Text").toString();
    // A text of 200 characters is cut to its first 128, with no mark added here that it was
    // shortened.
    body += (text.isEmpty() ? message(10038) : message(10026, {text.left(kTextShown)})) + kCrLf;
    const com::Ptr<com::Dispatchable> package = objectOf(com::getProperty(requirement, "Package"));
    body += message(10027, {package ? com::callMethod(*package, "GetHierarchyPathName").toString() : QString()}) + kCrLf;
    body += documentText(requirement) + kCrLf + kCrLf;
    // Each attribute line already ends in CR LF, so the two added here leave two blank lines after
    // the last attribute.
    body += attributeText(requirement) + kCrLf + kCrLf;
    body += traceabilityText(requirement) + kCrLf;
    body += hierarchyText(requirement);
    return body;
}

QString ChangeMail::revisionText(com::Dispatchable& requirement) const {
    QString text;
    // Each revision gives five lines and a blank one; without revisions the part is empty and the
    // two headings follow each other.
    for (const com::Ptr<com::Dispatchable>& revision : revisionsSince(requirement, m_lastNotification)) {
        const QString label = com::getProperty(*revision, "VersionLabel").toString();
        const com::Ptr<com::Dispatchable> user = objectOf(com::getProperty(*revision, "VersionUser"));
        text += message(10013, {com::getProperty(*revision, "VersionNumber").toString()}) + kCrLf;
        text += (label.isEmpty() ? message(10020) : message(10014, {label})) + kCrLf;
        text += message(10015, {com::getProperty(*revision, "VersionDateTime").toString()}) + kCrLf;
        text += message(10016, {user ? com::getProperty(*user, "Name").toString() : QString()}) + kCrLf;
        text += message(10017, {com::getProperty(*revision, "VersionReason").toString()}) + kCrLf + kCrLf;
    }
    return text;
}

QString ChangeMail::documentText(com::Dispatchable& requirement) const {
    const com::Ptr<com::Dispatchable> document = objectOf(com::getProperty(requirement, "Document"));
    // Without a document, text 10029 takes the place of the path inside text 10028.
    return message(10028, {document ? com::getProperty(*document, "FullPath").toString() : message(10029)});
}

QString ChangeMail::attributeText(com::Dispatchable& requirement) const {
    QString text;
    const com::Ptr<com::Dispatchable> values = objectOf(com::getProperty(requirement, "AttrValues"));
    if (!values)
        return text;
    for (const com::Ptr<com::Dispatchable>& value : collectionItems(*values)) {
        const QString label = com::getProperty(*value, "Label").toString();
        const QString valueText = com::getProperty(*value, "Text").toString();
        text += (valueText.isEmpty() ? message(10040, {label}) : message(10018, {label, valueText})) + kCrLf;
    }
    return text;
}

QString ChangeMail::traceabilityText(com::Dispatchable& requirement) const {
    // The end that is read is the other requirement: the source for traces coming in, the
    // destination for traces going out.
    return message(10032) + tagList(com::getProperty(requirement, "TracesFrom"), true) + message(10031)
        + tagList(com::getProperty(requirement, "TracesTo"), false);
}

QString ChangeMail::hierarchyText(com::Dispatchable& requirement) const {
    const com::Ptr<com::Dispatchable> parent = objectOf(com::getProperty(requirement, "Parent", int32_t(0)));
    // The Parent property gives a relationship, not a requirement, so the parent's tag needs this
    // second step. If either is missing, text 10036 stands in.
    const com::Ptr<com::Dispatchable> parentRequirement =
        parent ? objectOf(com::getProperty(*parent, "SourceRequirement", int32_t(0))) : nullptr;
    return message(10034) + (parentRequirement ? tagOf(*parentRequirement) : message(10036)) + kCrLf + message(10035)
        + tagList(com::getProperty(requirement, "Children"), false);
}

QString ChangeMail::tagList(const com::Variant& value, bool useSource) const {
    const com::Ptr<com::Dispatchable> relationships = objectOf(value);
    // No collection gives an empty text without a line end; an empty collection gives text 10036
    // with one.
    if (!relationships)
        return {};
    if (com::getProperty(*relationships, "IsEOF").toBool())
        return message(10036) + kCrLf;
    QString list;
    // The collection has a single current position, and GetCurrentRelationship reads whatever it
    // points at, so MoveNext must come after the tag was taken.
    for (com::callMethod(*relationships, "MoveFirst"); !com::getProperty(*relationships, "IsEOF").toBool();
         com::callMethod(*relationships, "MoveNext")) {
        const com::Ptr<com::Dispatchable> relationship = com::callMethod(*relationships, "GetCurrentRelationship").toObject();
        const com::Ptr<com::Dispatchable> end =
            objectOf(com::getProperty(*relationship, useSource ? "SourceRequirement" : "DestinationRequirement", int32_t(0)));
        // A relationship whose other end is absent is left out of the list.
        if (end)
            list += tagOf(*end) + m_listSeparator + u' ';
    }
    // Every tag was added with a separator and a blank. With ";" the list "A; B; " is trimmed to
    // "A; B;" and then loses the last separator, giving "A; B". The trim must come first, or
    // endsWith would meet the blank.
    list = vb::trim(list);
    if (!m_listSeparator.isEmpty() && list.endsWith(m_listSeparator))
        list.chop(m_listSeparator.size());
    return list + kCrLf;
}

}  // namespace notification::processor
