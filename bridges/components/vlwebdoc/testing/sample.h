#pragma once

// The first objects of the web document bridge's tests: the sample project on SQLite with its
// documents as files, and a copy of the "Core Requirements" file opened in the word processor; the build
// tree is the install folder (its macro templates).

#include "testing/webdocfixture.h"

#include "com/dispatch.h"
#include "com/lateboundinterface.h"

#include <memory>

namespace vlwebdocbridgetest {

inline constexpr com::Guid kClsidSampleBridge = com::Guid::literal("{5F60C7E3-9E6B-45EC-885F-5E8B1E7FD585}");
inline constexpr com::Guid kClsidSample = com::Guid::literal("{9044B7A2-BD86-4838-9F27-ABDF71F10950}");

class Sample final : public com::AutomationObject<Sample, com::LateBoundInterface<"{F977BEFD-0BD0-41E8-8CAA-9369F1CD4995}">> {
public:
    Sample();
    ~Sample() override;

    com::Ptr<com::Dispatchable> document() const;
    com::Ptr<com::Dispatchable> bookmarks() const { return m_bookmarks; }
    QString documentPath() const;
    // The document's version date and time as the repository gives them ("<date> <time>").
    QString versionDateTime() const;

    static const com::DispatchTable& dispatchTable();

private:
    std::unique_ptr<vlwebdoc::testing::SampleWithDocuments> m_sample;
    com::Ptr<com::Dispatchable> m_word;
    com::Ptr<com::Dispatchable> m_bookmarks;
};

}  // namespace vlwebdocbridgetest
