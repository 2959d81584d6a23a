#pragma once

#include "ui/clipboardservice.h"

#include <QStringList>

namespace ui::testing {

// A clipboard of the test's own, with the texts that were put on it.
class ScriptedClipboard final : public ClipboardService {
public:
    void setText(const QString& text) override;
    QString text() const override { return m_text; }
    void clear() override { m_text.clear(); }

    const QStringList& history() const { return m_history; }

private:
    QString m_text;
    QStringList m_history;
};

}  // namespace ui::testing
