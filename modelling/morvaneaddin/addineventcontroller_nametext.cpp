// AddinEventController: a requirement takes its use case's name and documentation on upgrade.
#include "addineventcontroller.h"

#include "addincontext.h"
#include "modaddincontroller.h"

#include "com/error.h"

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;

namespace {

constexpr qsizetype kNameLimit = 128;
constexpr int32_t kTextChangedFlag = 1;
constexpr int32_t kUpdatedFlags = 4;
constexpr int32_t kTakenFromUseCaseFlag = 8;
constexpr qint32 kEmptyText = 976;
constexpr qint32 kVersionReason = 977;

int32_t flagsOf(const com::LateBound& requirement) { return requirement.get("TableFlag").toLong(); }

}  // namespace

void AddinEventController::UpdateNameText(const mc::Ptr<mc::IMorvaneItem>& useCase, const com::LateBound& requirement) {
    try {
        // Bit 8 is set near the end of a successful run, so a second call for the same requirement
        // returns here and changes nothing.
        if (flagsOf(requirement) & kTakenFromUseCaseFlag)
            return;
        const QString name = useCase->Name();
        // The limit is tested on the trimmed name, but the cut keeps leading blanks: 126 letters
        // with two blanks on either side stay whole at 130, while a blank and 129 letters become
        // the blank and 127 letters.
        requirement.let("Name", name.trimmed().size() > kNameLimit ? name.left(kNameLimit) : name);
        const QString documentation = useCase->Documentation();
        // Must come before Text is overwritten. The flags are read again further down, so bit 1
        // survives that later write.
        if (requirement.get("Text").toString() != documentation)
            requirement.let("TableFlag", flagsOf(requirement) | kTextChangedFlag);
        requirement.let("Text", documentation.trimmed().isEmpty() ? m_context.text(kEmptyText) : documentation);
        requirement.let("TableFlag", flagsOf(requirement) | kUpdatedFlags | kTakenFromUseCaseFlag);
        requirement.let("VersionReason", m_context.text(kVersionReason));
    } catch (const com::Error& error) {
        modAddinController::ShowMessage(error.description(), modAddinController::kOkOnly, QString());
    }
}

}  // namespace morvaneaddin
