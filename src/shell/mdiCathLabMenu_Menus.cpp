// The main window's menu bar, its two pop-up menus and its toolbar. What each item does is in
// mdiCathLabMenu_Actions.cpp.
#include "platform/text/Twips.h"
#include "platform/ui/ProgramStyle.h"
#include "shell/mdiCathLabMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>

namespace {
// One menu item: its object name, caption and handler; visible and enabled as the window loads.
QAction* item(mdiCathLabMenu* w, QMenu* menu, const char* name, const QString& caption, void (mdiCathLabMenu::*handler)(),
              bool visible = true, bool enabled = true)
{
    // Owned by the window, not by the menu: addAction() takes no ownership, and some items have no
    // menu at all.
    auto* a = new QAction(caption, w);
    a->setObjectName(QString::fromLatin1(name));
    // The two flags are separate. mnuLedger starts visible but greyed, mnuAudit hidden and
    // disabled, so showing mnuAudit takes a change of both.
    a->setVisible(visible);
    a->setEnabled(enabled);
    // Without a handler nothing is connected, and the item would do nothing even if shown and
    // enabled. The window is the connection's context, so the connection ends with it.
    if (handler) QObject::connect(a, &QAction::triggered, w, [w, handler] {
        // a local, not the capture: gcc 12's -fsanitize=undefined miscompiles (capture->*pmf)()
        mdiCathLabMenu* const window = w;
        (window->*handler)();
    });
    // No menu means an item that stands on the bar itself, such as mnuRecvbles; buildMenus then
    // adds it to the bar.
    if (menu) menu->addAction(a);
    return a;
}

// The bar's item chosen by the keys is drawn highlighted while no menu of it is open too (after
// Escape closed one, or Alt alone): the Fusion style highlights an item only while its menu is
// open, and the bar would hold the keys with nothing shown.
class KeyboardBarStyle : public QProxyStyle {
public:
    // QProxyStyle takes ownership of the style it is given, so this must be an instance that
    // nobody else owns or deletes.
    KeyboardBarStyle() : QProxyStyle(ProgramStyle::create()) {}
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        // The focus test limits this to the time when the bar holds the keys; without focus the
        // bar is drawn as the base style draws it. State_Selected marks the bar's current item, so
        // its neighbours stay plain.
        if (element == CE_MenuBarItem && widget && widget->hasFocus() && (option->state & State_Selected)) {
            // Gives nullptr when the option is of another type; the drawing then falls through to
            // the unchanged call at the end.
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                // The option passed in is const and belongs to the caller, so the extra state goes
                // on a copy. State_Sunken is how the bar marks an item whose menu is open, which
                // brings the highlight.
                QStyleOptionMenuItem chosen = *item;
                chosen.state |= State_Sunken;
                QProxyStyle::drawControl(element, &chosen, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// Makes a menu owned by the window but puts it nowhere: it appears on the bar only if buildMenus
// calls addMenu(), which is how the pop-ups stay off it. The menu's own action gets a name as
// well, "mnuFile" giving "mnuFileAction", so that the two can be told apart when looked up.
QMenu* menu(mdiCathLabMenu* w, const char* name, const QString& caption)
{
    auto* m = new QMenu(caption, w);
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Action"));
    return m;
}
}

// Fills the header's menu and action pointers. It must run before buildToolbar, which reads the
// shortcut of mnuPendingRequests. The order of the addMenu() and addAction() calls on the bar is
// the order seen from left to right.
void mdiCathLabMenu::buildMenus()
{
    using W = mdiCathLabMenu;
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    auto* barStyle = new KeyboardBarStyle;
    // setStyle() takes no ownership, so the bar is made the parent and the style goes when the bar
    // does. A style set on one widget does not pass to its children or to the rest of the program.
    barStyle->setParent(bar);
    bar->setStyle(barStyle);

    mnuFile = menu(this, "mnuFile", QStringLiteral("&File"));
    // Hidden here; the toolbar's "Open" button leads to the same handler and carries the shortcut,
    // since Qt does not fire the shortcut of a hidden action.
    mnuOpen = item(this, mnuFile, "mnuOpen", QStringLiteral("&Open"), &W::mnuOpen_Click, false);
    mnuChargeSlip = item(this, mnuFile, "mnuChargeSlip", QStringLiteral("&Charge Slip Setting"), &W::mnuChargeSlip_Click, false);
    mnuRegister = item(this, mnuFile, "mnuRegister", QStringLiteral("Cathlab &Registration"), &W::mnuRegister_Click);
    mnuSched = item(this, mnuFile, "mnuSched", QStringLiteral("Cathlab &Schedule Entry"), &W::mnuSched_Click);
    mnuAdmission = item(this, mnuFile, "mnuAdmission", QStringLiteral("For &Admission Requests"), &W::mnuAdmission_Click);
    // A focused text box takes Ctrl+A for itself as "select all", so the item answers when the
    // keys are elsewhere.
    mnuAdmission->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    // the requests button's action, for the keyboard: the button is no Tab stop and shows only while requests wait
    mnuPendingRequests = item(this, mnuFile, "mnuPendingRequests", QStringLiteral("&Pending Requests"), &W::cmdRequests_Click);
    mnuPendingRequests->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    mnuReprintNHI = item(this, mnuFile, "mnuReprintNHI", QStringLiteral("Reprint &NHI Census Report"), &W::mnuReprintNHI_Click);
    mnuRequestForm = item(this, mnuFile, "mnuRequestForm", QStringLiteral("Reprint Request &Form"), &W::mnuRequestForm_Click);
    mnuResultEntry = item(this, mnuFile, "mnuResultEntry", QStringLiteral("Result &Entry"), &W::mnuResultEntry_Click);
    mnuMarkUp = item(this, mnuFile, "mnuMarkUp", QStringLiteral("&Mark Up Settings"), &W::mnuMarkUp_Click, false);
    mnuUser = item(this, mnuFile, "mnuUser", QStringLiteral("&User Settings"), &W::mnuUser_Click);
    bar->addMenu(mnuFile);

    mnuReports = menu(this, "mnuReports", QStringLiteral("R&eports"));
    // The first flag is visible, the second enabled. The handler is connected all the same, so
    // switching both flags on is enough to bring the item to life.
    mnuAudit = item(this, mnuReports, "mnuAudit", QStringLiteral("&Audit Report"), &W::mnuAudit_Click, false, false);
    mnuCLCensus = item(this, mnuReports, "mnuCLCensus", QStringLiteral("&CathLab Census Report"), &W::mnuCLCensus_Click);
    mnuMonthly = item(this, mnuReports, "mnuMonthly", QStringLiteral("&Monthly Report"), &W::mnuMonthly_Click, false, false);
    mnuPriceList = item(this, mnuReports, "mnuPriceList", QStringLiteral("&Price List"), &W::mnuPriceList_Click, false);
    // This item, the two after it and mnuORMandatory have no handler: showing one of them also
    // needs a handler to be passed here.
    mnuPhilhealth = item(this, mnuReports, "mnuPhilhealth", QStringLiteral("PhilHealth &LogBook"), nullptr, false, false);
    mnuScheduleofoperations =
        item(this, mnuReports, "mnuScheduleofoperations", QStringLiteral("&Schedule of Operations"), nullptr, false, false);
    mnuStat = item(this, mnuReports, "mnuStat", QStringLiteral("S&tatistical Report"), nullptr, false, false);
    mnuDetailed = item(this, mnuReports, "mnuDetailed", QStringLiteral("Income Report (&Detailed)"), &W::mnuDetailed_Click);
    mnuSummary = item(this, mnuReports, "mnuSummary", QStringLiteral("Income Report (S&ummary)"), &W::mnuSummary_Click);
    // In view from the start but greyed. mnuRecvbles_Click greys it again, together with mnuInfo
    // and mnuRS.
    mnuLedger = item(this, mnuReports, "mnuLedger", QStringLiteral("Patient's L&edger"), &W::mnuLedger_Click, true, false);
    mnuORMandatory = item(this, mnuReports, "mnuORMandatory", QStringLiteral("&OR Mandatory Report"), nullptr, false, false);
    bar->addMenu(mnuReports);

    // An item directly on the bar, without a menu: hence the null menu and the addAction() call
    // below. mnuschedule, mnuRecvbles and mnuListDischargeNotice are built the same way, and a
    // click on such an item acts at once.
    mnuAssessment = item(this, nullptr, "mnuAssessment", QStringLiteral("&Assessment Entry"), nullptr, false, false);
    bar->addAction(mnuAssessment);

    // the patient lists' right-click menu: never on the bar
    mnuInquiry = menu(this, "mnuInquiry", QStringLiteral("&Inquiry"));
    mnuCoronaryAngiographyVRNK = item(this, mnuInquiry, "mnuCoronaryAngiographyVRNK", QStringLiteral("Coronary Angiography VRNK"),
                                      &W::mnuCoronaryAngiographyVRNK_Click);
    mnuNHI = item(this, mnuInquiry, "mnuNHI", QStringLiteral("NHI Census Charging"), &W::mnuNHI_Click);
    mnuDischargeNoticeStatus = item(this, mnuInquiry, "mnuDischargeNoticeStatus", QStringLiteral("Patient Discharge Notice Status"),
                                    &W::mnuDischargeNoticeStatus_Click, false);
    mnuInfo = item(this, mnuInquiry, "mnuInfo", QStringLiteral("Personal Info"), &W::mnuInfo_Click, false, false);
    mnuCF4 = item(this, mnuInquiry, "mnuCF4", QStringLiteral("PhilHealth CF4 Entry"), &W::mnuCF4_Click, false);
    mnuPrintRegistration = item(this, mnuInquiry, "mnuPrintRegistration", QStringLiteral("Print Registration Form"),
                                &W::mnuPrintRegistration_Click);
    // Starts greyed like the ledger, while mnuInfo above starts hidden as well.
    mnuRS = item(this, mnuInquiry, "mnuRS", QStringLiteral("Request Status"), &W::mnuRS_Click, true, false);

    mnuMaintenance = menu(this, "mnuMaintenance", QStringLiteral("&Maintenance")); // Alt+M, as every menu has a key
    mnuInterpretation = item(this, mnuMaintenance, "mnuInterpretation", QStringLiteral("Build Interpretation"),
                             &W::mnuInterpretation_Click);
    bar->addMenu(mnuMaintenance);

    mnuschedule = item(this, nullptr, "mnuschedule", QStringLiteral("Operation &Schedule "), nullptr, false, false);
    bar->addAction(mnuschedule);
    mnuRecvbles = item(this, nullptr, "mnuRecvbles", QStringLiteral("&Receivable Update"), &W::mnuRecvbles_Click);
    bar->addAction(mnuRecvbles);

    mnuWindow = menu(this, "mnuWindow", QStringLiteral("&Window"));
    mnuWindowBar0 = item(this, mnuWindow, "mnuWindowBar0", QString(), nullptr);
    // addMenu() returns the menu's own action, and hiding that takes the whole menu off the bar.
    // The menu and its item still exist, so the header's pointers stay valid.
    bar->addMenu(mnuWindow)->setVisible(false);

    mnuExit = menu(this, "mnuExit", QStringLiteral("&Exit"));
    mnuExitApps = item(this, mnuExit, "mnuExitApps", QStringLiteral("Exit Application"), &W::mnuExitApps_Click);
    // Hidden in the same way; leaving by the toolbar's "Exit" button runs the same
    // mnuExitApps_Click.
    bar->addMenu(mnuExit)->setVisible(false);

    mnuListDischargeNotice = item(this, nullptr, "mnuListDischargeNotice", QStringLiteral("&List Discharge Notices"),
                                  &W::mnuListDischargeNotice_Click);
    bar->addAction(mnuListDischargeNotice);

    // the charging entry's pop-up: never on the bar
    mnuMinorPackage = menu(this, "mnuMinorPackage", QStringLiteral("Minor Packages"));
    // The two entries share a caption; only their object names and handlers tell them apart, one
    // loading the consigned items and the other the equipment items.
    mnuConsignedItems = item(this, mnuMinorPackage, "mnuConsignedItems", QStringLiteral("Package Items"), &W::mnuConsignedItems_Click);
    mnuEquipment = item(this, mnuMinorPackage, "mnuEquipment", QStringLiteral("Package Items"), &W::mnuEquipment_Click);
}

// Makes one action per row of the table and ties it to its handler by key, then adds the requests
// button. Call it after buildMenus, because the button's tooltip reads a menu item's shortcut.
void mdiCathLabMenu::buildToolbar()
{
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Toolbar1->setIconSize(QSize(24, 24));

    // The key does the work: it must match the text compared in Toolbar1_ButtonClick and asked for
    // through toolbarButton(). Caption and tip are only shown, and the caption may carry padding,
    // as "Exit Application    " does, without harm to the lookup.
    struct Button { const char* caption; const char* key; const char* tip; QStyle::StandardPixmap icon; };
    const Button buttons[] = {
        {"Patient List", "Open", "Patient List", QStyle::SP_FileDialogDetailedView},
        {"View Reports", "Report", "View Reports", QStyle::SP_FileDialogContentsView},
        {"Exit Application    ", "Exit", "Exit Application", QStyle::SP_DialogCloseButton},
        {"Clinical Operation", "Operation", "Clinical Operation", QStyle::SP_ComputerIcon},
        {"Build OR Packages", "Build", "Build OR Packages", QStyle::SP_FileDialogNewFolder},
    };
    for (const Button& b : buttons) {
        const QString key = QString::fromLatin1(b.key);
        auto* a = new QAction(style()->standardIcon(b.icon), QString::fromLatin1(b.caption), this);
        a->setObjectName(QStringLiteral("Toolbar1_") + key);
        // The row with key "Open" gets the object name "Toolbar1_Open" and the data "Open"; a
        // click passes that data to Toolbar1_ButtonClick, which calls mnuOpen_Click.
        a->setData(key);
        a->setToolTip(QString::fromLatin1(b.tip));
        // Added before the drop-down is set up: widgetForAction() finds a button only for an
        // action that is already on the toolbar.
        Toolbar1->addAction(a);
        if (key == QLatin1String("Report")) {
            // Owned by the window, since QAction::setMenu() does not take the menu over.
            auto* drop = new QMenu(this);
            drop->setObjectName(QStringLiteral("Toolbar1_ReportMenu"));
            const char* entries[][2] = {{"Monthly Report", "Month"}, {"Statistical Report", "Statistics"}, {"OR Stockcard", "Stockcard"}};
            for (const auto& e : entries) {
                QAction* entry = drop->addAction(QString::fromLatin1(e[0]));
                entry->setObjectName(QStringLiteral("Toolbar1_") + QString::fromLatin1(e[1]));
                entry->setData(QString::fromLatin1(e[1]));
                // The entry's pointer is captured by value and its key is read at the click, so
                // one handler serves the three entries.
                connect(entry, &QAction::triggered, this, [this, entry] { Toolbar1_ButtonMenuClick(entry->data().toString()); });
            }
            a->setMenu(drop);
            // Splits the button: the arrow opens the menu at once, while the main part triggers
            // the action itself, whose key "Report" has no effect in Toolbar1_ButtonClick.
            if (auto* tb = qobject_cast<QToolButton*>(Toolbar1->widgetForAction(a)))
                tb->setPopupMode(QToolButton::MenuButtonPopup);
        }
        connect(a, &QAction::triggered, this, [this, a] { Toolbar1_ButtonClick(a->data().toString()); });
    }
    // the patient lists enable it when a patient is chosen
    toolbarButton(QStringLiteral("Operation"))->setEnabled(false);
    // The two buttons whose items the menus hide, by the platform's keys: the bar is no Tab stop.
    toolbarButton(QStringLiteral("Open"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    toolbarButton(QStringLiteral("Exit"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q)); // as QKeySequence::Quit on X11, on any platform

    // the requests button: graphical, no caption, at the toolbar's right end, hidden until a request waits
    cmdRequests = new QPushButton(Toolbar1);
    cmdRequests->setObjectName(QStringLiteral("cmdRequests"));
    cmdRequests->setIcon(QIcon(QStringLiteral(":/shell/requests.svg")));
    cmdRequests->setIconSize(QSize(28, 28));
    // The key is read from the menu item, so the tip follows a changed shortcut; with Ctrl+R it
    // reads "Pending requests (Ctrl+R)" on most desktops.
    cmdRequests->setToolTip(QStringLiteral("Pending requests (%1)").arg(mnuPendingRequests->shortcut().toString(QKeySequence::NativeText)));
    cmdRequests->setFocusPolicy(Qt::NoFocus); // as the toolbar's own buttons: its key is the menu item's
    // A twip is 1/1440 inch, so at 96 dots an inch 15 twips make a pixel, and 615 by 525 comes to
    // 41 by 35 pixels, leaving room around the 28-pixel icon.
    cmdRequests->setFixedSize(TwipsToPixels(615), TwipsToPixels(525));
    cmdRequests->setFlat(false);
    // Only possible once the button exists, since the colour is written into its style sheet. This
    // first colour becomes "#004000" there.
    setRequestsColor(QColor(0, 64, 0));
    // Hidden explicitly, because a child that was never hidden would appear together with the
    // toolbar.
    cmdRequests->setVisible(false);
    connect(cmdRequests, &QPushButton::clicked, this, &mdiCathLabMenu::cmdRequests_Click);
}

// Goes through the toolbar's actions and gives the first whose data equals the key, case included,
// or nullptr for an unknown key. The entries of the "Report" drop-down are not among them;
// toolbarMenuEntry looks those up.
QAction* mdiCathLabMenu::toolbarButton(const QString& key) const
{
    for (QAction* a : Toolbar1->actions())
        if (a->data().toString() == key) return a;
    return nullptr;
}

QAction* mdiCathLabMenu::toolbarMenuEntry(const QString& key) const
{
    QAction* report = toolbarButton(QStringLiteral("Report"));
    // Both tests come before the menu is walked: "Report" may not be found, and an action without
    // a drop-down gives a null menu.
    if (!report || !report->menu()) return nullptr;
    for (QAction* a : report->menu()->actions())
        if (a->data().toString() == key) return a;
    return nullptr;
}

// Changes the remembered colour and the shown one together, so requestsBackColor() matches the
// button as long as every change goes through here. The selector names cmdRequests, which keeps
// the rule off other buttons. color.name() gives "#rrggbb", so any transparency is dropped.
void mdiCathLabMenu::setRequestsColor(const QColor& color)
{
    m_requestsColor = color;
    cmdRequests->setStyleSheet(QStringLiteral("QPushButton#cmdRequests { background-color: %1; border: 1px solid #303030; }")
                                   .arg(color.name()));
}
