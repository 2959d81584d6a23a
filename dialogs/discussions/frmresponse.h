#pragma once

#include "discussionlistwindow.h"
#include "discussionwindow.h"

#include "utilities/latebound.h"

#include <QPointer>

namespace ui {
class CommandButton;
class Frame;
class Label;
class TextBox;
}  // namespace ui

namespace vldiscussiongui {

// frmDiscussReply: the response window. It shows an existing response read-only (author, date
// and time, subject, text; OK disabled), or collects a new response to the current row of the
// Discussions window that opened it: OK replies to that row's discussion or response, marks the
// new response unread and hands it back to the Discussions window; Cancel and the close box ask
// before the typed response is dropped.
class FrmDiscussReply final : public DiscussionWindow {
    Q_OBJECT
public:
    static constexpr const char16_t* kHelpTopic = u"com.kordan.veltra.help/reference/r_discussion_response_dialog_box.html";

    explicit FrmDiscussReply(QWidget* owner = nullptr);
    ~FrmDiscussReply() override;

    ui::Label* lblAuthor;
    ui::Frame* fraAuthor;
    ui::Label* lblAttrAuthor;
    ui::Label* lblDateAndTime;
    ui::Frame* fraDateAndTime;
    ui::Label* lblDateTime;
    ui::Label* lblSubject;
    ui::TextBox* txtSubject;
    ui::Label* lblText;
    ui::TextBox* txtText;
    ui::CommandButton* cmdOK;
    ui::CommandButton* cmdCancel;
    ui::CommandButton* cmdHelp;

    // NewResponse: the window collects a new response.
    bool newResponse() const { return m_newResponse; }
    void setNewResponse(bool isNew) { m_newResponse = isNew; }
    // The response OK created, while OK runs.
    const dialogs::LateBound& response() const { return m_response; }
    DiscussionListWindow* parentForm() const { return m_parentForm; }
    void setParentForm(DiscussionListWindow* window) { m_parentForm = window; }

    // What the Discussions window's Reply command sets before it shows the window: the window
    // replies to `parent`'s current row; the author is the current user, the date and time now,
    // the subject the row's text with "RE: " in front unless it begins so already.
    void prepareReply(DiscussionListWindow& parent, const QString& authorName, const QString& dateAndTime, const QString& rowText);
    // modDiscuss::PopulateResponsePropertyDialog: shows an existing response read-only.
    void showResponse(const dialogs::LateBound& response);

protected:
    void onLoad() override;
    void onActivate() override;
    bool onQueryUnload(UnloadMode mode) override;
    void onUnload() override;

private:
    void design();
    bool validateReplyForm();
    void processOK();
    // Lists a response that was stored although its reply raised (its notification failed).
    void listStoredResponse(const dialogs::LateBound& item, int row, int32_t responseKey);
    bool processCancel();
    void cancelClicked();

    bool m_newResponse = false;
    dialogs::LateBound m_response;
    QPointer<DiscussionListWindow> m_parentForm;
};

}  // namespace vldiscussiongui
