#pragma once
// The catalogues a person's registration names (the address book, the nationalities, the religions)
// as another program may keep them: without their keys, holding a code twice.
#include "support/OneRowRule.h"

#include "platform/db/Connection.h"

#include <QString>

// `hospNum` registered with zip code 4027 (CALAMBA, LAGUNA), nationality FIL and religion RC. twice:
// each code held by a second row of its catalogue as well (the book's "CALAMBA, LAGUNA PROVINCE", the
// others in another spelling of the code).
inline void RegisterWithCatalogueCodes(Connection& c, const QString& hospNum, bool twice)
{
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET ZipCode = '4027', NationalityID = 'FIL' WHERE HospNum = ?"), {hospNum});
    c.execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbMaster2 WHERE HospNum = ?"), {hospNum});
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster2 (HospNum, NationalityID, ReligionID) VALUES (?, 'FIL', 'RC')"), {hospNum});
    c.execute(QStringLiteral("DELETE FROM BUILD_FILE..tbCoAddress WHERE ZipCode = '4027'"));
    c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoAddress (ZipCode, Town, Province) VALUES ('4027', 'CALAMBA', 'LAGUNA')"));
    if (!twice) return;
    LoseTableKey(c, QStringLiteral("BUILD_FILE..tbCoAddress"));
    c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoAddress (ZipCode, Town, Province) VALUES ('4027', 'CALAMBA', 'LAGUNA PROVINCE')"));
    LoseOneRowRule(c, QStringLiteral("build_file"), QStringLiteral("ux_tbCoNationality_OneRow"));
    c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoNationality (NationalityID, Nationality, isInternational) "
                             "SELECT 'fil ', Nationality, isInternational FROM BUILD_FILE..tbCoNationality WHERE NationalityID = 'FIL'"));
    LoseOneRowRule(c, QStringLiteral("build_file"), QStringLiteral("ux_tbCoReligion_OneRow"));
    c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoReligion (ReligionID, Religion) "
                             "SELECT 'rc ', Religion FROM BUILD_FILE..tbCoReligion WHERE ReligionID = 'RC'"));
}
