#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace repository {

// Error number of the project-file service that callers pass over (a conversion goes on).
inline constexpr int32_t kProjectFileServiceError = int32_t(0x80042CF7);

// The failures of the general services a test switches on for its process, so that callers'
// failure paths can be reached. Starts from the environment variable
// VL_GENERALSERVICES_FAULTS, a list separated by ";":
//   create=<ProgID>  creating that class raises 429 (repeatable)
//   unsecure         UnSecureFile answers False with a text
//   retrievevls      RetrieveVLSFile answers Nothing
//   unc              TranslatePathToUNC raises 0x80070035 (network path not found)
//   projectfile      ProjectFile::SetValue and Save raise 0x80042CF7
// Set it before work starts: it is not guarded against changes from other threads.
class FaultPlan {
public:
    static FaultPlan& current();
    // Parses the variable's form (unknown words are ignored).
    static FaultPlan fromText(const QString& text);

    void refuseCreation(const QString& progId) { m_refusedClasses.append(progId); }
    void setUnSecureFails(bool on) { m_unSecureFails = on; }
    void setRetrieveVlsFileFails(bool on) { m_retrieveVlsFails = on; }
    void setTranslatePathRaises(bool on) { m_translateRaises = on; }
    void setProjectFileFails(bool on) { m_projectFileFails = on; }
    void clear() { *this = FaultPlan{}; }

    // Raises 429 when creating the class is refused.
    void checkCreation(const QString& progId) const;
    bool unSecureFails() const { return m_unSecureFails; }
    bool retrieveVlsFileFails() const { return m_retrieveVlsFails; }
    bool translatePathRaises() const { return m_translateRaises; }
    bool projectFileFails() const { return m_projectFileFails; }

private:
    QStringList m_refusedClasses;
    bool m_unSecureFails = false;
    bool m_retrieveVlsFails = false;
    bool m_translateRaises = false;
    bool m_projectFileFails = false;
};

// Restores the plan it found when it goes out of scope (for tests).
class ScopedFaultPlan {
public:
    ScopedFaultPlan() : m_previous(FaultPlan::current()) {}
    ~ScopedFaultPlan() { FaultPlan::current() = m_previous; }
    ScopedFaultPlan(const ScopedFaultPlan&) = delete;
    ScopedFaultPlan& operator=(const ScopedFaultPlan&) = delete;
    FaultPlan* operator->() { return &FaultPlan::current(); }

private:
    FaultPlan m_previous;
};

}  // namespace repository
