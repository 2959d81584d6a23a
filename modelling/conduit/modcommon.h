#pragma once

// The conduit's errors and texts: ModCommon::RaiseError (number 0x80040000, messages piled from
// the outermost call to the innermost), the conduit's resource texts, and the description of
// the failure being handled.

#include <QString>

#include <cstdint>

namespace vlmorvaneconduit {

struct ModCommon {
    // Raises number 0x80040000 with the source and the message, followed by CR LF and the
    // description when there is one.
    [[noreturn]] static void RaiseError(const QString& source, const QString& message, const QString& description);
};

// "VlMorvaneConduit.<owner>.<member>"
QString sourceOf(const char* owner, const char* member);

// ResourceString(id) of the conduit's texts; ResourceStringS(id, value).
QString resourceString(int32_t id);
QString resourceStringS(int32_t id, const QString& value);
// ResourceString(id) of the shared UI texts (VeltraUI); "" when there are none.
QString sharedUiString(int32_t id);

// Creates and loads the conduit's texts (vlMorvaneConduitRes) and the shared UI texts
// (VeltraUI) from the program folder when missing, or always with replace; a resource
// component that cannot be created or loaded raises.
void loadResourceTexts(bool replace);

// Inside a catch block: the description of the failure being handled.
QString describeCurrentFailure();

}  // namespace vlmorvaneconduit
