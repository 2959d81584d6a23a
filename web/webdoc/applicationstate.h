#pragma once

// The fields of one Application object, shared by the classes that carry
// out its members.

#include "latebound.h"

#include <QString>
#include <QStringList>

#include <functional>

#include <cstdint>

namespace vlwebdoc {

struct ApplicationState {
    ObjectPtr m_oWord;
    int32_t m_lReqPostfixChar = 160;
    int32_t m_lCodePage = 1252;
    int32_t m_lWordVersion = 0;
    bool m_bTrace = false;
    ObjectPtr m_oDocReqs;
    ObjectPtr m_oVeltraTools;
    ObjectPtr m_oFileSystem;
    // Bring-online state (offline and online editing).
    ObjectPtr m_oReqsCreated, m_oNewReqBookMarks, m_oNewReqsKeys, m_oReqsDeleted, m_oReqsModified, m_oReqsNameModified;
    ObjectPtr m_oReqsMissingNameBMs, m_oDeletedReqBMs, m_oRootedChildBMs;
    // Requirement bookmarks whose hidden tag is another requirement's: its tag → the tag shown.
    ObjectPtr m_oReqsForeignTags;
    bool m_bParentReqsDeleted = false;
    QString m_sBringOnlineDesc;
    int32_t m_lChildReqsDelOption = 0;
    QString m_sNewReqsReason;
    bool m_bInBringOnline = false;
    // What the repository kept of a bring-online that failed ("created SR31", ...).
    QStringList m_keptChanges;
    // Waits until the clock shows the next second (names of one second repeat);
    // tests put in one that moves their clock.
    std::function<void()> waitForNextSecond;

    // The requirement postfix character.
    QChar postfixChar() const;
    // writeTrace: the record goes out only while m_bTrace is on.
    void writeTrace(const QString& text) const;
    // "Error in " + source + ": " + description.
    void traceFailure(const QString& source, const QString& description) const;
};

}  // namespace vlwebdoc
