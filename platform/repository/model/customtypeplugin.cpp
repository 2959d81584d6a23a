/*
 * Calls a plug-in by member name and converts between the model's types and variants. Two paths
 * exist: optional members go through ifOffered, which turns a missing member into False, while
 * GetValue and ValidateValue are invoked directly, so a plug-in without them raises to the caller.
 */
#include "repository/model/customtypeplugin.h"

#include "com/callermistakes.h"
#include "com/error.h"

namespace repository {

namespace {

// A plug-in that does not offer a member (438) is taken as answering False or doing nothing.
com::Variant ifOffered(com::Dispatchable& plugin, const QString& member, com::InvokeKind kind,
                       std::span<com::Variant> args = {}) {
    // Whether the plug-in offers the member is asked on purpose.
    com::ProbingScope probing(member);
    try {
        return plugin.invoke(member, kind, args);
    } catch (const com::Error& e) {
        // Only 438 is absorbed. Any other error comes from a member that exists and goes on to the
        // caller unchanged.
        if (e.number() != com::kErrMemberNotSupported)
            throw;
        // False serves both uses: isValidationRequired reads it as no, and notify and unload
        // ignore the result.
        return com::Variant(false);
    }
}

}  // namespace

bool CustomTypePlugin::isValidationRequired() const {
    return ifOffered(*m_object, QStringLiteral("IsValidationRequired"), com::InvokeKind::PropertyGet).toBool();
}

int32_t CustomTypePlugin::getValue(const com::Ptr<com::Dispatchable>& value, int32_t hwnd, int32_t top, int32_t left,
                                   int32_t mode, const com::Variant& extra, QString& returnText, QString& errorText) const {
    // Both variants start with the caller's texts, so the plug-in can read them, and a text it
    // leaves alone comes back as it was.
    com::Variant returned(returnText);
    com::Variant error(errorText);
    // The order is the contract, as arguments are matched by position. The last two refer to the
    // local variants above, which therefore have to outlive the call.
    com::Variant args[] = {com::Variant(value), com::Variant(hwnd), com::Variant(top), com::Variant(left),
                           com::Variant(mode), extra, com::Variant::byRef(returned), com::Variant::byRef(error)};
    const int32_t result = m_object->invoke(u"GetValue", com::InvokeKind::Method, args).toLong();
    // Copied back only after the call returned; if it raises, the caller's texts keep their old
    // values.
    returnText = returned.toString();
    errorText = error.toString();
    return result;
}

int32_t CustomTypePlugin::validateValue(const com::Ptr<com::Dispatchable>& value, int32_t hwnd, int32_t top, int32_t left,
                                        int32_t mode, const com::Variant& extra, const QString& proposedText,
                                        QString& errorText) const {
    com::Variant error(errorText);
    // Unlike in getValue, the text goes in by value, so a plug-in can reject the proposed text but
    // not replace it; only the error text comes back.
    com::Variant args[] = {com::Variant(value), com::Variant(hwnd), com::Variant(top), com::Variant(left),
                           com::Variant(mode), extra, com::Variant(proposedText), com::Variant::byRef(error)};
    const int32_t result = m_object->invoke(u"ValidateValue", com::InvokeKind::Method, args).toLong();
    errorText = error.toString();
    return result;
}

void CustomTypePlugin::notify(const com::Ptr<com::Dispatchable>& value, int32_t message) const {
    com::Variant args[] = {com::Variant(value), com::Variant(message)};
    ifOffered(*m_object, QStringLiteral("Notify"), com::InvokeKind::Method, args);
}

void CustomTypePlugin::unload() const {
    ifOffered(*m_object, QStringLiteral("Unload"), com::InvokeKind::Method);
}

}  // namespace repository
