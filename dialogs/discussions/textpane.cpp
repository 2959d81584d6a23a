/*
 * Composes the text shown for the selected row of the Discussions window: the requirements, the
 * participants and the message itself. displayMessage takes the row's item and asks two helpers
 * for the lists, which both go to the discussion at the root of the thread. Links are enumerated
 * as keys and looked up through the project to get tags and names. The helpers report their own
 * errors and return what they have, so one failing list does not keep the message from being
 * shown.
 */
#include "textpane.h"

#include "componentresources.h"
#include "discussionrows.h"
#include "errorbox.h"
#include "frmdiscussmain.h"

#include "com/safearray.h"
#include "ui/textbox.h"

#include <vector>

namespace vldiscussiongui {

namespace {

using dialogs::LateBound;

constexpr int32_t kOutOfMemory = int32_t(0x8007000E);

// Removes the last two characters, whatever the length of the separator, so callers must end their
// entries with a comma and a blank: "A, B, " becomes "A, B". Empty text becomes "None".
QString withoutTrailingSeparator(QString text, const QString& separator) {
    if (text.contains(separator))
        text.chop(2);
    return text.isEmpty() ? QStringLiteral("None") : text;
}

// The entries a collection enumerates (keys for link and requirement collections).
std::vector<com::Variant> entriesOf(const LateBound& collection) {
    // The enumerator is expected as an array; anything else counts as an empty collection.
    const com::Variant all = collection.call("_NewEnum");
    if (!all.isArray())
        return {};
    std::vector<com::Variant> entries;
    for (const com::Variant& entry : all.toArray().values())
        entries.push_back(entry);
    return entries;
}

}  // namespace

void TextPane::displayMessage(int row) {
    const LateBound item = m_form.rows().item(row);
    if (!item)
        return;
    try {
        // The whole text is put together before setText, so an error while reading the message
        // leaves the previous text in the pane.
        const QString text = ComponentResources::text(318) + QStringLiteral(":\t") + requirementString(item, row) +
                             QStringLiteral("\r\n") + ComponentResources::text(314) + QStringLiteral("\t\t") +
                             participantString(item, row) + QStringLiteral("\r\n") + ComponentResources::text(332) +
                             QStringLiteral("\r\n\r\n") + item.get("Message").toString();
        m_form.txtDiscuss->setText(text);
    } catch (...) {
        const com::Error error = dialogs::currentError();
        // Running out of memory is passed over without a message box; other errors are shown.
        if (error.number() != kOutOfMemory)
            showError(QStringLiteral("frmDiscussMain - DisplayMessage"), error);
    }
}

LateBound TextPane::discussionOf(const LateBound& item, int row) const {
    // A row at indent 0 is the discussion itself. Deeper rows are responses, whose requirements
    // and participants are those of their root discussion.
    return m_form.rows().indent(row) != 0 ? item.object("RootDiscussion") : item;
}

QString TextPane::requirementString(const LateBound& item, int row) {
    QString text;
    try {
        const LateBound links = discussionOf(item, row).object("DiscussionRequirements");
        // With no links the text stays empty and ends up as "None", without a query to the
        // project.
        if (links && links.get("Count").toLong() > 0) {
            const std::vector<com::Variant> keys = entriesOf(links);
            // A zero-based array with inclusive bounds: three keys give 0 to 2.
            com::SafeArray array(com::VarType::Variant, {com::Bounds{0, int32_t(keys.size()) - 1}});
            for (size_t i = 0; i < keys.size(); ++i)
                array.at(int32_t(i)) = keys[i];
            const LateBound requirements = m_form.project().object("GetRequirements", com::Variant(array), int32_t(12), int32_t(2),
                                                                   int32_t(0), int32_t(1000), int32_t(2));
            if (!requirements)
                return QStringLiteral("None");
            for (const com::Variant& entry : entriesOf(requirements)) {
                // An entry for which Item gives no object is skipped and leaves no gap in the
                // list.
                const LateBound requirement = requirements.object("Item", entry, int32_t(1));
                if (requirement)
                    text += requirement.get("Tag", int32_t(2)).toString() + QStringLiteral(", ");
            }
        }
        return withoutTrailingSeparator(text, QStringLiteral(", "));
    } catch (...) {
        // After an error the tags gathered so far are returned as they are, without passing
        // through withoutTrailingSeparator.
        showError(QStringLiteral("frmDiscussMain - GetRequirementString"), dialogs::currentError());
        return text;
    }
}

QString TextPane::participantString(const LateBound& item, int row) {
    QString text;
    try {
        const LateBound discussion = discussionOf(item, row);
        // Appends the names of one kind of participant to the shared text. The return on missing
        // links leaves just this lambda, so the other kind is still listed.
        const auto names = [&](const char* linksName, const char* collectionName) {
            const LateBound links = discussion.object(linksName);
            if (!links)
                return;
            const LateBound members = m_form.project().object(collectionName);
            for (const com::Variant& entry : entriesOf(links))
                if (const LateBound member = members.object("Item", entry, int32_t(1)))
                    text += member.get("Name").toString() + QStringLiteral(", ");
        };
        // Users come before groups in the same list, and the ending is trimmed once after both.
        names("DiscussionUsers", "Users");
        names("DiscussionGroups", "Groups");
        return withoutTrailingSeparator(text, QStringLiteral(","));
    } catch (...) {
        showError(QStringLiteral("frmDiscussMain - GetParticipantString"), dialogs::currentError());
        return text;
    }
}

}  // namespace vldiscussiongui
