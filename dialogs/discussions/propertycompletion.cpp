/*
 * Carries the OK button, Cancel button and close box of the properties window through to its end.
 * Each path first stores the current tab; OK then creates or saves the discussion through
 * processOK, while Cancel and the close box go through processCancel, which may ask first. Object
 * model errors raised under processOK reach handleFailure, which decides whether the window may go
 * or has to stay. These decisions travel back as bools, and closingSteps runs after OK only when
 * both the guarded work and the decision allow it.
 */
#include "propertycompletion.h"

#include "discussionlog.h"

#include "application.h"
#include "componentresources.h"
#include "discussionproperty.h"
#include "emailconfiguration.h"
#include "errorbox.h"
#include "frmdiscussproperty.h"
#include "utilities/objectmodel.h"
#include "participantstab.h"
#include "requirementstab.h"
#include "textrules.h"

#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/doevents.h"
#include "ui/msgboxstyle.h"
#include "ui/textbox.h"
#include "vb/textfunctions.h"

namespace vldiscussiongui {

namespace {

using dialogs::LateBound;

// The question before a discussion's entries are discarded.
constexpr int32_t kDiscardIt = 409;
// processCancel pairs these texts: kNewNotSaved is followed by kDiscardIt, kChangesNotSaved by
// kDiscardThem.
constexpr int32_t kNewNotSaved = 418;
constexpr int32_t kChangesNotSaved = 419;
constexpr int32_t kDiscardThem = 420;

QString place(const char* procedure) {
    return QStringLiteral("frmDiscussProperty - ") + QLatin1String(procedure);
}

}  // namespace

PropertyCompletion::PropertyCompletion(FrmDiscussProperty& form) : m_form(form) {
    // The form is the context object, so Qt drops both connections when the form is destroyed. The
    // lambdas capture this, so this object has to live as long as the form can still emit clicks.
    QObject::connect(form.cmdOK, &ui::CommandButton::clicked, &form, [this] { okClicked(); });
    QObject::connect(form.cmdCancel, &ui::CommandButton::clicked, &form, [this] { cancelClicked(); });
}

void PropertyCompletion::okClicked() {
    bool close = false;
    // When the guarded body throws, close is still false and done tells that it did not finish;
    // either one keeps the window open.
    const bool done = reportFailure(place("cmdOK_Click"), [&] {
        m_form.storeCurrentTab();
        close = processOK();
    });
    if (done && close)
        closingSteps();
}

void PropertyCompletion::cancelClicked() {
    reportFailure(place("cmdCancel_Click"), [&] {
        m_form.storeCurrentTab();
        if (processCancel())
            m_form.hide();
    });
}

bool PropertyCompletion::queryUnload(ui::Form::UnloadMode mode) {
    // Storing the tab and asking are guarded separately, so a failure in the first does not skip
    // the question.
    passingOver(place("Form_QueryUnload"), [&] { m_form.storeCurrentTab(); });
    bool mayClose = true;
    // processCancel is reached only for ControlMenu. Other unload modes short-circuit to true and
    // ask nothing.
    passingOver(place("Form_QueryUnload"), [&] { mayClose = mode != ui::Form::UnloadMode::ControlMenu || processCancel(); });
    return mayClose;
}

bool PropertyCompletion::processOK() {
    m_form.setNotTopMost();
    try {
        if (m_form.isNewDiscussion()) {
            // Once an earlier OK has created the discussion but failed to store it, the dialog
            // already holds it. The next OK then skips the subject check and goes on to Save.
            if (!m_form.vlDialog()->discussion() && !validateNewDiscussion())
                return false;
            createNewDiscussion();
        } else {
            saveExistingDiscussion();
        }
        return true;
    } catch (const com::Error& error) {
        return handleFailure(error);
    }
}

void PropertyCompletion::createNewDiscussion() {
    DiscussionProperty& dialog = *m_form.vlDialog();
    if (!dialog.discussion()) {
        const int32_t priority = m_form.cboPriority->itemData(m_form.cboPriority->listIndex());
        const int32_t restriction = m_form.participants().restriction();
        const LateBound users = m_form.participants().discussionUsers();
        const LateBound groups = m_form.participants().discussionGroups();
        const LateBound requirements = m_form.requirements().discussionRequirements();
        const LateBound created = LateBound(dialog.discussions())
                                      .object("Add", vb::trim(m_form.txtSubject->text()), vb::trim(m_form.txtText->text()),
                                              priority, restriction, users.ptr(), groups.ptr(), requirements.ptr());
        // Kept in the dialog before Save is tried, so that a second OK after a failed Save finds
        // this discussion instead of adding another.
        dialog.setDiscussion(created.ptr());
    }
    const LateBound discussion(dialog.discussion());
    if (!discussion)
        return;
    // Has to come before Save, because Save is the call that can fail with kMailNotSent.
    checkEmailConfiguration(discussion);
    try {
        discussion.call("Save");
    } catch (const com::Error& error) {
        // Stored, only its notification failed: listed all the same, so that nobody makes it again.
        if (error.number() == dialogs::objectmodel::kMailNotSent)
            listInParentWindow(discussion);
        // Passed on to handleFailure, which shows the message and, for kMailNotSent, lets the
        // window close.
        throw;
    }
    discussion.let("HasCurrentUserRead", false);
    listInParentWindow(discussion);
}

void PropertyCompletion::listInParentWindow(const LateBound& discussion) {
    if (m_form.application().isMainLoaded() && m_form.parentForm()) {
        // Set here as well, because the mail failure path arrives without passing the assignment
        // at the end of createNewDiscussion.
        discussion.let("HasCurrentUserRead", false);
        m_form.parentForm()->addDiscussion(discussion);
    }
}

void PropertyCompletion::saveExistingDiscussion() {
    // A dialog opened read-only, like a project opened read-only, saves nothing.
    if (m_form.isProjectReadOnly() || m_form.isReadOnlyDisplay() || !m_form.discussion())
        return;
    const LateBound& discussion = m_form.discussion();
    // A discussion that was closed when the dialog opened and still is has nothing to save.
    if (discussion.get("Status").toLong() != 2 || !m_form.wasClosed())
        discussion.call("Save");
}

bool PropertyCompletion::handleFailure(const com::Error& error) {
    const QString& title = m_form.application().messageTitle();
    if (error.number() == dialogs::objectmodel::kWriteRefused) {
        const LateBound discussion(m_form.isNewDiscussion() ? m_form.vlDialog()->discussion() : m_form.discussion().ptr());
        // Leaves processOK as an exception, so okClicked reports it and the window stays.
        if (!discussion)
            throw error;  // nothing to revert: the creation itself was refused
        discussion.call("Revert");
        return true;
    }
    m_form.setNotTopMost();
    m_form.messageBox(error.description(), ui::msgbox::Information, title);
    // The discussion is already stored at this point, so the window may close even for a new one.
    if (error.number() == dialogs::objectmodel::kMailNotSent)
        return true;
    // A new discussion that could not be created or stored stays in the window, as entered.
    return !m_form.isNewDiscussion();
}

bool PropertyCompletion::validateNewDiscussion() {
    bool valid = false;
    reportFailure(place("ValidateNewDiscussion"), [&] {
        QString subject = vb::trim(m_form.txtSubject->text());
        // This cleaned copy serves the check alone; createNewDiscussion reads the text box again.
        subject = vb::trim(flattenLineBreaks(subject));
        if (!subject.isEmpty()) {
            valid = true;
            return;
        }
        m_form.setNotTopMost();
        m_form.messageBox(ComponentResources::text(410), ui::msgbox::Exclamation | ui::msgbox::OKOnly,
                          m_form.application().messageTitle());
        m_form.txtSubject->setFocus();
    });
    return valid;
}

bool PropertyCompletion::processCancel() {
    // Stays false after the answer No and after a failure, including a failed Revert, so the
    // window remains open in these cases.
    bool mayClose = false;
    reportFailure(place("ProcessCancel"), [&] {
        const bool isNew = m_form.isNewDiscussion();
        // Without a discussion the second branch is false, and the window closes without a
        // question.
        const bool ask = isNew ? m_form.newDiscussionChanged() : m_form.discussion() && m_form.discussion().get("IsModified").toBool();
        if (ask) {
            m_form.setNotTopMost();
            const int answer = m_form.messageBox(ComponentResources::text(isNew ? kNewNotSaved : kChangesNotSaved) +
                                                     QStringLiteral("\r\n\r\n") +
                                                     ComponentResources::text(isNew ? kDiscardIt : kDiscardThem),
                                                 ui::msgbox::YesNo | ui::msgbox::Question,
                                                 m_form.application().messageTitle());
            if (answer == ui::msgbox::AnswerNo)
                return;
            if (isNew)
                m_form.setDialogCanceled(true);
            else
                m_form.discussion().call("Revert");
        }
        mayClose = true;
    });
    return mayClose;
}

void PropertyCompletion::closingSteps() {
    // Guarded on its own, so that the window is still hidden when the desktop application cannot
    // be reached.
    passingOver(place("cmdOK_Click"), [&] { m_form.application().guiApp().call("RefreshDiscussionIndicators"); });
    m_form.hide();
    ui::doEvents(4);
}

}  // namespace vldiscussiongui
