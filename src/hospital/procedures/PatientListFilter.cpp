#include "hospital/procedures/PatientListFilter.h"

#include "platform/db/LikePattern.h"
#include "platform/text/StoredKey.h"

PatientListFilter PatientListFilter::from(const QString& lastName, const QString& hospNum, const QString& idNum)
{
    PatientListFilter f;
    const QString id = idNum.trimmed(), hosp = hospNum.trimmed(), last = lastName.trimmed();
    if (!id.isEmpty()) {
        f.kind = ByAdmission;
        // The number in its key form ("900101b" is "900101B"), matched as the program stores
        // numbers, in capitals without blanks, so that the stays' own index finds it.
        f.params = {KeyText(id)};
    } else if (!hosp.isEmpty()) {
        f.kind = ByHospital;
        f.params = {hosp};
    } else if (!last.isEmpty()) {
        f.kind = ByLastName;
        // Compared in capitals, as the other name searches compare them (another program may
        // store "santos"): the range lets the index of the names in capitals find them; LIKE keeps
        // exactly the names that begin with the text ('!' escapes the wildcards a user may type).
        QString upper = last;
        upper[upper.size() - 1] = QChar(upper.at(upper.size() - 1).unicode() + 1);
        f.params = {last, upper, Like::startsWith(last)};
    }
    return f;
}

QString PatientListFilter::condition(Engine engine, const QString& idColumn, const QString& hospColumn, const QString& lastNameColumn,
                                     const QString& currentCondition) const
{
    switch (kind) {
    case ByAdmission: return idColumn + QStringLiteral(" = ?");
    case ByHospital: return hospColumn + QStringLiteral(" = ?");
    case ByLastName: {
        const QString inCapitals = QStringLiteral("UPPER(%1) >= UPPER(?) AND UPPER(%1) < UPPER(?) AND UPPER(%1) LIKE UPPER(?) ESCAPE '!'");
        // PostgreSQL sorts the rows found (as it did by the name index's range); SQLite walks the
        // name index in the list's order, the spellings of the name found first, so that a page
        // costs its own rows and not a sort of every patient of the name.
        if (engine == Engine::PostgreSQL) return inCapitals.arg(lastNameColumn);
        // (each spelling read once from the index, which steps from one to the next)
        return QStringLiteral("%1 IN (SELECT S.LastName FROM (SELECT DISTINCT UPPER(N.LastName) AS Capitals, N.LastName AS LastName "
                              "FROM PATIENT_DATA..tbMaster N WHERE %2) S)")
            .arg(lastNameColumn, inCapitals.arg(QStringLiteral("N.LastName")));
    }
    case Current: break;
    }
    return currentCondition;
}
