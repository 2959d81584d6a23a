#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace createprojfrombl {

// Answers a walk over one package file asks for again and again (ids by GUID, the
// administrator, a setting), kept once read. The rows they come from are written before the
// walk and not by it. A failure (-1, or no answer) is not kept: it is read, and reported, anew.
class LookupCache {
public:
    int32_t id(const QString& key, const std::function<int32_t()>& read);
    std::optional<int32_t> value(const QString& key, const std::function<std::optional<int32_t>()>& read);

private:
    QHash<QString, int32_t> m_answers;
};

}  // namespace createprojfrombl
