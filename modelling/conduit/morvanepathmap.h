#pragma once

// MorvanePathMap: the path-map variables of the current user, read through the byte-level
// (ANSI) registry calls with buffers of 40,000 characters.

#include "vlmorvaneconduit/interfaces.h"

#include "com/dispatch.h"

namespace vlmorvaneconduit {

class MorvanePathMap final : public com::AutomationObject<MorvanePathMap, IMorvanePathMap> {
public:
    static constexpr char kPathMapKey[] = "Software\\Sefton Software\\Calder\\Virtual Path Map";
    static constexpr int kBufferCharacters = 40000;

    // The folder list of the variable (named without "$"); "" when there is none.
    QString GetActualPath(QString& virtualPath) override;
    // The first variable, in creation order, whose folder list is exactly the text; "".
    QString GetVirtualPath(QString& actualPath) override;

    static const com::DispatchTable& dispatchTable();
};

}  // namespace vlmorvaneconduit
