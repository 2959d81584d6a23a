/*
 * A log of help requests for a test to read back, either as the whole sequence or as the topics
 * alone.
 */
#pragma once

#include "ui/helpservice.h"

#include <QList>
#include <QStringList>

namespace ui::testing {

// Fields foreign to the kind keep their defaults: a Topic call has an empty file and 0 for command
// and data. The owner is filled for both kinds.
struct HelpCall {
    enum class Kind { Topic, WinHelp };
    Kind kind = Kind::Topic;
    QString topic;  // Topic
    QString file;   // WinHelp
    int command = 0;
    qint32 data = 0;
    qint32 ownerHwnd = 0;
};

// Records help requests instead of opening a viewer.
class ScriptedHelp final : public HelpService {
public:
    void showTopic(const QString& topic, qint32 ownerHwnd) override;
    bool winHelp(qint32 ownerHwnd, const QString& helpFile, int command, qint32 data) override;

    const QList<HelpCall>& calls() const { return m_calls; }
    QStringList topics() const;
    void clear() { m_calls.clear(); }

private:
    QList<HelpCall> m_calls;
};

}  // namespace ui::testing
