#pragma once

#include "clsexternalprojects.h"
#include "clskeys.h"
#include "clsquerydefinations.h"
#include "killpoint.h"
#include "wizardwindow.h"

#include "repository/dataservices/dataservices.h"
#include "repository/project/movejournal.h"
#include "repository/generalservices/projectfile.h"

#include "com/latebound.h"

#include <set>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace datatransport {

using repository::MoveJournal;

// The fourteen key maps of a move, old key to new key per copied table.
struct KeyMaps {
    clsKeys GroupKeyMap;
    clsKeys UserKeyMap;
    clsKeys ProjectKeyMap;
    clsKeys ReqTypeKeyMap;
    clsKeys FieldKeyMap;
    clsKeys ListItemKeyMap;
    clsKeys DocTypeKeyMap;
    clsKeys DocumentKeyMap;
    clsKeys RequirementKeyMap;
    clsKeys ExtProjectKeyMap;
    clsKeys DiscussionKeyMap;
    clsKeys QueryKeyMap;
    clsKeys ViewKeyMap;
    clsKeys PackageKeyMap;

    static constexpr size_t kCount = 14;
    std::array<clsKeys*, kCount> all() {
        return {&GroupKeyMap, &UserKeyMap, &ProjectKeyMap, &ReqTypeKeyMap, &FieldKeyMap, &ListItemKeyMap, &DocTypeKeyMap,
                &DocumentKeyMap, &RequirementKeyMap, &ExtProjectKeyMap, &DiscussionKeyMap, &QueryKeyMap, &ViewKeyMap, &PackageKeyMap};
    }
};

// Text limits in bytes of the ANSI code page; negative: no limit.
inline constexpr int32_t kNoLimit = -1;

// Rows of a key-drawing table written in one transaction after their keys: each commit rewrites
// the index pages its rows touched, so larger batches write far less as a table grows, while the
// destination's write lock is still held for one batch only.
inline constexpr int kRowsPerBatch = 5000;

// The state of one move, owned by the move and handed to the copier: the two open databases,
// the project and link files, the abort flag, the text limits, the whole long texts of the
// source row being copied and the key maps.
struct MoveContext {
    com::Ptr<repository::DataServices> sourceData;
    com::Ptr<repository::DataServices> destData;
    com::Ptr<repository::ProjectFile> sourceProjectFile;
    com::Ptr<repository::ProjectFile> destProjectFile;
    com::Ptr<repository::ProjectFile> sourceLinkFile;
    com::Ptr<repository::ProjectFile> destLinkFile;

    bool moveFailed = false;
    int rowsPerBatch = kRowsPerBatch;
    // Set once both databases are open, and once the move ran to its end without a failure.
    bool moveStarted = false;
    bool moveCompleted = false;
    // The source project is integrated with the tracker and the user chose to go on.
    bool ostrelIntegrated = false;
    // The moved project has its FIPS bit set in the destination.
    bool fipsProject = false;
    // The tools' lock of the source project file, held while it is set.
    com::Ptr<repository::ProjectFile> sourceLock;
    // The wizard window, or a plain one without a window.
    std::shared_ptr<WizardWindow> window = std::make_shared<PlainWizardWindow>();
    // The object model's application, made on first use; the source project's query
    // definitions in prefixed form, read before the copy (nothing when they could not be read).
    com::LateBound application;
    std::optional<clsQueryDefinations> queryDefinitions;
    // The external projects collected before the move, and their databases with the
    // repointing held open until the project files are rewritten.
    clsExternalProjects externalProjects;
    std::vector<PendingExternalWrite> pendingExternalWrites;
    // The folder of the key conversion log; empty: the program's folder.
    QString keyLogFolder;
    // The destination database kind chosen in the wizard.
    int32_t destKind = repository::Database::kind;

    int32_t requirementTextLimit = kNoLimit;
    int32_t versionReasonLimit = kNoLimit;
    int32_t fieldValueLimit = kNoLimit;
    int32_t sourceVersionReasonLimit = kNoLimit;

    QString keptRequirementText;
    QString keptVersionReason;
    QString keptFieldValue;
    QString keptViewProperties;

    KeyMaps keyMaps;

    // Overflow history rows written to the destination, by (type, owner's new key, version):
    // a version's row is written once, by its owner's row or its history row, whichever is
    // copied first.
    using OverflowHistoryEntry = std::tuple<int32_t, int32_t, QString>;
    std::set<OverflowHistoryEntry> overflowHistoryWritten;
    // While set, each entry added to overflowHistoryWritten is noted here too (a batch of rows
    // forgets its entries when it is undone).
    std::vector<OverflowHistoryEntry>* overflowHistoryAdded = nullptr;

    // A discussion's PARENTID or ROOTID that named a discussion not copied yet, set once the
    // discussion table is copied.
    struct PendingThreadLink {
        int32_t discussion;  // new key
        QString column;
        int32_t oldTarget;
    };
    std::vector<PendingThreadLink> pendingThreadLinks;

    // The text of the last failure reported (the closing report shows it), every text shown
    // in order, and where they are shown with their message box style (a message box in the
    // wizard; nothing without a window).
    QString errorText;
    // Set when the moved project could not be removed from the source: it is in both databases,
    // and this text (shown, and added to the closing report) says which copy to remove.
    QString sourceKeptText;
    // The journal of a running move (beside the source project file), until the move ends.
    std::shared_ptr<MoveJournal> journal;
    // The revision (label, reason) a killed move owed its project, settled from its journal and
    // written once the project logon is known.
    std::optional<std::pair<QString, QString>> owedRevision;
    QStringList reports;
    std::function<void(const QString& title, const QString& text, int style)> showMessage;

    void clearKeptTexts() {
        keptRequirementText.clear();
        keptVersionReason.clear();
        keptFieldValue.clear();
        keptViewProperties.clear();
    }
};

}  // namespace datatransport
