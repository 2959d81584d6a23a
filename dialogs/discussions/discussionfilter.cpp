/*
 * Translates discussion query text into a readable description and into the settings of the filter
 * window. Setting a query stores its two forms, cuts the body into clauses and hands them one by
 * one to the phrase builder, which returns words and changes the window's controls in the same
 * pass. The window is created and loaded on demand, so using it after an unload starts from fresh
 * controls. A failing clause is reported and adds no words, while the clauses after it are still
 * read.
 */
#include "discussionfilter.h"

#include "componentresources.h"
#include "discussionlog.h"
#include "discussionquery.h"
#include "enumeration.h"
#include "errorbox.h"
#include "frmdiscussfilter.h"
#include "requirementkeys.h"
#include "textrules.h"

#include "com/error.h"
#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/textbox.h"

namespace vldiscussiongui {

namespace {

using dialogs::LateBound;

// Character positions of the query and its clauses are 16-bit numbers.
constexpr qsizetype kLongestText = 32767;

// Exactly 32767 characters still pass; one more raises the overflow error.
void requireShortText(const QString& text) {
    if (text.size() > kLongestText)
        throw com::Error(com::kErrOverflow);
}

// Runs one step of a user clause; a failing step is skipped and the log says why.
template <class F>
void skippingFailure(F&& step) {
    passingOver(QStringLiteral("DiscussionFilter - BuildPhrase"), std::forward<F>(step));
}

// Takes every key of a comma list in turn; a piece that is not a number is reported (and gives
// 0) and ends the list.
template <class F>
void forEachKey(QString keys, F&& take) {
    while (!keys.isEmpty()) {
        const QString before = keys;
        const int32_t key = takeFirstKey(keys);
        // takeFirstKey shortens the list it is given. An unchanged list means no progress, and
        // without this exit the loop would not end.
        if (keys == before)
            return;
        take(key);
    }
}

}  // namespace

DiscussionFilter::DiscussionFilter() { filterForm(); }

DiscussionFilter::~DiscussionFilter() {
    // The window was given a pointer back to this object, so it goes first, while the project and
    // Application are still held.
    m_form.reset();
    releaseReferences();
}

FrmDiscussFilter& DiscussionFilter::filterForm() const {
    if (!m_form) {
        m_form = std::make_unique<FrmDiscussFilter>();
        m_form->setVlDialog(const_cast<DiscussionFilter*>(this));
    }
    if (!m_form->isLoaded())
        m_form->load();
    return *m_form;
}

ui::Form& DiscussionFilter::window() const { return filterForm(); }

void DiscussionFilter::ownShow(bool onTop) {
    FrmDiscussFilter& form = filterForm();
    form.showModeless();
    if (onTop)
        form.setTopMost();
    else
        form.setNotTopMost();
    // Blocks until the window is hidden, so the stacking has to be set before it. The unload
    // afterwards drops the controls; the query, its description and the user key live on in this
    // object.
    form.showAndWait();
    form.unload(ui::Form::UnloadMode::Code);
}

void DiscussionFilter::setProjectFriend(LateBound project) {
    setProject(std::move(project));
    if (!this->project())
        return;
    populateUserList();
    populateFilterLists();
}

void DiscussionFilter::populateUserList() {
    reportFailure(QStringLiteral("frmDiscussFilter - PopulateUserList"), [&] {
        ui::ComboBox& list = *filterForm().cboUser;
        // A list that has entries is kept with its selection. After an unload it is empty and gets
        // filled again.
        if (list.listCount() > 0)
            return;
        list.clear();
        const LateBound users = project().object("Users");
        if (!users)
            return;
        for (const LateBound& user : membersOf(users)) {
            if (!user.get("IsActive").toBool())
                continue;
            const int32_t key = user.get("Key").toLong();
            const int index = list.addItem(user.get("Name").toString(), key);
            // The key comes from an earlier query. Preselecting its user does not tick chkUser.
            if (key == m_userKey)
                list.setListIndex(index);
        }
    });
}

void DiscussionFilter::populateFilterLists() {
    reportFailure(QStringLiteral("frmDiscussFilter - PopulateFilterLists"), [&] {
        FrmDiscussFilter& form = filterForm();
        const auto fill = [](ui::ComboBox& list, int32_t firstText, int32_t count) {
            list.clear();
            // The item data count from 1 like the numbers in a query: the third priority, text
            // 336, carries 3 and matches "Priority" in 3.
            for (int32_t i = 0; i < count; ++i)
                list.addItem(ComponentResources::text(firstText + i), i + 1);
        };
        fill(*form.cboPriority, 334, 3);
        fill(*form.cboStatus, 337, 2);
        fill(*form.cboHasRead, 339, 2);
    });
}

void DiscussionFilter::setQueryString(const QString& query) {
    m_protectedQuery = query;
    m_plainQuery = restoreAnds(query);
    // Clauses are cut from the text as given, where an AND inside a value may be a marker; the
    // words return only in the finished description.
    m_description = restoreAnds(buildFilterDescription(query));
}

QString DiscussionFilter::buildFilterDescription(const QString& query) {
    QString description;
    reportFailure(QStringLiteral("modDiscuss - BuildFilterDescription"), [&] {
        if (query.isEmpty()) {
            description = ComponentResources::text(1001);
            return;
        }
        requireShortText(query);
        const qsizetype dot = query.indexOf(u'.');
        if (dot < 0)
            throw com::Error(com::kErrInvalidProcedureCall);
        // A query on something else is no error: the description just stays empty.
        if (query.left(dot).toUpper() != u"DISCUSSION")
            return;
        // The body lies between the first "(" and the last character (the closing parenthesis).
        const qsizetype open = query.indexOf(u'(');
        // For discussion.criteria("Status" in 1) the parenthesis is at 19 and the size is 34, so
        // 13 characters from 20 on are taken: "Status" in 1.
        const QString body = query.mid(open + 1, query.size() - open - 2);
        for (const QString& clause : DiscussionQuery::splitClauses(body))
            description += buildPhrase(clause);
        description = description.trimmed();
        // Phrases end in a comma and a blank, so the last one leaves a comma to cut off.
        if (description.endsWith(u','))
            description = description.chopped(1).trimmed();
        if (description.isEmpty())
            description = ComponentResources::text(1001);
    });
    return description;
}

QString DiscussionFilter::buildPhrase(const QString& clause) {
    QString phrase;
    reportFailure(QStringLiteral("modDiscuss - BuildPhrase"), [&] { phrase = buildPhraseOrThrow(clause); });
    return phrase;
}

QString DiscussionFilter::buildPhraseOrThrow(const QString& clause) {
    if (clause.isEmpty())
        return {};
    requireShortText(clause);
    // Positions count from 1 as the clause is read: q1 and q2 enclose the field name.
    const qsizetype q1 = clause.indexOf(u'"') + 1;
    const qsizetype q2 = q1 > 0 ? clause.indexOf(u'"', q1) + 1 : 0;
    if (q2 == 0)
        throw com::Error(com::kErrInvalidProcedureCall);
    // The length is counted from the start of the clause, so the name is exact only when the
    // clause opens with its quote. In ("UserKey" in 7 the quotes give 2 and 10, and the 8
    // characters taken are UserKey". With NOT in front of "HASREAD" still more follows the name.
    // The comparisons below depend on both results.
    const QString field = clause.mid(q1, q2 - 2);
    const QString key = field.toUpper();
    const auto numberValue = [&] {
        // For "Status" in 1, q2 is 8, the two characters from 9 are "in" and the value starts at
        // 11. Without IN one operator character is skipped, so "Priority"=1 gives 1 but "Priority"
        // = 1 gives "= 1", which is no number.
        const bool in = clause.mid(q2 + 1, 2).toUpper().trimmed() == u"IN";
        return clause.mid(in ? q2 + 3 : q2 + 1, 1000).trimmed();
    };
    FrmDiscussFilter& form = filterForm();
    QString phrase;

    if (key == u"REQUIREMENTKEY") {
        QStringList tags;
        forEachKey(numberValue(), [&](int32_t requirementKey) {
            const LateBound requirement = project().object("GetRequirement", requirementKey, int32_t(1), int32_t(2), int32_t(0));
            // A key without a requirement is left out; if none is found, neither phrase nor
            // controls change.
            if (requirement)
                tags << requirement.get("Tag", int32_t(2)).toString();
        });
        if (!tags.isEmpty()) {
            phrase = ComponentResources::text(328) + tags.join(QStringLiteral(", "));
            form.txtRequirement->setEnabled(true);
            form.txtRequirement->setText(tags.join(QStringLiteral(", ")));
            form.chkRequirement->setValue(1);
        }
    } else if (key == u"SUBJECT") {
        const qsizetype q3 = clause.indexOf(u'"', q2) + 1;
        if (q3 == 0)
            throw com::Error(com::kErrInvalidProcedureCall);
        // In "subject"Like"%a%" q2 is 9 and q3 is 14, which leaves the four letters of Like.
        QString op = clause.mid(q2, q3 - q2 - 1);
        if (op.trimmed() == u"Like")
            op = QStringLiteral("includes");
        const QString value = DiscussionQuery::unquoted(clause.mid(q3, clause.size() - q3 - 1));
        phrase = ComponentResources::text(1009) + op + QStringLiteral(" '") + removePercent(value) + QStringLiteral("' ");
        // A text box already in use keeps its content, so a second query changes the description
        // but not the control.
        if (form.chkText->value() == 0) {
            form.txtText->setEnabled(true);
            form.txtText->setText(restoreAnds(value));
            form.chkText->setValue(1);
        }
    } else if (key == u"USERKEY" || key == u"USERKEY\"") {
        const QString value = numberValue();
        QString userPart = value;
        QStringList names;
        int32_t lastKey = 0;
        skippingFailure([&] {
            // Cuts the group part off: 7 or "GroupKey" in 3) becomes 7.
            const qsizetype orAt = value.toUpper().indexOf(QStringLiteral("OR"));
            if (orAt >= 0)
                userPart = value.left(orAt).trimmed();
        });
        skippingFailure([&] { m_userKey = com::Variant(userPart).toLong(); });
        skippingFailure([&] {
            forEachKey(userPart, [&](int32_t userKey) {
                // Noted before the name is looked up, so the list can still be set when that
                // lookup fails.
                lastKey = userKey;
                names << project().object("User", userKey, int32_t(1)).get("Name").toString();
            });
        });
        phrase = ComponentResources::text(1002) + QStringLiteral(" = ") + names.join(QStringLiteral(", "));
        skippingFailure([&] {
            if (form.chkUser->value() != 0)
                return;
            form.cboUser->setEnabled(true);
            for (int i = 0; i < form.cboUser->listCount(); ++i)
                if (form.cboUser->itemData(i) == lastKey) {
                    form.cboUser->setListIndex(i);
                    break;
                }
            form.chkUser->setValue(1);
        });
    } else if (key == u"PRIORITY" || key == u"STATUS") {
        const bool priority = key == u"PRIORITY";
        const int32_t n = com::Variant(numberValue()).toLong();
        const int32_t count = priority ? 3 : 2;
        // Priority 3 reads text 1005 and status 2 reads text 338.
        if (n >= 1 && n <= count)
            phrase = ComponentResources::text((priority ? 1003 : 337) + n - 1);
        ui::CheckBox* box = priority ? form.chkPriority : form.chkStatus;
        ui::ComboBox* list = priority ? form.cboPriority : form.cboStatus;
        if (box->value() == 0) {
            // Set before the box is ticked: a number beyond the list, such as priority 4, fails
            // here and leaves the box unticked.
            list->setListIndex(n - 1);
            list->setEnabled(true);
            box->setValue(1);
        }
    } else if (key == u"HASREAD" || field.contains(QStringLiteral("HASREAD"))) {
        const bool read = key == u"HASREAD";
        phrase = ComponentResources::text(read ? 1006 : 1007);
        // Unlike the text, priority and status boxes, this one is set without a look at its
        // present state, so the last query decides.
        form.cboHasRead->setListIndex(read ? 0 : 1);
        form.cboHasRead->setEnabled(true);
        form.chkHasRead->setValue(1);
    }

    phrase += QStringLiteral(", ");
    // A clause that gave no words is now a lone comma and counts as empty.
    return phrase.trimmed() == u"," ? QString() : phrase;
}

QString DiscussionFilter::removePercent(const QString& value) {
    QString result = value;
    reportFailure(QStringLiteral("modDiscuss - RemovePercent"), [&] { result.remove(u'%'); });
    return result;
}

const com::DispatchTable& DiscussionFilter::dispatchTable() {
    using D = DiscussionFilter;
    static const auto table = defaultInterface(
        u"DiscussionFilter", kNoMembers,
        [](auto& own) {
            own.let("QueryString", &D::setQueryString)
                .get("QueryString", &D::queryString)
                .let("FilterDescription", &D::setFilterDescription)
                .get("FilterDescription", &D::filterDescription)
                .let("QueryToParse", &D::setQueryToParse)
                .get("QueryToParse", &D::queryToParse);
        },
        [](auto& afterHelp) { afterHelp.get("QueryStringNoAnd", &D::queryStringNoAnd); });
    return table;
}

}  // namespace vldiscussiongui
