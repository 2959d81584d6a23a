/*
 * Builds a properties dialog with four tabs that brings many kinds of control together on one
 * form, filled with fixed sample data. The constructor creates and connects the controls, and
 * onLoad() fills them. The package tree is read one level at a time: readChildren() adds the
 * children of a node when it is first expanded, and puts a placeholder below each child that has
 * children of its own. A node's checked flag records that it has been read.
 */
#include "ui/testing/samplepropertiesform.h"

#include "ui/checkbox.h"
#include "ui/colors.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/controlevents.h"
#include "ui/datetimepicker.h"
#include "ui/frame.h"
#include "ui/imagelist.h"
#include "ui/label.h"
#include "ui/listview.h"
#include "ui/menu.h"
#include "ui/optionbutton.h"
#include "ui/pane.h"
#include "ui/progressbar.h"
#include "ui/services.h"
#include "ui/tabcontrol.h"
#include "ui/textbox.h"
#include "ui/timer.h"
#include "ui/treeview.h"
#include "ui/vscrollbar.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace ui::testing {
namespace {
// A thread mark: a box with a plus (collapsed) or a minus (expanded).
QIcon threadMark(bool collapsed) {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(QColor(128, 128, 128));
    g.setBrush(Qt::white);
    // With a pen one pixel wide this covers pixels 3 to 12, so a stroke from 5 to 10 leaves the
    // same gap at its left and right ends.
    g.drawRect(3, 3, 9, 9);
    g.setPen(Qt::black);
    g.drawLine(5, 7, 10, 7);
    // The level stroke is drawn in both cases, and the upright one turns the minus into a plus.
    if (collapsed)
        g.drawLine(7, 5, 7, 10);
    return QIcon(p);
}

// The icons come from the application's current style, so their look changes with it.
QIcon standard(QStyle::StandardPixmap which) { return QApplication::style()->standardIcon(which); }

// One row of the package hierarchy. parent holds the key of another row and is empty for the root.
// A key must end in one letter after its number, because readChildren() swaps that letter to make
// the placeholder's key.
struct Package {
    const char* key;
    const char* parent;
    const char* name;
};
// The package hierarchy the tree reads level by level.
constexpr Package PackageRows[] = {
    {"1P", "", "Sample Project"}, {"2P", "1P", "Use Cases"},  {"3P", "1P", "Features"},
    {"4P", "2P", "Actors"},       {"5P", "2P", "Flows"},      {"6P", "5P", "Ordering"},
};
}  // namespace

SamplePropertiesForm::SamplePropertiesForm(Services& services) : Form(QStringLiteral("frmSampleProperties"), services) {
    setDesignSize(7035, 4665);
    setCaption(QStringLiteral("Requirement Properties: FEAT12: Export to spreadsheet"));
    clearIcon();

    tabs = add<TabControl>(QStringLiteral("vsTab1"), {120, 120, 6795, 3855});
    general = tabs->addPane(QStringLiteral("vsElasticText"));
    options = tabs->addPane(QStringLiteral("vsElasticOptions"));
    discussions = tabs->addPane(QStringLiteral("vsElasticDiscussions"));
    packages = tabs->addPane(QStringLiteral("vsElasticPackages"));
    // One caption for each pane, parted by '|', in the order the panes were added. The help topics
    // further down follow the same order.
    tabs->setCaption(QStringLiteral("General|Options|Discussions|Packages"));

    add<Label>(QStringLiteral("lblType"), {120, 180, 1095, 255}, general)->setCaption(QStringLiteral("T&ype:"));
    type = add<ComboBox>(QStringLiteral("cmbReqType"), {1320, 120, 5160, 315}, general);
    add<Label>(QStringLiteral("Label1"), {120, 600, 1095, 255}, general)->setCaption(QStringLiteral("&Name:"));
    name = add<TextBox>(QStringLiteral("txtReqName"), {1320, 540, 5160, 315}, general);
    name->setMaxLength(128);
    add<Label>(QStringLiteral("lblText"), {120, 1020, 1095, 255}, general)->setCaption(QStringLiteral("Te&xt:"));
    text = add<TextBox>(QStringLiteral("txtReqText"), {1320, 960, 5160, 1335}, general, true, TextBox::ScrollBars::Vertical);
    add<Label>(QStringLiteral("lblPackage"), {120, 2460, 1095, 255}, general)->setCaption(QStringLiteral("&Package:"));
    package = add<TextBox>(QStringLiteral("txtPackage"), {1320, 2400, 3960, 315}, general);
    package->setReadOnlyLook(true);
    browse = add<CommandButton>(QStringLiteral("cmdSelectPackage"), {5400, 2400, 1080, 315}, general);
    browse->setCaption(QStringLiteral("Bro&wse..."));
    add<Label>(QStringLiteral("lblLocation"), {120, 2880, 1095, 255}, general)->setCaption(QStringLiteral("&Location:"));
    add<Label>(QStringLiteral("lblReqLocation"), {1320, 2880, 5160, 255}, general)
        ->setCaption(QStringLiteral("Database (not held in a document)"));

    restrict = add<CheckBox>(QStringLiteral("chkRestrict"), {240, 180, 3000, 300}, options);
    restrict->setCaption(QStringLiteral("&Restrict to participants"));
    auto* direction = add<Frame>(QStringLiteral("fraDirection"), {240, 600, 2400, 900}, options);
    direction->setCaption(QStringLiteral("Direction"));
    // Both options have the frame as their parent, and radio buttons of one parent exclude each
    // other, so choosing Up clears Down.
    up = add<OptionButton>(QStringLiteral("optUp"), {150, 280, 1800, 255}, direction);
    up->setCaption(QStringLiteral("U&p"));
    down = add<OptionButton>(QStringLiteral("optDown"), {150, 560, 1800, 255}, direction);
    down->setCaption(QStringLiteral("&Down"));
    down->setValue(true);
    add<Label>(QStringLiteral("lblDue"), {3000, 660, 900, 255}, options)->setCaption(QStringLiteral("D&ue:"));
    due = add<DateTimePicker>(QStringLiteral("dtpDue"), {3900, 600, 2400, 315}, options);
    due->setCheckBox(true);
    add<Label>(QStringLiteral("lblProgress"), {240, 1740, 1800, 255}, options)->setCaption(QStringLiteral("Conversion:"));
    progress = add<ProgressBar>(QStringLiteral("pbProgress"), {240, 2040, 5400, 255}, options);
    scroll = add<VScrollBar>(QStringLiteral("VScroll1"), {6000, 180, 255, 2415}, options);
    scroll->setMax(405);
    // The step is as large as the maximum, so a single step from 0 reaches the end.
    scroll->setSmallChange(405);

    // The order of these icons matters, as fillThreads() picks them by position counted from 1: 1
    // is a discussion, 2 a response and 3 a closed one.
    smallIcons = addComponent<ImageList>(QStringLiteral("ilSmallIcons"));
    smallIcons->add(QStringLiteral("discussion"), standard(QStyle::SP_FileDialogDetailedView));
    smallIcons->add(QStringLiteral("response"), standard(QStyle::SP_FileIcon));
    smallIcons->add(QStringLiteral("closed"), standard(QStyle::SP_FileDialogInfoView));
    // Picked by position too: 1 is collapsed and 2 is expanded, while rows without a thread mark
    // use 0.
    stateIcons = addComponent<ImageList>(QStringLiteral("ilStateIcons"));
    stateIcons->add(QStringLiteral("collapsed"), threadMark(true));
    stateIcons->add(QStringLiteral("expanded"), threadMark(false));
    threads = add<ListView>(QStringLiteral("ldiscuss"), {120, 120, 6495, 3135}, discussions);
    threads->setSmallIcons(smallIcons);
    threads->setStateImages(stateIcons);
    threads->setMultiSelect(true);
    threads->setLabelEdit(ListView::LabelEdit::Manual);
    threads->addColumn(QStringLiteral("Subject"), 3600, 0, QStringLiteral("323"));
    threads->addColumn(QStringLiteral("From"), 1000, 0, QStringLiteral("324"));
    threads->addColumn(QStringLiteral("Sent"), 1700, 0, QStringLiteral("325"));

    // Used by name and not by position: the expand and collapse handlers below switch a node
    // between "open" and "closed".
    folderIcons = addComponent<ImageList>(QStringLiteral("imgPackages"));
    folderIcons->add(QStringLiteral("open"), standard(QStyle::SP_DirOpenIcon));
    folderIcons->add(QStringLiteral("closed"), standard(QStyle::SP_DirClosedIcon));
    tree = add<TreeView>(QStringLiteral("tvPack"), {120, 120, 6495, 3135}, packages);
    tree->setImageList(folderIcons);
    // The node arrives as const, so the handler changes it through a copy, much as readChildren()
    // does through what tree->node() returns.
    connect(tree, &TreeView::nodeExpand, this, [this](const TreeNode& node) {
        TreeNode n = node;
        n.setImage(QStringLiteral("open"));
        // A checked node has its children already, so opening it again must not add them a second
        // time.
        if (!n.checked())
            readChildren(n.key());
    });
    // Only the icon changes. The children and the checked flag stay, so the next expansion reads
    // nothing.
    connect(tree, &TreeView::nodeCollapse, this, [](const TreeNode& node) {
        TreeNode n = node;
        n.setImage(QStringLiteral("closed"));
    });

    timer = addComponent<Timer>(QStringLiteral("Timer1"));
    timer->setInterval(250);
    // Starts switched off, so it does not tick until something enables it.
    timer->setEnabled(false);

    rowMenu = addComponent<Menu>(QStringLiteral("mnuRightClick"));
    rowMenu->addItem(QStringLiteral("mnuMarkRead"), QStringLiteral("Mark R&ead"));
    rowMenu->addSeparatorItem();
    rowMenu->addItem(QStringLiteral("mnuReply"), QStringLiteral("&Reply..."));
    rowMenu->addItem(QStringLiteral("mnuDelete"), QStringLiteral("&Delete"));
    // Button 2 is the right mouse button; the others do nothing here.
    connect(ControlEvents::of(threads), &ControlEvents::mouseDown, this, [this](int button, int, double, double) {
        if (button == 2)
            popupMenu(*rowMenu);
    });

    ok = add<CommandButton>(QStringLiteral("cmdOK"), {3360, 4140, 1095, 375});
    ok->setCaption(QStringLiteral("OK"));
    cancel = add<CommandButton>(QStringLiteral("cmdCancel"), {4560, 4140, 1095, 375});
    cancel->setCaption(QStringLiteral("Cancel"));
    help = add<CommandButton>(QStringLiteral("cmdHelp"), {5760, 4140, 1095, 375});
    help->setCaption(QStringLiteral("&Help"));
    setDefaultButton(ok);
    setCancelButton(cancel);
    setHelpButton(help);
    // OK and Cancel both just hide the form, so its controls can still be read afterwards and
    // nothing records which of the two was used.
    connect(ok, &CommandButton::clicked, this, &QWidget::hide);
    connect(cancel, &CommandButton::clicked, this, &QWidget::hide);
    connect(help, &CommandButton::clicked, this, [this] {
        // Indexed by the current tab, so there must be a topic for each pane in the order of the
        // panes: index 1, Options, gives r_options_tab.html. A new pane needs a new entry here.
        static const char* topics[] = {"r_requirement_general_tab_dialog_box.html", "r_options_tab.html",
                                       "r_discussions_tab.html", "r_packages_tab.html"};
        // The this-> is needed because the constructor's parameter of the same name hides the
        // services() method.
        this->services().help().showTopic(QStringLiteral("com.kordan.veltra.help/reference/") +
                                        QString::fromLatin1(topics[tabs->currentTab()]),
                                    hwnd());
    });
}

void SamplePropertiesForm::onLoad() {
    type->addItem(QStringLiteral("FEAT: Feature"), 12);
    type->addItem(QStringLiteral("SR: Supplementary Requirement"), 14);
    type->addItem(QStringLiteral("UC: Use Case"), 15);
    // Comes after the items, since index 0 has to exist before it can be selected.
    type->setListIndex(0);
    name->setText(QStringLiteral("Export to spreadsheet"));
    text->setText(QStringLiteral("The user can export the requirements shown in a view to a spreadsheet,\r\n"
                                 "keeping the attribute columns and their order."));
    package->setText(QStringLiteral("Features (root)"));
    due->setValue(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
    progress->setProgress(66);
    fillThreads();
    // The root is added by hand, because readChildren() only adds children below a node that
    // exists. Its key and name repeat the first row of PackageRows and have to stay the same as
    // there.
    const TreeNode root = tree->addNode(QString(), TreeView::Relationship::Last, QStringLiteral("1P"),
                                        QStringLiteral("Sample Project"), QStringLiteral("open"));
    // Comes before the expansion, so there are children to show and the root is already checked.
    // If expanding raises nodeExpand, the handler then finds nothing left to read.
    readChildren(root.key());
    tree->node(QStringLiteral("1P")).setExpanded(true);
}

void SamplePropertiesForm::fillThreads() {
    // One row of the discussion list. icon and state are positions in the two image lists, and
    // indent is the depth of a reply, with 0 for the start of a thread.
    struct Thread {
        const char* key;
        const char* subject;
        const char* from;
        const char* sent;
        int icon;
        int state;
        int indent;
    };
    // The rows stand in the order they are shown. No row names the one it answers, so a reply has
    // to follow it directly, one indent deeper: 101L at 0, 104L at 1, 107L at 2.
    static const Thread rows[] = {
        {"101L", "Which spreadsheet formats?", "jkent", "3/4/2024 10:12 AM", 1, 2, 0},
        {"104L", "RE: Which spreadsheet formats?", "mlopez", "3/4/2024 11:40 AM", 2, 1, 1},
        {"107L", "RE: CSV and XLSX both", "jkent", "3/5/2024 9:02 AM", 2, 0, 2},
        {"110L", "Column order on export", "aheld", "3/6/2024 2:30 PM", 1, 0, 0},
        {"113L", "Closed: duplicate of FEAT9", "mlopez", "3/7/2024 4:45 PM", 3, 0, 0},
    };
    for (const Thread& t : rows) {
        // addItem() gives the row that the calls below fill in. The subject is column 0, so From
        // and Sent are columns 1 and 2.
        const int row = threads->addItem(QString::fromLatin1(t.key), QString::fromLatin1(t.subject), t.icon);
        threads->setSubItem(row, 1, QString::fromLatin1(t.from));
        threads->setSubItem(row, 2, QString::fromLatin1(t.sent));
        threads->setStateImage(row, t.state);
        threads->setIndent(row, t.indent);
    }
}

// Adds the direct children of one node from PackageRows and then drops its placeholder. For "2P"
// it adds 4P, which gets no placeholder, and 5P, which gets "5D" below it because 6P names 5P as
// its parent; at the end it removes "2D". The node itself must already be in the tree.
void SamplePropertiesForm::readChildren(const QString& key) {
    // Counts each read, so it shows whether a node was read once or again.
    ++childReads;
    // Tells the expand handler that this node is done, even if no children turn up.
    tree->node(key).setChecked(true);
    for (const Package& p : PackageRows) {
        if (key != QLatin1String(p.parent))
            continue;
        const QString child = QString::fromLatin1(p.key);
        tree->addNode(key, TreeView::Relationship::Child, child, QString::fromLatin1(p.name), QStringLiteral("closed"));
        // Searches the whole table, so a child's own children may stand before or after it.
        bool hasChildren = false;
        for (const Package& q : PackageRows)
            hasChildren = hasChildren || child == QLatin1String(q.parent);
        if (hasChildren)  // a placeholder shows the expand button until the node is read
            tree->addNode(child, TreeView::Relationship::Child, child.chopped(1) + QStringLiteral("D"),
                          QStringLiteral("D"), QStringLiteral("closed"));
    }
    // Swaps the last letter of the key, so "5P" gives "5D", the key used when the node's parent
    // was read. It is removed only after the real children are in, so the node is not left empty
    // in between.
    const QString placeholder = key.chopped(1) + QStringLiteral("D");
    // The root was added without a placeholder, so for "1P" there is no "1D" to remove.
    if (tree->node(placeholder))
        tree->removeNode(placeholder);
}

}  // namespace ui::testing
