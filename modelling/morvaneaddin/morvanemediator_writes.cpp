// MorvaneMediator: new use cases, their names and documentation, one property by its number,
// and a package's mapping cleared.
#include "morvanemediator.h"

#include "addincontext.h"
#include "addineventcontroller.h"
#include "modaddincontroller.h"

#include "com/error.h"

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;

namespace {

// Message text numbers handed to `m_context.text()`. 1010 also takes the use case's name as an
// argument; the other three are used without one.
constexpr qint32 kNewUseCaseText = 976;
constexpr qint32 kDuplicateName = 1010;
constexpr qint32 kDuplicateTitle = 940;
constexpr qint32 kWriteFailedTitle = 1030;
// Upper end of the range `setElementPropValue` accepts. A higher code is answered with `kNoModel`
// and nothing is written.
constexpr int32_t kHighestWrittenProperty = mc::REQUIREMENT;

// The use case of that name (exact) below the package; Nothing.
MorvaneMediator::Item useCaseNamed(const MorvaneMediator::Package& package, const QString& name) {
    const MorvaneMediator::Items useCases = package->GetAllUseCases();
    const int32_t count = useCases->count();
    // The collection counts from 1: with a count of 3 the loop asks for 1, 2 and 3. An empty entry
    // is skipped, and the first match wins.
    for (int32_t i = 1; i <= count; ++i) {
        const MorvaneMediator::Item useCase = useCases->GetAt(static_cast<int16_t>(i));
        if (useCase && useCase->Name() == name)
            return useCase;
    }
    return {};
}

}  // namespace

// Returns an empty item on every failure, but only a duplicate name and a `com::Error` are
// reported to the user. A missing model or package, or a refused add, ends silently.
MorvaneMediator::Item MorvaneMediator::CreateUseCase(const QString& sUseCaseName, const QString& sPackageId) {
    const QString documentation = m_context.text(kNewUseCaseText);
    try {
        const Model model = currentModel();
        if (!model)
            return {};
        const Package package = getPackageById(sPackageId);
        if (!package)
            return {};
        // Has to come before the add. The new use case is found again by its name below, so with
        // two of the same name the older one could be returned and its documentation overwritten.
        if (useCaseNamed(package, sUseCaseName)) {
            modAddinController::ShowMessage(m_context.text(kDuplicateName, sUseCaseName),
                                            modAddinController::kExclamation, m_context.text(kDuplicateTitle));
            return {};
        }
        if (!package->AddUseCase(sUseCaseName))
            return {};
        // The result of `AddUseCase` is used only as a success test; the item to return is looked
        // up by name once more.
        const Item useCase = useCaseNamed(package, sUseCaseName);
        if (!useCase)
            return {};
        // Raised before `setDocumentation`, so that the counter is already up while the text
        // changes. Without an event controller the documentation is still written.
        if (m_context.g_oAddinEventController)
            AddinEventController::raise(m_context.g_oAddinEventController->m_iDontProcessTextChanged);
        useCase->setDocumentation(documentation);
        return useCase;
    } catch (const com::Error& error) {
        modAddinController::ReportError(m_context, QStringLiteral("MorvaneMediator::CreateUseCase"), error.number());
        return {};
    }
}

namespace {

// Raises the counter, then writes; the failure's description shown with title 1030.
template <class Write>
bool countedWrite(AddinContext& context, int16_t AddinEventController::*counter, Write write) {
    try {
        // Without an event controller the write goes ahead uncounted. If the counter cannot be
        // raised, the thrown overflow error skips `write()` and takes the same path to the message
        // and False as a failed write.
        if (context.g_oAddinEventController &&
            !AddinEventController::raise((*context.g_oAddinEventController).*counter))
            throw com::Error(com::kErrOverflow);
        write();
        return true;
    } catch (const com::Error& error) {
        modAddinController::ShowMessage(error.description(), modAddinController::kExclamation,
                                        context.text(kWriteFailedTitle));
        return false;
    }
}

}  // namespace

bool MorvaneMediator::SetUseCaseName(const Item& oUseCase, const QString& sNewName) {
    return countedWrite(m_context, &AddinEventController::m_iDontProcessNameChanged, [&] {
        // An empty item is turned into an "object required" error, so the caller gets the message
        // and False from `countedWrite` instead of a null dereference.
        oUseCase.get() ? oUseCase->setName(sNewName) : throw com::Error(com::kErrObjectRequired);
    });
}

bool MorvaneMediator::SetUseCaseText(const Item& oUseCase, const QString& sNewText) {
    return countedWrite(m_context, &AddinEventController::m_iDontProcessTextChanged, [&] {
        oUseCase.get() ? oUseCase->setDocumentation(sNewText) : throw com::Error(com::kErrObjectRequired);
    });
}

// `sPropName` carries the property's number as text: " 12 " is read as 12, while "12a" throws a
// type mismatch. That error is not caught here, so callers must expect it. The element is checked
// first, so an empty one gives `kNoModel` whatever the name holds.
int16_t MorvaneMediator::setElementPropValue(const Item& oElement, const QString& sPropName, const QString& sPropValue) {
    if (!oElement)
        return kNoModel;
    bool isNumber = false;
    const int32_t code = sPropName.trimmed().toInt(&isNumber);
    if (!isNumber)
        throw com::Error(com::kErrTypeMismatch);
    if (code < mc::VeltraProjectPath || code > kHighestWrittenProperty)
        return kNoModel;
    return setElementProperty(oElement, code, sPropValue);
}

// `oPack` wins over the id, which is looked up only when no package is given. It is taken by
// value, so the package found here does not reach the caller's variable.
bool MorvaneMediator::ClearPackageMapping(const QString& sPackageId, Package oPack) {
    try {
        // An id no package has is no error.
        if (!oPack)
            oPack = getPackageById(sPackageId);
        if (!oPack)
            return false;
        // The seven properties are overwritten with an empty string one after the other. If one
        // write throws, those before it stay cleared and the result is False.
        for (const mc::PropertyName code : {mc::VeltraProjectPath, mc::VELTRAPROJECTGUID, mc::VELTRADOCTYPE,
                                            mc::VELTRAREQTYPE, mc::PROJECTNAME, mc::DOCUMENTYPE, mc::REQUIREMENTTYPE})
            oPack->CreateProperty(code, QString());
        return true;
    } catch (const com::Error& error) {
        modAddinController::ReportError(m_context, QStringLiteral("MorvaneMediator::ClearPackageMapping"), error.number());
        return false;
    }
}

}  // namespace morvaneaddin
