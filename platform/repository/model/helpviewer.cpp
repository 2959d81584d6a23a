/*
 * Turns each help request into one line of text for recordServiceCall and exposes the members to
 * late-bound callers by name; no help window is opened here.
 */
#include "repository/model/helpviewer.h"

#include "repository/model/servicecalls.h"

#include <QDir>

namespace repository {

void HelpViewer::showHelpTopic(const QString& topic) {
    recordServiceCall(QStringLiteral("HelpViewer.ShowHelpTopic(%1)").arg(topic));
}

// A missing flag leaves its place blank: topic "intro" alone is recorded as
// HelpViewer.ShowHelp(intro,).
void HelpViewer::showHelp(const QString& topic, std::optional<com::Variant> flag) {
    recordServiceCall(QStringLiteral("HelpViewer.ShowHelp(%1,%2)").arg(topic, flag ? flag->toString() : QString()));
}

// The first two arguments are accepted for the signature only and do not reach the record.
void HelpViewer::showHelpContext(int32_t, const com::Variant&, int32_t contextId, const QString& helpFile) {
    recordServiceCall(QStringLiteral("HelpViewer.ShowHelpContext(%1,%2)").arg(contextId).arg(helpFile));
}

QString HelpViewer::helpDirectory() const {
    // An unset and an empty variable both select the folder under the home directory.
    const QByteArray configured = qgetenv("VL_HELP_DIR");
    return configured.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share/veltra/help/") : QString::fromUtf8(configured);
}

const com::DispatchTable& HelpViewer::dispatchTable() {
    static const auto table = modelTable<HelpViewer>()
        .method("ShowHelpTopic", &HelpViewer::showHelpTopic)
        .method("ShowHelp", &HelpViewer::showHelp)
        .method("ShowHelpContext", &HelpViewer::showHelpContext)
        .get("HelpDirectory", &HelpViewer::helpDirectory);
    return table;
}

}  // namespace repository
