/*
 * Writes a complete registration straight into the window's widgets. NewPersonEntry opens the
 * shared window for entry, fills in the person, plan and address, and leaves the case's own fields
 * to FillCaseDetails, which also works alone on a window already open.
 */
#include "support/RegistrationEntry.h"

#include "registration/RegistrationData.h"
#include "registration/frmRegistration.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

void FillCaseDetails(frmRegistration* reg)
{
    reg->txtNationalityID->setText(QStringLiteral("FIL"));
    reg->txtNationality->setText(QStringLiteral("FILIPINO"));
    reg->txtReligionID->setText(QStringLiteral("RC"));
    reg->txtReligion->setText(QStringLiteral("ROMAN CATHOLIC"));
    reg->txtDoctorID->setText(QStringLiteral("D001"));
    reg->txtDoctorName->setText(QStringLiteral("DR. VILLAREAL, ANTONIO CRUZ"));
}

frmRegistration* NewPersonEntry(const QString& last, const QString& first)
{
    frmRegistration* reg = frmRegistration::instance();
    reg->show();
    reg->OpenForEntry();
    for (QLineEdit* b : {reg->txtHospNum, reg->txtIDNum, reg->txtCLNum}) b->setText(RegistrationData::kAuto);
    reg->txtLastName->setText(last);
    reg->txtFirstName->setText(first);
    reg->txtMiddleName->setText(QStringLiteral("PEREZ"));
    reg->optFemale->setChecked(true);
    reg->optHospPlan[0]->setChecked(true);
    // In Qt, setChecked does not emit clicked, so the plan's click handler is called by hand.
    reg->optHospPlan_Click(0);
    reg->txtBirthDate->setText(QStringLiteral("03/07/1961"));
    // A fixed text, not worked out from the birth date: 2026 - 1961 = 65, so it is right only from
    // the 2026 birthday until the next.
    reg->txtAge->setText(QStringLiteral("65"));
    reg->cboCivilStatus->setCurrentIndex(2);
    reg->txtHouseStreet->setText(QStringLiteral("12 O'DONNELL ST."));
    reg->txtZipCode->setText(QStringLiteral("3000"));
    reg->txtZipCodeName4->setText(QStringLiteral("MALOLOS, BULACAN"));
    FillCaseDetails(reg);
    reg->txtChiefComplain->setText(QStringLiteral("CHEST PAIN"));
    reg->txtMobile->setText(QStringLiteral("09191234567"));
    return reg;
}
