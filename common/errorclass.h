#pragma once

#include "com/dispatch.h"
#include "com/error.h"
#include "com/variant.h"
#include "vb/conversions.h"
#include "vb/errobject.h"

#include <QString>

#include <cstdint>

namespace common {

// The two switches that shape the trace line Raise adds to a source.
struct TraceSwitches {
    bool topDown = false;  // "(to)": the newest procedure first
    bool on = true;        // keep the source's earlier lines
};

// The source after one more procedure: top-down and on: "name CR LF (to) source"; top-down
// alone: the name; on alone: "source CR LF (from) name"; neither: unchanged.
QString tracedSource(const QString& source, const QString& procName, TraceSwitches switches);

// The resource text of `id` from a resource object (ResourceString(id, 0)).
QString resourceText(const com::Ptr<com::Dispatchable>& resource, int32_t id);

// One error on its way out of a deliverable: number, source with its trace, description,
// help file and help context. One template serves every deliverable that carries the class;
// `Module` says how its copy behaves:
//   static TraceSwitches traceSwitches();        read at every Raise
//   static constexpr int32_t kGenericMessageId;  Assemble's message for types other than 1
//   static constexpr int32_t kGenericInfoId;     and its information for types other than 1, 2
//   static constexpr bool kCountsInstances;      each object takes the next serial number
//   static int32_t nextInstanceNumber();         (only read when kCountsInstances)
// The current error is the thread's vb::err().
template <class Module>
class BasicError {
public:
    static constexpr int32_t kObjectErrorBase = com::kObjectErrorBase;

    BasicError() {
        if constexpr (Module::kCountsInstances)
            m_instance = Module::nextInstanceNumber();
    }

    int32_t instanceNumber() const { return m_instance; }
    int32_t number() const { return m_number; }
    const QString& source() const { return m_source; }
    const QString& description() const { return m_description; }
    const QString& helpFile() const { return m_helpFile; }
    const QString& helpContext() const { return m_helpContext; }

    // The number without the object-error base; 0 when none is held or the base is not in it.
    int32_t baseNumber() const {
        if (m_number == 0 || (m_number & kObjectErrorBase) == 0)
            return 0;
        return m_number - kObjectErrorBase;
    }
    bool isErrorLoaded() const { return m_number != 0; }

    void clear() {
        m_number = 0;
        m_source.clear();
        m_description.clear();
        m_helpFile.clear();
        m_helpContext.clear();
    }

    // Copies the current error (its number with the base) and, when asked, clears it. With no
    // current error the object stays empty.
    BasicError& store(bool clearError) {
        clear();
        vb::ErrObject& current = vb::err();
        if (current.number() == 0)
            return *this;
        m_number = current.number() | kObjectErrorBase;
        m_source = current.source();
        m_description = current.description();
        m_helpFile = current.helpFile();
        m_helpContext = QString::number(current.helpContext());
        if (clearError)
            current.clear();
        return *this;
    }

    // Builds the error from resource texts: type 1 the text of `number` (and of a numeric
    // `info`), type 2 the generic message (and, for a numeric info, the character of code
    // `number`), other types the generic message and information.
    BasicError& assemble(const com::Ptr<com::Dispatchable>& resource, const QString& source, int32_t type, int32_t number,
                         const QString& info, const QString& helpFile, const QString& helpContext, bool resourceLookup) {
        clear();
        QString message;
        QString information = info;
        if (resourceLookup) {
            const bool numericInfo = vb::isNumeric(com::Variant(info));
            if (type == 1) {
                message = resourceText(resource, number);
                if (numericInfo)
                    information = resourceText(resource, vb::cLng(com::Variant(info)));
            } else if (type == 2) {
                message = resourceText(resource, Module::kGenericMessageId);
                if (numericInfo)
                    information = QString(QChar(char16_t(number)));
            } else {
                message = resourceText(resource, Module::kGenericMessageId);
                information = resourceText(resource, Module::kGenericInfoId);
            }
            vb::err().clear();
        }
        m_number = number | kObjectErrorBase;
        m_source = source;
        m_description = information.isEmpty() ? message : message + QStringLiteral("\r\n") + information;
        m_helpFile = helpFile;
        m_helpContext = helpContext;
        return *this;
    }

    // Adds a line to the description of a held error: `info` itself without a resource object,
    // else the resource text of a numeric `info`. Never fails.
    BasicError& append(const com::Variant& info, const com::Ptr<com::Dispatchable>& resource) {
        if (!isErrorLoaded())
            return *this;
        vb::ErrorGuard keep;
        try {
            QString text;
            if (!resource)
                text = info.toString();
            else if (vb::isNumeric(info))
                text = resourceText(resource, vb::cLng(info));
            if (!text.isEmpty())
                m_description += QStringLiteral("\r\n") + text;
        } catch (const com::Error&) {
        }
        return *this;
    }

    // Raises the held error with `procName` traced into its source; nothing when none is held.
    void raise(const QString& procName = QString()) {
        vb::ErrObject& current = vb::err();
        current.clear();
        if (m_number == 0)
            return;
        if (!procName.isEmpty())
            m_source = tracedSource(m_source, procName, Module::traceSwitches());
        if (m_helpFile.isEmpty())
            current.raise(m_number, m_source, m_description);
        if (m_helpContext.isEmpty())
            current.raise(m_number, m_source, m_description, m_helpFile);
        current.raise(m_number, m_source, m_description, m_helpFile, vb::cLng(com::Variant(m_helpContext)));
    }

    // Stores the current error, when there is one, and raises without a trace line.
    void raiseDirect() {
        if (vb::err().number() != 0)
            store(true);
        raise();
    }

    // Raise without interrupting the caller: what it raises is discarded.
    BasicError& generate() {
        vb::ErrorGuard keep;
        try {
            raise();
        } catch (const com::Error&) {
        }
        return *this;
    }

private:
    int32_t m_instance = 0;
    int32_t m_number = 0;
    QString m_source;
    QString m_description;
    QString m_helpFile;
    QString m_helpContext;
};

// The error pattern of a member with a handler: runs `body`; a failure is stored into a new
// error (the current error cleared) and raised again with `procName` traced into its source.
// The member's own clean-up runs through its objects' destructors.
template <class Module, class Body>
decltype(auto) guarded(const QString& procName, Body&& body) {
    try {
        return std::forward<Body>(body)();
    } catch (const com::Error& error) {
        vb::err().setFrom(error);
        BasicError<Module>().store(true).raise(procName);
        throw;  // an error without a number: passed on as it came
    }
}

// A failure a member detects itself: the resource text of `id` under the member's qualified
// name, raised without a trace line (the member's handler adds its own).
template <class Module>
[[noreturn]] void raiseOwn(const QString& qualifiedName, int32_t id) {
    BasicError<Module> error;
    error.assemble(Module::resource(), qualifiedName, 1, id, QString(), QString(), QString(), true);
    error.raise();
    throw com::Error(error.number(), error.source(), error.description());
}

}  // namespace common
