#pragma once

#include "ui/documentopenservice.h"

#include <QStringList>

namespace ui::testing {

// Records the documents asked to be shown; answers `succeeds`.
class ScriptedDocumentOpen final : public DocumentOpenService {
public:
    bool open(const QString& path) override {
        m_paths << path;
        return succeeds;
    }
    const QStringList& paths() const { return m_paths; }
    void clear() { m_paths.clear(); }

    bool succeeds = true;

private:
    QStringList m_paths;
};

}  // namespace ui::testing
