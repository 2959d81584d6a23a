#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace reqnameconv {

// The answers of the name question: No, Yes, No to all, Yes to all.
enum class NameAnswer : int32_t { No = 0, Yes = 1, NoToAll = 2, YesToAll = 3 };

// The new name of one requirement from its attribute value, and whether to set it. One object
// per requirement type: Yes to all and No to all hold for the rest of that type.
class NameDecision {
public:
    static constexpr qsizetype kMaximumNameLength = 128;

    struct Outcome {
        bool update = false;
        QString name;            // the first 128 characters of the value
        bool truncated = false;  // the value was longer
    };
    // Asked when a set name would be replaced by another (current name, full value).
    using Question = std::function<NameAnswer(const QString& currentName, const QString& value)>;

    explicit NameDecision(Question ask) : m_ask(std::move(ask)) {}

    // An empty value never replaces a name, set or not; an equal name is left as it is.
    Outcome decide(const QString& currentName, const QString& value);

private:
    Question m_ask;
    NameAnswer m_forAll = NameAnswer::No;
    bool m_answeredForAll = false;
};

}  // namespace reqnameconv
