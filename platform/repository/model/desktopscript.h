#pragma once

#include "com/variant.h"

#include <QString>

#include <map>
#include <optional>

namespace repository {

// How the desktop application stand-in answers one kind of asynchronous request.
struct RequestScript {
    bool accept = true;
    QString refusalText;           // the callback's error text when refused
    std::optional<int> passes = 0;  // event-loop passes until completion; none: never completes
    QString errorText;             // not empty: the request fails with this text
    std::map<int, com::Variant> replacements;  // by-reference arguments (from 0) written back at once
};

// The scripts of a desktop application stand-in, by request name (compared without case);
// a request without one is accepted and completes at once.
class DesktopScript {
public:
    void set(const QString& request, RequestScript script) { m_scripts[request.toLower()] = std::move(script); }
    void clear() { m_scripts.clear(); }
    RequestScript forRequest(const QString& request) const {
        const auto it = m_scripts.find(request.toLower());
        return it == m_scripts.end() ? RequestScript() : it->second;
    }

private:
    std::map<QString, RequestScript> m_scripts;
};

}  // namespace repository
