#pragma once

#include "notification/processor/processortexts.h"

#include "com/dispatch.h"

#include <QString>

#include <vector>

namespace notification::processor {

struct Recipient {
    QString address;
    QString name;
};

// The subscribers of a requirement: the user names in the text of its
// attribute value labelled with the subscription label, each once (case is
// ignored), resolved through the project's users. Unknown and inactive names
// are logged (10001, 10037); users without an address are left out silently.
class Subscribers {
public:
    Subscribers(QString label, com::Ptr<com::Dispatchable> users, const RunLog& log)
        : m_label(std::move(label)), m_users(std::move(users)), m_log(log) {}

    const QString& label() const { return m_label; }
    // The recipients of a mail about the requirement (empty when it has no subscribers).
    std::vector<Recipient> of(com::Dispatchable& requirement, const QString& tag) const;

private:
    com::Ptr<com::Dispatchable> lookUp(const QString& name) const;
    void collect(const QString& list, const QString& attributeLabel, const QString& tag, std::vector<Recipient>& out) const;

    QString m_label;
    com::Ptr<com::Dispatchable> m_users;
    const RunLog& m_log;
};

}  // namespace notification::processor
