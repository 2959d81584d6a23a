#pragma once

#include "vlmorvaneconduit/interfaces.h"

#include "com/latebound.h"

#include <QString>

#include <cstdint>

namespace morvaneaddin {

struct AddinContext;

// The processor of model and element events and of the use-case requests. So far its shared
// state, the journal of repository links and the name-conflict resolution; the event members
// follow in their place of the interface order (after the public state: ClassDebugID, the
// model events, …, ProcessUseCaseNameConflict, …).
class AddinEventController {
public:
    // The counters stop here (16-bit).
    static constexpr int16_t kCounterLimit = 32767;
    // Journalled link kinds: ElementType and ActionCode.
    static constexpr int32_t kRequirementElement = 1;
    static constexpr int32_t kRequirementLinkAction = 4;
    static constexpr int32_t kDocumentElement = 2;
    static constexpr int32_t kDocumentLinkAction = 8;

    explicit AddinEventController(AddinContext& context) : m_context(context) {}
    AddinEventController(const AddinEventController&) = delete;
    AddinEventController& operator=(const AddinEventController&) = delete;

    // Raised before each property write of the add-in; the next properties event lowers it
    // and is skipped.
    bool m_bDontProcessPropsModElement = false;
    // Name and documentation writes of the add-in whose events are still to come.
    int16_t m_iDontProcessNameChanged = 0;
    int16_t m_iDontProcessTextChanged = 0;
    // The pair chosen in the name-conflict window when the requirement's update was deferred.
    QString m_sUseCaseName;
    QString m_sUseCaseText;

    int32_t ClassDebugID() const { return 0; }
    // Lets the user choose the name and text both the use case and the requirement carry. True
    // when a choice was confirmed; False when the requirement's document text may not change
    // (message 1139), the use case cannot be modified, on Cancel, the close box, or a failure. The
    // chosen pair comes back only when the requirement's update was deferred.
    bool ProcessUseCaseNameConflict(const com::LateBound& oRequirement,
                                    const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& oUseCase,
                                    const QString& sProjectPath, bool bDontUpdateReq, QString& sUpdatedName,
                                    QString& sUpdatedText);

    // One more own write whose event is to be skipped; False at the limit.
    static bool raise(int16_t& counter);
    // An event of a counted own write absorbed: True (one less) when one was pending.
    static bool absorb(int16_t& counter);

    // Journals a change of an element's requirement or document link in the model's actions
    // (the original values kept from the first change).
    void journalRequirementLink(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneModel>& model,
                                const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& element,
                                const QString& projectPath, const QString& requirementGuid, const QString& origValue,
                                const QString& origPath, const QString& currentValue, const QString& currentPath);
    void journalDocumentLink(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneModel>& model,
                             const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& element,
                             const QString& projectPath, const QString& documentGuid, const QString& origValue,
                             const QString& origPath, const QString& currentValue, const QString& currentPath);

private:
    void journal(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneModel>& model,
                 const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& element, const QString& projectPath,
                 const QString& guid, int32_t elementType, int32_t actionCode, const QString& origValue,
                 const QString& origPath, const QString& currentValue, const QString& currentPath);

    AddinContext& m_context;
};

}  // namespace morvaneaddin
