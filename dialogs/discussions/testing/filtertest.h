#pragma once

#include "discussionfilter.h"
#include "frmdiscussfilter.h"

#include "discussionfixture.h"

#include "repository/model/requirement.h"
#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/textbox.h"

#include <functional>

namespace vldiscussiongui::testing {

// What the filter tests share: filter objects made as the broker makes them, the window shown
// with a step, and the criteria the window shows.
class FilterTest : public DiscussionTest {
protected:
    // DisplayFilter(project of `login`, mode 2, type 0): unshown, its lists filled.
    com::Ptr<DiscussionFilter> displayFilter(const QString& login = QStringLiteral("ann")) {
        com::Variant project(sample->open(login));
        return application->displayFilter(project, 2, 0);
    }
    // Shows the filter; `step` runs while the window waits and must end it.
    void show(DiscussionFilter& filter, const std::function<void(FrmDiscussFilter&)>& step) {
        harness.whenShown(QStringLiteral("frmDiscussFilter"), [step](ui::Form& form) { step(static_cast<FrmDiscussFilter&>(form)); });
        bool onTop = true;
        filter.show(onTop);
    }
    // The checked criteria with their inputs, "Text=...", "Requirement=...", "User=...",
    // "Priority=...", "Status=...", "Read=..."; an input enabled without its box, or the reverse,
    // shows as "!<name>".
    static QStringList shown(const FrmDiscussFilter& form) {
        QStringList criteria;
        const auto add = [&](const char* name, const ui::CheckBox* box, const QWidget* input, const QString& value) {
            const bool checked = box->value() == 1;
            if (checked != input->isEnabled())
                criteria << u'!' + QLatin1String(name);
            if (checked)
                criteria << QLatin1String(name) + u'=' + value;
        };
        add("Text", form.chkText, form.txtText, form.txtText->text());
        add("Requirement", form.chkRequirement, form.txtRequirement, form.txtRequirement->text());
        add("User", form.chkUser, form.cboUser, form.cboUser->text());
        add("Priority", form.chkPriority, form.cboPriority, form.cboPriority->text());
        add("Status", form.chkStatus, form.cboStatus, form.cboStatus->text());
        add("Read", form.chkHasRead, form.cboHasRead, form.cboHasRead->text());
        return criteria;
    }
    QString tagOf(int32_t requirementKey) { return sample->tagOf(requirementKey); }

    com::Ptr<Application> application = newApplication();
};

}  // namespace vldiscussiongui::testing
