#pragma once
#include "components/ConnectedComponent.h"
#include "platform/text/UpperCaseKey.h"

#include <QVariant>
#include <optional>

class Connection;
class QLabel;

// Laboratory result viewer ("LabResultInquiry.Labresultviewer"): the caller sets the patient and
// the charge slip, then Show_Results shows the laboratory's results of that slip (narrowed to one
// request when RequestNum is given) in the viewer's own modal window.
class Labresultviewer : public ConnectedComponent {
    Q_OBJECT
public:
    using ConnectedComponent::ConnectedComponent;
    QString CSnumber, RequestNum;
    bool AutoPrint = false; // the first result is chosen when the window opens
    short ViewMode = 0;
    Connection* sqlConnection = nullptr;
    QString HospitalNumber, IDNumber, RoomNumber, PatientName, Age, Sex, Status, UserID, StationID;
    // Database errors reach the caller.
    void Show_Results();
};

// Key-press filter ("ActiveX100.KeyPress"): turns typed letters to upper case.
class KeyPress : public Component {
    Q_OBJECT
public:
    using Component::Component;
    // True for a digit.
    static bool isNumber(int keyAscii) { return keyAscii >= '0' && keyAscii <= '9'; }
    // The code of the upper-case character, accented letters included ("ñ" gives "Ñ").
    static int AllUppers(int keyAscii) { return UpperCaseKeyCode(keyAscii); }
};

// The doctor chosen in the code search's doctor list.
struct CodeSearchDoctor {
    QString ResultCode, LastName, FirstName, MiddleName;
};

// The station chosen in the code search's station list.
struct CodeSearchStation {
    QString ResultCode, Station;
};

// The diet chosen in the code search's diet list.
struct CodeSearchDiet {
    QString ResultCode, Diet, Remarks;
};

// The dosage chosen in the code search's dosage list (kind 16): its code and units a day.
struct CodeSearchDosage {
    QString ResultCode, Dosage, Frequency;
};

// The rows chosen in the registration's lists: zip code (kind 0), religion (2), company (3),
// nationality (7).
struct CodeSearchAddress {
    QString ResultCode, Town, Province;
};
struct CodeSearchReligion {
    QString ResultCode, Religion;
};
struct CodeSearchCompany {
    QString AccountNumber, CompanyName;
};
struct CodeSearchNationality {
    QString ResultCode, Nationality;
};

// The class rates A to H of a priced item; a rate the catalogue leaves empty is a null QVariant.
struct CodeSearchRates {
    QVariant RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH;
    // The rate of a class letter "A" to "H"; a null QVariant for any other letter.
    QVariant rate(const QString& letter) const;
};

// The item chosen in the code search's other-revenue list.
struct CodeSearchOtherRevenue : CodeSearchRates {
    QString ResultCode, OtherRevenue;
    QString FixRate; // "N": the price may be edited at entry
};
// The exam chosen in an exam list: laboratory (kind 18, with its laboratory section), x-ray (29),
// ultrasound (27), and the services of CT (14), heart station (17), nuclear medicine (20), physical
// therapy (23) and pulmonary (25).
struct CodeSearchExam : CodeSearchRates {
    QString ResultCode, Exam, LabSectionID;
};

// The row a list of the code search answers: none when nothing matched the text (no list is shown)
// or when the user closed the list without a choice (then `cancelled`).
template <class Record>
struct CodeSearchPick : std::optional<Record> {
    using std::optional<Record>::optional;
    bool cancelled = false;
};

// Code search ("CodeSearchform.clsCodeSearch"): pick lists of reference data, filtered by the text
// typed (empty: everything). Each answers the row the user chose, or the row whose code is exactly
// the text where a list takes an exact code without showing itself. A list that finds nothing is not
// shown. A database error reaches the caller (the window shows the search warning).
class clsCodeSearch : public ConnectedComponent {
    Q_OBJECT
public:
    using ConnectedComponent::ConnectedComponent;
    // Kind 1: the active doctors by the start of the code, of the last name or of "last, first"; the
    // exact code alone is taken without a list.
    CodeSearchPick<CodeSearchDoctor> SearchDoctors(const QString& text);
    // Kinds 0, 2, 3 and 7 (zip codes, religions, companies, nationalities): an exact code is taken
    // without a list.
    CodeSearchPick<CodeSearchAddress> SearchAddresses(const QString& text);
    CodeSearchPick<CodeSearchReligion> SearchReligions(const QString& text);
    CodeSearchPick<CodeSearchCompany> SearchCompanies(const QString& text);
    CodeSearchPick<CodeSearchNationality> SearchNationalities(const QString& text);
    // Kind 21: the active other-revenue items of a section; an exact code is taken without a list.
    CodeSearchPick<CodeSearchOtherRevenue> SearchOtherRevenue(const QString& section, const QString& text);
    // The active exams of the kind's catalogue or section (see CodeSearchExam) with their class
    // rates; an exact code is taken without a list. An unknown kind answers none.
    CodeSearchPick<CodeSearchExam> SearchExams(const QString& text, int kind);
    // Kind 6: the diets by the start of the name or code.
    CodeSearchPick<CodeSearchDiet> SearchDiets(const QString& text);
    // Kind 10: the active stations by the start of the code or name.
    CodeSearchPick<CodeSearchStation> SearchStations(const QString& text);
    // Kind 16: the dosages whose code or name starts with the text; an exact code is taken without a list.
    CodeSearchPick<CodeSearchDosage> SearchDosages(const QString& text);
    QString MTS_Server;
    bool SearchMode = false;
    QString CompanyName;
    bool classesInitialized = false;
    void Initialize_Classes()
    {
        ComponentTrace::record(QStringLiteral("clsCodeSearch.Initialize_Classes"));
        classesInitialized = true;
    }
    void setConnection(Connection* conn)
    {
        ComponentTrace::record(QStringLiteral("clsCodeSearch.Connection"));
        m_conn = conn;
    }

private:
    // The listing's rows (every column, trimmed) whose code or name starts with the text (any
    // case; empty text: all).
    QList<QStringList> listingRows(const QString& sql, const QVariantList& params, const QString& text,
                                   int nameColumn = 1);
    // Reads the eight class rates of the item whose code column holds the code (the key rule: a
    // code another program stored padded or in small letters is the same code) where the
    // condition also holds (its "?" bound from params; empty: none); False without a row.
    bool loadRates(CodeSearchRates& record, const QString& table, const QString& codeColumn, const QString& code, const QString& where,
                   const QVariantList& params);
    // The pick with its class rates (loadRates); none when they cannot be found.
    template <class Record>
    CodeSearchPick<Record> withRates(CodeSearchPick<Record> pick, const QString& table, const QString& codeColumn, const QString& where,
                                     const QVariantList& params)
    {
        if (pick && !loadRates(*pick, table, codeColumn, pick->ResultCode, where, params)) return {};
        return pick;
    }
    // What a code typed whole that another program stored in more than one row gives: those rows,
    // marked, to choose from; or, for a priced list, its first row, whose rates read by the key
    // (loadRates) then refuse the rows in words (no choice among them could be priced).
    enum class TwinRows { Chosen, RefusedByRates };
    // The row whose code (column 0) is the text (the key rule), found without a list; otherwise the
    // row chosen from the list (chooseRow). A code more than one row holds: as `twins` says.
    CodeSearchPick<QStringList> exactOrChosenRow(const QString& text, const QString& title, const QStringList& headers,
                                                 const QList<QStringList>& rows, TwinRows twins = TwinRows::Chosen);
    // Shows the rows to choose from: the chosen row, or none (cancelled) when the list was closed.
    CodeSearchPick<QStringList> chooseRow(const QString& title, const QStringList& headers, const QList<QStringList>& rows);
    // The chosen row of a registration list (kinds 0, 2, 3 and 7).
    CodeSearchPick<QStringList> registrationRow(const QString& text, int kind);
};

// ICD-10 code search ("ICD10.ICDCodeSearch").
class clsICDCodeSearch : public ConnectedComponent {
    Q_OBJECT
public:
    using ConnectedComponent::ConnectedComponent;
    void setActiveConnection(Connection* conn)
    {
        ComponentTrace::record(QStringLiteral("ICDCodeSearch.ActiveConnection"));
        m_conn = conn;
    }
    // Shows and runs the component's own ICD-10 code validation; the caller passes and reads nothing.
    void ValidateICDCode();
};

// Charge slip list, issued medicines and patient components (used by the returns).
class clsChargeSlip : public ConnectedComponent {
    Q_OBJECT
public:
    using ConnectedComponent::ConnectedComponent;
    bool InitConnection(const QString& cs) { return connectByString(QStringLiteral("clsChargeSlip.InitConnection"), cs); }
};
// The items issued to an admission, as pick lists: one line per charge slip and item, with what is
// still issued on that slip (issues less what came back).
class clsIssuedMedicines : public ConnectedComponent {
    Q_OBJECT
public:
    using ConnectedComponent::ConnectedComponent;
    bool InitConnection(const QString& cs) { return connectByString(QStringLiteral("clsIssuedMedicines.InitConnection"), cs); }
    bool DrugsORCSR = true; // True: medicines (pharmacy stock); False: supplies (central supply stock)
    // Every item of the kind issued to the admission; the chosen item's code ("" when none), its
    // slip in Chargeslip and what is still issued in IssuedQuantity. Database errors reach the caller.
    QString ListIssuedbyDrugs(const QString& idNum, const QString& title);
    // The same, narrowed to one charge slip; the list names the patient of the label given.
    QString ShowList(const QString& idNum, const QString& chargeSlip, const QLabel* patientName);
    QString Chargeslip;
    double IssuedQuantity = 0;

private:
    QString pick(const QString& idNum, const QString& chargeSlip, const QString& title);
};
// The patient of an admission or out-patient visit, as the returns and the posted list show it.
class Patient : public ConnectedComponent {
    Q_OBJECT
public:
    using ConnectedComponent::ConnectedComponent;
    bool InitConnect(const QString& cs) { return connectByString(QStringLiteral("Patient.InitConnect"), cs); }
    // True when the admission (or visit, a number ending in "B") exists; the members then describe
    // it until the next successful load. Database errors reach the caller.
    bool LoadInfo(const QString& idNum);
    QString AdmissionNumber, HospitalNumber, StationID, Station, PatientName, Doctor, RoomNumber, Room, Age, Sex;
};
