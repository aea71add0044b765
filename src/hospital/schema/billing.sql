-- The BILLING database as the station sees it. House SQL: DATABASE..table names; IDENTITY, DATETIME,
-- MONEY and BIT are mapped per engine. Statements end with ';' at the end of a line.

-- Posted in-patient charges; revocations are posted as negative lines. (Also created by the
-- patient and account look-ups with the same columns, hence IF NOT EXISTS.)
-- Posted charges of in-patients (DrCr D charge, C credit). (Also read by the reference-number
-- check, hence IF NOT EXISTS.)
CREATE TABLE IF NOT EXISTS BILLING..tbBillDailyBill (
    BillLineID IDENTITY PRIMARY KEY,
    IDNum VARCHAR(20) NOT NULL,
    TransDate DATETIME,
    RevenueID VARCHAR(10),
    DrCr CHAR(1),
    ItemID VARCHAR(20),
    Quantity NUMERIC(12,2),
    Refnum VARCHAR(20),
    Amount MONEY,
    UserID VARCHAR(20),
    RoomID VARCHAR(20),
    requestdocid VARCHAR(10),
    Arcode VARCHAR(20),
    DoctorName VARCHAR(200)
);
CREATE INDEX IF NOT EXISTS ix_tbBillDailyBill_Item ON BILLING..tbBillDailyBill (IDNum, RevenueID, ItemID);
CREATE INDEX IF NOT EXISTS ix_tbBillDailyBill_RefNum ON BILLING..tbBillDailyBill (Refnum);
-- Posted out-patient charges, with the charge slip they were posted on.
-- Posted charges of out-patients.
CREATE TABLE IF NOT EXISTS BILLING..tbBillOPDailyOut (
    BillLineID IDENTITY PRIMARY KEY,
    HospNum VARCHAR(20),
    IDNum VARCHAR(20) NOT NULL,
    TransDate DATETIME,
    RevenueID VARCHAR(10),
    DrCr CHAR(1),
    ItemID VARCHAR(20),
    Quantity NUMERIC(12,2),
    Refnum VARCHAR(20),
    ChargeSlip VARCHAR(20),
    Amount MONEY,
    UserID VARCHAR(20),
    RoomID VARCHAR(20),
    requestdocid VARCHAR(10),
    Arcode VARCHAR(20),
    DoctorName VARCHAR(200)
);
CREATE INDEX IF NOT EXISTS ix_tbBillOPDailyOut_Item ON BILLING..tbBillOPDailyOut (IDNum, RevenueID, ItemID);
CREATE INDEX IF NOT EXISTS ix_tbBillOPDailyOut_RefNum ON BILLING..tbBillOPDailyOut (Refnum);
CREATE INDEX IF NOT EXISTS ix_tbBillOPDailyOut_ChargeSlip ON BILLING..tbBillOPDailyOut (ChargeSlip);
CREATE INDEX IF NOT EXISTS ix_tbBillDailyBill_IDNum ON BILLING..tbBillDailyBill (IDNum);
CREATE INDEX IF NOT EXISTS ix_tbBillOPDailyOut_IDNum ON BILLING..tbBillOPDailyOut (IDNum);
-- One row of counters: the next transcription (assessment) number and the next credit memo advice.
CREATE TABLE IF NOT EXISTS BILLING..tbAssessmentNum (
    AssessmentNum INTEGER,
    CMAdvisenum INTEGER
);
-- Cash credit memo advice lines: one per paid item credited; the cashier marks them processed.
CREATE TABLE IF NOT EXISTS BILLING..tbCashCMAdvise (
    LineID IDENTITY PRIMARY KEY,
    CMAdviseNum VARCHAR(20) NOT NULL,
    ORNumber VARCHAR(20) NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    RevenueID VARCHAR(10) NOT NULL,
    PatientName VARCHAR(150),
    UnitPrice FLOAT,
    Quantity NUMERIC(12,2),
    Amount MONEY,
    UserID VARCHAR(20),
    TransDate DATETIME,
    Processed BIT DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_tbCashCMAdvise_OR ON BILLING..tbCashCMAdvise (ORNumber, RevenueID, ItemID);
CREATE INDEX IF NOT EXISTS ix_tbCashCMAdvise_Num ON BILLING..tbCashCMAdvise (CMAdviseNum);
-- An admission's lines found by its number as the key rule reads it (blanks and letter case
-- aside: KeySql), whatever spelling the program that posted them stored.
CREATE INDEX IF NOT EXISTS ix_tbBillDailyBill_Key ON BILLING..tbBillDailyBill (KEYTEXT(IDNum), ItemID);
CREATE INDEX IF NOT EXISTS ix_tbBillOPDailyOut_Key ON BILLING..tbBillOPDailyOut (KEYTEXT(IDNum), ItemID);
-- The cash assessment line (STATION..tbCLAssessment.LineID) an advice credits: one receipt may hold
-- the same item on several lines, each credited on its own. An advice without it (written before,
-- or by another program) credits every line of its item on the receipt.
ALTER TABLE BILLING..tbCashCMAdvise ADD COLUMN AssessLineID INTEGER;
CREATE INDEX IF NOT EXISTS ix_tbCashCMAdvise_Line ON BILLING..tbCashCMAdvise (AssessLineID);
-- Each index that holds a key column has a twin on the key as the data layer compares it
-- (blanks and letter case aside), so that the comparisons every statement makes by that rule
-- are found by an index as the plain ones were; the plain index stays for exact look-ups.
CREATE INDEX IF NOT EXISTS ix_tbBillDailyBill_Item_K ON BILLING..tbBillDailyBill (KEYTEXT(IDNum), KEYTEXT(RevenueID), KEYTEXT(ItemID));
CREATE INDEX IF NOT EXISTS ix_tbBillDailyBill_RefNum_K ON BILLING..tbBillDailyBill (KEYTEXT(Refnum));
CREATE INDEX IF NOT EXISTS ix_tbBillOPDailyOut_Item_K ON BILLING..tbBillOPDailyOut (KEYTEXT(IDNum), KEYTEXT(RevenueID), KEYTEXT(ItemID));
CREATE INDEX IF NOT EXISTS ix_tbBillOPDailyOut_RefNum_K ON BILLING..tbBillOPDailyOut (KEYTEXT(Refnum));
CREATE INDEX IF NOT EXISTS ix_tbBillOPDailyOut_ChargeSlip_K ON BILLING..tbBillOPDailyOut (KEYTEXT(ChargeSlip));
CREATE INDEX IF NOT EXISTS ix_tbBillDailyBill_IDNum_K ON BILLING..tbBillDailyBill (KEYTEXT(IDNum));
CREATE INDEX IF NOT EXISTS ix_tbBillOPDailyOut_IDNum_K ON BILLING..tbBillOPDailyOut (KEYTEXT(IDNum));
CREATE INDEX IF NOT EXISTS ix_tbCashCMAdvise_OR_K ON BILLING..tbCashCMAdvise (KEYTEXT(ORNumber), KEYTEXT(RevenueID), KEYTEXT(ItemID));
-- A charge slip's item is never reversed beyond what it charged, whoever reverses it (a
-- revocation at this station, the billing office's program): each reversal line added is checked
-- against the slip's lines of the item under its department (keys by the key rule; a credit of a
-- positive amount takes back, as the ledger reads it), and two reversals of one admission at the
-- same moment go one after the other, the second reading the first. Lines under a number that
-- charged nothing of the item (a return, billed under its credit memo) are no slip's reversal.
-- One text for both bills, a rule of each (tr_tbBillDailyBill_Reversals, tr_tbBillOPDailyOut_Reversals):
-- an in-patient line's slip is its Refnum, an out-patient line's its charge slip (older lines: their
-- Refnum).
CREATE RULE TRIGGER tr_{table}_Reversals ON BILLING..tbBillDailyBill SLIP (Refnum), BILLING..tbBillOPDailyOut SLIP (ChargeSlip, Refnum)
ROWS NEW.DrCr = 'C' OR NEW.Quantity < 0 OR NEW.Amount < 0
HELD BY KEYTEXT(NEW.IDNum)
REFUSED IF EXISTS (SELECT 1 FROM BILLING..{table} B WHERE KEYTEXT(B.IDNum) = KEYTEXT(NEW.IDNum)
AND SLIPKEY(B) = SLIPKEY(NEW)
AND COALESCE(KEYTEXT(B.RevenueID), '') = COALESCE(KEYTEXT(NEW.RevenueID), '')
AND COALESCE(KEYTEXT(B.ItemID), '') = COALESCE(KEYTEXT(NEW.ItemID), '')
GROUP BY KEYTEXT(B.IDNum)
HAVING SUM(CASE WHEN COALESCE(B.DrCr, '') <> 'C' AND B.Quantity > 0 AND B.Amount >= 0 THEN 1 ELSE 0 END) > 0
AND (SUM(CASE WHEN B.DrCr = 'C' AND B.Amount > 0 THEN -B.Amount ELSE B.Amount END) < -0.005
OR SUM(CASE WHEN B.DrCr = 'C' AND B.Quantity > 0 THEN -B.Quantity ELSE B.Quantity END) < -0.005));
-- One credit memo advice per paid line, whoever writes it: an advice naming a line (the cash
-- assessment line it credits) stands beside another only for another line of the item on the
-- receipt, and an advice naming none stands for every line of its item. Keys by the key rule; two
-- advices of one receipt at the same moment go one after the other.
CREATE RULE TRIGGER tr_tbCashCMAdvise_OneAdvice ON BILLING..tbCashCMAdvise
HELD BY KEYTEXT(NEW.ORNumber)
REFUSED IF EXISTS (SELECT 1 FROM BILLING..tbCashCMAdvise A WHERE A.LineID <> NEW.LineID
AND KEYTEXT(A.ORNumber) = KEYTEXT(NEW.ORNumber) AND KEYTEXT(A.RevenueID) = KEYTEXT(NEW.RevenueID)
AND KEYTEXT(A.ItemID) = KEYTEXT(NEW.ItemID)
AND (A.AssessLineID IS NULL OR NEW.AssessLineID IS NULL OR A.AssessLineID = NEW.AssessLineID));
-- The rules of the charge lines as every writer meets them in any isolation: each rule's check
-- first writes its key's row (Schema.cpp), so a second writer of the key waits for the first and
-- then reads its line, or is refused as a concurrent change. Amounts and quantities compared in
-- centavos: another program may store half a centavo (100.005) that a reversal writes rounded.
-- A charge slip's item is reversed no further than it charged, and only under the admission it
-- charged: a reversal of the slip's item under an admission the slip never charged is refused.
-- Held by the slip's number, as a slip belongs to one admission.
CREATE RULE TRIGGER tr_{table}_Reversals ON BILLING..tbBillDailyBill SLIP (Refnum), BILLING..tbBillOPDailyOut SLIP (ChargeSlip, Refnum)
ROWS NEW.DrCr = 'C' OR NEW.Quantity < 0 OR NEW.Amount < 0
HELD BY SLIPKEY(NEW)
REFUSED IF EXISTS (SELECT 1 FROM BILLING..{table} B WHERE SLIPKEY(B) = SLIPKEY(NEW)
AND COALESCE(KEYTEXT(B.RevenueID), '') = COALESCE(KEYTEXT(NEW.RevenueID), '')
AND COALESCE(KEYTEXT(B.ItemID), '') = COALESCE(KEYTEXT(NEW.ItemID), '')
GROUP BY SLIPKEY(B)
HAVING SUM(CASE WHEN COALESCE(B.DrCr, '') <> 'C' AND B.Quantity > 0 AND B.Amount >= 0 THEN 1 ELSE 0 END) > 0
AND (SUM(CASE WHEN KEYTEXT(B.IDNum) = KEYTEXT(NEW.IDNum) AND COALESCE(B.DrCr, '') <> 'C' AND B.Quantity > 0 AND B.Amount >= 0 THEN 1 ELSE 0 END) = 0
OR SUM(CASE WHEN KEYTEXT(B.IDNum) <> KEYTEXT(NEW.IDNum) THEN 0 WHEN B.DrCr = 'C' AND B.Amount > 0 THEN -ROUND(B.Amount * 100) ELSE ROUND(B.Amount * 100) END) < 0
OR SUM(CASE WHEN KEYTEXT(B.IDNum) <> KEYTEXT(NEW.IDNum) THEN 0 WHEN B.DrCr = 'C' AND B.Quantity > 0 THEN -ROUND(B.Quantity * 100) ELSE ROUND(B.Quantity * 100) END) < 0));
-- A slip number's lines belong to one admission, however another program spells the number: a
-- line under a number that holds another admission's lines is refused.
CREATE RULE TRIGGER tr_{table}_OneAdmission ON BILLING..tbBillDailyBill SLIP (Refnum), BILLING..tbBillOPDailyOut SLIP (ChargeSlip, Refnum)
ROWS TRIM(SLIPTEXT(NEW, '')) <> ''
HELD BY SLIPKEY(NEW)
REFUSED IF EXISTS (SELECT 1 FROM BILLING..{table} B WHERE SLIPKEY(B) = SLIPKEY(NEW)
AND KEYTEXT(B.IDNum) <> KEYTEXT(NEW.IDNum));
-- One package per admission: a charge of a package (its own code, or an item actively linked to
-- it) is refused while the admission's lines of the package's codes under the same section net
-- above zero (a revocation posts the package's negative line). Held by the admission.
CREATE RULE TRIGGER tr_{table}_OnePackage ON BILLING..tbBillDailyBill, BILLING..tbBillOPDailyOut
ROWS COALESCE(NEW.DrCr, '') <> 'C' AND NEW.Amount > 0
HELD BY KEYTEXT(NEW.IDNum)
REFUSED IF (EXISTS (SELECT 1 FROM BUILD_FILE..tbCoAdmPackage P WHERE KEYTEXT(P.PackageID) = KEYTEXT(NEW.ItemID))
OR EXISTS (SELECT 1 FROM STATION..tbCLPackage_CodeLink L WHERE KEYTEXT(L.NurseItemCode) = KEYTEXT(NEW.ItemID) AND COALESCE(L.Status, 'I') = 'A')
OR EXISTS (SELECT 1 FROM CLINICAL_AREA..tbCLOtherPackageLink L WHERE KEYTEXT(L.NurseItemCode) = KEYTEXT(NEW.ItemID) AND COALESCE(L.Status, 'I') = 'A'))
AND EXISTS (SELECT 1 FROM BILLING..{table} B WHERE B.BillLineID <> NEW.BillLineID AND KEYTEXT(B.IDNum) = KEYTEXT(NEW.IDNum)
AND COALESCE(KEYTEXT(B.RevenueID), '') = COALESCE(KEYTEXT(NEW.RevenueID), '')
AND KEYTEXT(B.ItemID) IN (SELECT KEYTEXT(NEW.ItemID)
UNION SELECT KEYTEXT(L.NurseItemCode) FROM (SELECT PackageCode, NurseItemCode FROM STATION..tbCLPackage_CodeLink UNION ALL SELECT PackageCode, NurseItemCode FROM CLINICAL_AREA..tbCLOtherPackageLink) L
WHERE KEYTEXT(L.PackageCode) IN (SELECT KEYTEXT(M.PackageCode) FROM (SELECT PackageCode, NurseItemCode FROM STATION..tbCLPackage_CodeLink UNION ALL SELECT PackageCode, NurseItemCode FROM CLINICAL_AREA..tbCLOtherPackageLink) M
WHERE KEYTEXT(M.PackageCode) = KEYTEXT(NEW.ItemID) OR KEYTEXT(M.NurseItemCode) = KEYTEXT(NEW.ItemID))
UNION SELECT KEYTEXT(M.PackageCode) FROM (SELECT PackageCode, NurseItemCode FROM STATION..tbCLPackage_CodeLink UNION ALL SELECT PackageCode, NurseItemCode FROM CLINICAL_AREA..tbCLOtherPackageLink) M
WHERE KEYTEXT(M.PackageCode) = KEYTEXT(NEW.ItemID) OR KEYTEXT(M.NurseItemCode) = KEYTEXT(NEW.ItemID))
GROUP BY KEYTEXT(B.IDNum) HAVING SUM(ROUND(B.Amount * 100)) > 0);
-- An out-patient line's slip as the rules read it (its charge slip, else its Refnum), so that each
-- line's check finds the slip's lines by an index.
CREATE INDEX IF NOT EXISTS ix_tbBillOPDailyOut_Slip_K ON BILLING..tbBillOPDailyOut (COALESCE(NULLIF(KEYTEXT(ChargeSlip), ''), KEYTEXT(Refnum)));
-- Another program's role that may write a table (a reversal added by the billing office) meets the
-- key fold in the table's indexes and rules: the fold's schema and function are every role's to use
-- (PostgreSQL; SQLite has no roles, and the step does nothing there).
GRANT USAGE ON SCHEMA cathlab TO PUBLIC;
GRANT EXECUTE ON FUNCTION cathlab.keytext(text) TO PUBLIC;
-- The credit memo advice's number, a key of the rule: the twin of its plain index on the fold.
CREATE INDEX IF NOT EXISTS ix_tbCashCMAdvise_Num_K ON BILLING..tbCashCMAdvise (KEYTEXT(CMAdviseNum));
-- A reversal takes back only what its own admission was charged on its slip, whoever writes it
-- and whatever was stored before: a reversal (a credit, a negative quantity or amount) of an item
-- its admission holds no charge of on the slip is refused, as is one under no slip number. A
-- return is billed under its credit memo number, which charged nothing: it stands when the stock
-- card holds the return of the item under that memo for the admission, and the bill takes back no
-- more under the memo than the stock card returned (quantity, and money whichever sign the stock
-- card gives it). The slip's lines are read as they stand, the row itself counted (an INSERT or an
-- UPDATE), or without it (a line removed): a reversal left without its charge breaks the rule, so
-- a charge deleted (or moved by an update) while a reversal of its admission stands under the
-- slip's item is checked over what stays.
CREATE RULE TRIGGER tr_{table}_Reversals ON BILLING..tbBillDailyBill SLIP (Refnum), BILLING..tbBillOPDailyOut SLIP (ChargeSlip, Refnum)
ROWS NEW.DrCr = 'C' OR NEW.Quantity < 0 OR NEW.Amount < 0
ON DELETE ROWS COALESCE(OLD.DrCr, '') <> 'C' AND OLD.Quantity > 0 AND OLD.Amount >= 0
AND EXISTS (SELECT 1 FROM BILLING..{table} R WHERE SLIPKEY(R) = SLIPKEY(OLD) AND KEYTEXT(R.IDNum) = KEYTEXT(OLD.IDNum)
AND COALESCE(KEYTEXT(R.RevenueID), '') = COALESCE(KEYTEXT(OLD.RevenueID), '') AND COALESCE(KEYTEXT(R.ItemID), '') = COALESCE(KEYTEXT(OLD.ItemID), '')
AND (R.DrCr = 'C' OR R.Quantity < 0 OR R.Amount < 0))
HELD BY SLIPKEY(NEW)
REFUSED IF (SLIPKEY(NEW, '') = '' AND EXISTS (SELECT 1 FROM BILLING..{table} X WHERE X.BillLineID = NEW.BillLineID))
OR EXISTS (SELECT 1 FROM (SELECT SUM(CASE WHEN COALESCE(B.DrCr, '') <> 'C' AND B.Quantity > 0 AND B.Amount >= 0 THEN 1 ELSE 0 END) AS Charges,
SUM(CASE WHEN B.DrCr = 'C' OR B.Quantity < 0 OR B.Amount < 0 THEN 1 ELSE 0 END) AS Reversals,
SUM(CASE WHEN B.DrCr = 'C' AND B.Amount > 0 THEN -ROUND(B.Amount * 100) ELSE ROUND(B.Amount * 100) END) AS Centavos,
SUM(CASE WHEN B.DrCr = 'C' AND B.Quantity > 0 THEN -ROUND(B.Quantity * 100) ELSE ROUND(B.Quantity * 100) END) AS Qty
FROM BILLING..{table} B WHERE SLIPKEY(B) = SLIPKEY(NEW) AND KEYTEXT(B.IDNum) = KEYTEXT(NEW.IDNum)
AND COALESCE(KEYTEXT(B.RevenueID), '') = COALESCE(KEYTEXT(NEW.RevenueID), '')
AND COALESCE(KEYTEXT(B.ItemID), '') = COALESCE(KEYTEXT(NEW.ItemID), '')) G
WHERE G.Reversals > 0 AND ((G.Charges > 0 AND (G.Centavos < 0 OR G.Qty < 0))
OR (G.Charges = 0 AND NOT EXISTS (SELECT 1 FROM (SELECT SUM(ROUND(S.Quantity * 100)) AS Qty, SUM(ABS(ROUND(S.Amount * 100))) AS Centavos
FROM INVENTORY..tbInvStockCard S WHERE KEYTEXT(S.CreditMemoNum) = SLIPKEY(NEW) AND KEYTEXT(S.IDNum) = KEYTEXT(NEW.IDNum)
AND KEYTEXT(S.ItemID) = KEYTEXT(NEW.ItemID) AND S.Quantity > 0) R WHERE G.Qty + R.Qty >= 0 AND G.Centavos + R.Centavos >= 0))));
-- A slip number's lines belong to one admission, as before; a reversal of the admission's own
-- charge on the slip stands all the same (it makes a slip that another program shared no worse),
-- while every other line under a number another admission's line holds is refused.
CREATE RULE TRIGGER tr_{table}_OneAdmission ON BILLING..tbBillDailyBill SLIP (Refnum), BILLING..tbBillOPDailyOut SLIP (ChargeSlip, Refnum)
ROWS TRIM(SLIPTEXT(NEW, '')) <> ''
HELD BY SLIPKEY(NEW)
REFUSED IF EXISTS (SELECT 1 FROM BILLING..{table} B WHERE SLIPKEY(B) = SLIPKEY(NEW)
AND KEYTEXT(B.IDNum) <> KEYTEXT(NEW.IDNum))
AND NOT ((NEW.DrCr = 'C' OR NEW.Quantity < 0 OR NEW.Amount < 0)
AND EXISTS (SELECT 1 FROM BILLING..{table} B WHERE SLIPKEY(B) = SLIPKEY(NEW) AND KEYTEXT(B.IDNum) = KEYTEXT(NEW.IDNum)
AND COALESCE(KEYTEXT(B.RevenueID), '') = COALESCE(KEYTEXT(NEW.RevenueID), '')
AND COALESCE(KEYTEXT(B.ItemID), '') = COALESCE(KEYTEXT(NEW.ItemID), '')
AND COALESCE(B.DrCr, '') <> 'C' AND B.Quantity > 0 AND B.Amount >= 0));
-- One package per admission, as the charging entry keeps it: a package of the hospital's package
-- master is one under any department, while an item linked to a cath lab package is the package
-- only under the cath lab's own department (the station's setting CathLabMainRevenueID, "CL"
-- without one): under another (the Heart Station's HOLTER MONITORING, whose code is also a
-- package link) it is a service, charged as often as it is done. A package's codes are its own and
-- those of its active links: an old link never given a status, or one set inactive, charges a
-- service.
CREATE RULE TRIGGER tr_{table}_OnePackage ON BILLING..tbBillDailyBill, BILLING..tbBillOPDailyOut
ROWS COALESCE(NEW.DrCr, '') <> 'C' AND NEW.Amount > 0
HELD BY KEYTEXT(NEW.IDNum)
REFUSED IF (EXISTS (SELECT 1 FROM BUILD_FILE..tbCoAdmPackage P WHERE KEYTEXT(P.PackageID) = KEYTEXT(NEW.ItemID))
OR (COALESCE(KEYTEXT(NEW.RevenueID), '') = KEYTEXT(COALESCE((SELECT S.value FROM STATION..tbNurseSetup S
WHERE S.Field = 'CathLabMainRevenueID' AND S.status = '1' ORDER BY S.SetupID DESC LIMIT 1), 'CL'))
AND (EXISTS (SELECT 1 FROM STATION..tbCLPackage_CodeLink L WHERE KEYTEXT(L.NurseItemCode) = KEYTEXT(NEW.ItemID) AND COALESCE(L.Status, 'I') = 'A')
OR EXISTS (SELECT 1 FROM CLINICAL_AREA..tbCLOtherPackageLink L WHERE KEYTEXT(L.NurseItemCode) = KEYTEXT(NEW.ItemID) AND COALESCE(L.Status, 'I') = 'A'))))
AND EXISTS (SELECT 1 FROM BILLING..{table} B WHERE B.BillLineID <> NEW.BillLineID AND KEYTEXT(B.IDNum) = KEYTEXT(NEW.IDNum)
AND COALESCE(KEYTEXT(B.RevenueID), '') = COALESCE(KEYTEXT(NEW.RevenueID), '')
AND KEYTEXT(B.ItemID) IN (SELECT KEYTEXT(NEW.ItemID)
UNION SELECT KEYTEXT(L.NurseItemCode) FROM (SELECT PackageCode, NurseItemCode, Status FROM STATION..tbCLPackage_CodeLink UNION ALL SELECT PackageCode, NurseItemCode, Status FROM CLINICAL_AREA..tbCLOtherPackageLink) L
WHERE COALESCE(L.Status, 'I') = 'A' AND KEYTEXT(L.PackageCode) IN (SELECT KEYTEXT(M.PackageCode) FROM (SELECT PackageCode, NurseItemCode, Status FROM STATION..tbCLPackage_CodeLink UNION ALL SELECT PackageCode, NurseItemCode, Status FROM CLINICAL_AREA..tbCLOtherPackageLink) M
WHERE COALESCE(M.Status, 'I') = 'A' AND (KEYTEXT(M.PackageCode) = KEYTEXT(NEW.ItemID) OR KEYTEXT(M.NurseItemCode) = KEYTEXT(NEW.ItemID)))
UNION SELECT KEYTEXT(M.PackageCode) FROM (SELECT PackageCode, NurseItemCode, Status FROM STATION..tbCLPackage_CodeLink UNION ALL SELECT PackageCode, NurseItemCode, Status FROM CLINICAL_AREA..tbCLOtherPackageLink) M
WHERE COALESCE(M.Status, 'I') = 'A' AND (KEYTEXT(M.PackageCode) = KEYTEXT(NEW.ItemID) OR KEYTEXT(M.NurseItemCode) = KEYTEXT(NEW.ItemID)))
GROUP BY KEYTEXT(B.IDNum) HAVING SUM(ROUND(B.Amount * 100)) > 0);
-- A workstation's database user reads what the program keeps of its tables (the steps applied, the
-- demo's sections) at every sign-in: every role's to read, as the key fold is every role's to use,
-- so that a user given rights on the hospital's tables alone signs in. The rows that break a rule
-- (cathlab.tbRuleRows) name admissions and stay their owner's (PostgreSQL; SQLite has no roles, and
-- the step does nothing there).
GRANT SELECT ON cathlab.tbschemasteps, cathlab.tbdemosections TO PUBLIC;
