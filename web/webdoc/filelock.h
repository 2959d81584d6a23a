#pragma once

// VlWebDoc.FileLock: holds one file open exclusively (win::ExclusiveFile)
// while the object lives; releasing the object unlocks the file.

#include "com/dispatch.h"
#include "com/lateboundinterface.h"

#include "win/filelock.h"

#include <cstdint>

namespace vlwebdoc {

class FileLock final : public com::AutomationObject<FileLock, com::LateBoundInterface<"{9CD815C9-64D0-40A7-8A17-D04823276D44}">> {
public:
    FileLock();
    ~FileLock() override;

    // Raises 20277 naming the reason (getLastErrorText); a path outside the
    // configured roots is refused the same way.
    void createLock(const QString& sPath);

    int32_t handle() const { return m_lFileHandle; }

    static const com::DispatchTable& dispatchTable();

private:
    void releaseLock() noexcept;

    win::ExclusiveFile m_file;
    int32_t m_lFileHandle = 0;
};

}  // namespace vlwebdoc
