/*
 * Turns the subscription text of a requirement into mail recipients. The matching attribute value
 * is split into names, each name is looked up among the project's users, and those who are active
 * and have an address are collected. Problems go to the run log, which is held by reference and so
 * must outlive this object.
 */
#include "notification/processor/subscribers.h"

#include "notification/shared/collectionitems.h"
#include "notification/shared/textlists.h"

#include "com/error.h"

namespace notification::processor {

std::vector<Recipient> Subscribers::of(com::Dispatchable& requirement, const QString& tag) const {
    std::vector<Recipient> recipients;
    const com::Ptr<com::Dispatchable> values = com::getProperty(requirement, "AttrValues").toObject();
    if (!values)
        return recipients;
    for (const com::Ptr<com::Dispatchable>& value : collectionItems(*values)) {
        const QString label = com::getProperty(*value, "Label").toString();
        if (label.compare(m_label, Qt::CaseInsensitive) != 0)
            continue;
        const QString list = com::getProperty(*value, "Text").toString();
        if (!list.isEmpty())
            collect(list, label, tag, recipients);
        // The first value with the label decides, even when its text is empty.
        break;
    }
    return recipients;
}

com::Ptr<com::Dispatchable> Subscribers::lookUp(const QString& name) const {
    try {
        return com::getProperty(*m_users, "Item", name, int32_t(2)).toObject();
    } catch (const com::Error&) {
        // A failed lookup becomes null, so collect logs that one name and goes on; an error let
        // through would end the whole list.
        return nullptr;
    }
}

void Subscribers::collect(const QString& list, const QString& attributeLabel, const QString& tag, std::vector<Recipient>& out) const {
    if (!m_users)
        return;
    try {
        for (const QString& name : uniqueNames(splitList(list))) {
            if (name.isEmpty())
                continue;
            const com::Ptr<com::Dispatchable> user = lookUp(name);
            if (!user) {
                m_log.write(10001, {attributeLabel, tag, name});
            } else if (!com::getProperty(*user, "IsActive").toBool()) {
                m_log.write(10037, {attributeLabel, tag, name});
            } else if (const QString address = com::getProperty(*user, "EMailAddress").toString(); !address.isEmpty()) {
                out.push_back({address, com::getProperty(*user, "Name").toString()});
            }
        }
    } catch (const com::Error& e) {
        // An error while reading a user ends the list here, but recipients already added stay in
        // the result.
        m_log.write(10010, {tag, e.description()});
    }
}

}  // namespace notification::processor
