/*
 * Builds the tick-list windows in which a section's exams are picked, and finds a picker by
 * section code or by list name. One base constructor lays out the widgets, and the derived classes
 * only supply captions, section codes and object names. A changed tick goes straight to
 * ExamOrdering, which does the ordering, so no order logic lives here. Every way a user can leave
 * a picker ends in cmdExit_Click, which unticks the section in the workspace and hides the window
 * instead of destroying it.
 */
#include "ordering/SectionPickers.h"

#include "ordering/ExamOrdering.h"
#include "platform/ui/Fonts.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// All seven arguments are strings, so two swapped ones still compile. The derived constructors
// must keep to the order caption, section, list, box, close name, close caption.
SectionPicker::SectionPicker(const QString& objectName, const QString& caption, const QString& section,
                             const QString& listName, const QString& boxName, const QString& closeName,
                             const QString& closeCaption)
    : Section(section), ListName(listName)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* v = new QVBoxLayout(this);
    lstList = new QListWidget(this);
    lstList->setObjectName(listName);
    lstList->setFont(FixedPitchListFont());
    lstList->setMinimumSize(560, 300);
    txtDept = new QLineEdit(this);
    txtDept->setObjectName(boxName);
    txtDept->hide();
    cmdExit = new QPushButton(closeCaption, this);
    cmdExit->setObjectName(closeName);
    // In a QDialog an auto-default button answers Enter pressed in another widget. Turned off, so
    // Enter in the list does not close the picker.
    cmdExit->setAutoDefault(false);
    v->addWidget(lstList);
    v->addWidget(txtDept);
    v->addWidget(cmdExit, 0, Qt::AlignRight);
    // Only a change of an entry's tick (a click on it or the space bar) orders or takes back.
    connect(lstList, &QListWidget::itemChanged, this, &SectionPicker::lstList_Click);
    connect(cmdExit, &QPushButton::clicked, this, &SectionPicker::cmdExit_Click);
}

// Qt emits itemChanged for changes made by code as well as by the user, so code that fills or
// ticks lstList also arrives here unless it blocks the list's signals.
void SectionPicker::lstList_Click(QListWidgetItem* item)
{
    ExamOrdering::instance().PickerClicked(this, item);
}

void SectionPicker::cmdExit_Click()
{
    ExamOrdering::instance().UntickOtherSection(txtDept->text());
    hide();
}

void SectionPicker::reject()
{
    // Escape acts as Close: the picker hides and stays loaded with its ticks
    setResult(QDialog::Rejected);
    cmdExit_Click();
}

void SectionPicker::closeEvent(QCloseEvent* event)
{
    // The window's frame acts as Close; the workspace's own unloading closes it for good.
    if (event->spontaneous()) {
        event->ignore();
        cmdExit_Click();
        return;
    }
    // While the window is visible QDialog::closeEvent calls the virtual reject(), so a picker
    // still open is first unticked and hidden through cmdExit_Click and only then closed.
    QDialog::closeEvent(event);
}

frmCTfile::frmCTfile()
    : SectionPicker(QStringLiteral("frmCTfile"), QStringLiteral("CT Scan Examinations"), QStringLiteral("CT"),
                    QStringLiteral("lstListCT"), QStringLiteral("txtCtdept"), QStringLiteral("cmdCtexit"), QStringLiteral("&Close"))
{
}
frmHeart::frmHeart()
    : SectionPicker(QStringLiteral("frmHeart"), QStringLiteral("Heart Station Examinations"), QStringLiteral("HS"),
                    QStringLiteral("lstListHS"), QStringLiteral("txtHSDept"), QStringLiteral("cmdHSexit"), QStringLiteral("&Close"))
{
}
frmNuclear::frmNuclear()
    : SectionPicker(QStringLiteral("frmNuclear"), QStringLiteral("Nuclear Medicine Examinations"), QStringLiteral("NU"),
                    QStringLiteral("lstListNuclear"), QStringLiteral("txtNUDept"), QStringLiteral("cmdNUexit"), QStringLiteral("&Close"))
{
}
frmPTFile::frmPTFile()
    : SectionPicker(QStringLiteral("frmPTFile"), QStringLiteral("PTExaminations"), QStringLiteral("PT"), QStringLiteral("lstListPT"),
                    QStringLiteral("txtPtDept"), QStringLiteral("cmdPTExit"), QStringLiteral("&Close"))
{
}
frmNeuRoExams::frmNeuRoExams()
    : SectionPicker(QStringLiteral("frmNeuRoExams"), QStringLiteral("Neurology Examinations"), QStringLiteral("NE"),
                    QStringLiteral("lstListNeuro"), QStringLiteral("txtNEDept"), QStringLiteral("cmdNEexit"), QStringLiteral("&Close"))
{
}
// The section code is "PA", not the RT of the class and widget names; lookups by section must use
// "PA".
frmRTfile::frmRTfile()
    : SectionPicker(QStringLiteral("frmRTfile"), QStringLiteral("Pulmonary Examinations"), QStringLiteral("PA"),
                    QStringLiteral("lstListRTS"), QStringLiteral("txtRTdept"), QStringLiteral("cmdRTExit"), QStringLiteral("&Exit"))
{
}
frmAudio::frmAudio()
    : SectionPicker(QStringLiteral("frmAudio"), QStringLiteral("Audiometry Examinations"), QStringLiteral("AU"),
                    QStringLiteral("lstListAudio"), QStringLiteral("txtAUDept"), QStringLiteral("cmdAUexit"), QStringLiteral("&Close"))
{
}

// A code added here needs its branch in PickerForSection too: PickerByListName uses the returned
// pointer without a null test.
QStringList PickerSections()
{
    return {QStringLiteral("AU"), QStringLiteral("HS"), QStringLiteral("NU"), QStringLiteral("PT"),
            QStringLiteral("PA"), QStringLiteral("CT"), QStringLiteral("NE")};
}

// The comparison is exact: "ct" or "CT " with a trailing space gives null.
SectionPicker* PickerForSection(const QString& s)
{
    if (s == QLatin1String("CT")) return frmCTfile::instance();
    if (s == QLatin1String("HS")) return frmHeart::instance();
    if (s == QLatin1String("NU")) return frmNuclear::instance();
    if (s == QLatin1String("PT")) return frmPTFile::instance();
    if (s == QLatin1String("NE")) return frmNeuRoExams::instance();
    if (s == QLatin1String("PA")) return frmRTfile::instance();
    if (s == QLatin1String("AU")) return frmAudio::instance();
    return nullptr;
}

// Walks the sections in PickerSections order and so also loads each picker before the match:
// looking for "lstListCT" goes through AU, HS, NU, PT and PA first. An unknown name goes through
// all seven and gives null.
SectionPicker* PickerByListName(const QString& listName)
{
    for (const QString& s : PickerSections()) {
        SectionPicker* p = PickerForSection(s);
        if (p->ListName == listName) return p;
    }
    return nullptr;
}
