-- The INVENTORY database as the station sees it. House SQL: DATABASE..table names; IDENTITY, DATETIME,
-- MONEY and BIT are mapped per engine. Statements end with ';' at the end of a line.

-- Stock locations; InventoryType "C" central supply, "P" pharmacy (may be left blank).
CREATE TABLE INVENTORY..tbInvLocation (
    LocationID VARCHAR(10) NOT NULL PRIMARY KEY,
    Location VARCHAR(100),
    InventoryType VARCHAR(1),
    Status VARCHAR(1) DEFAULT 'A'
);
-- Stock on hand of each item at each location.
CREATE TABLE INVENTORY..tbInvLocationStock (
    LocationID VARCHAR(10) NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    OnHand NUMERIC(12,2) DEFAULT 0,
    ReorderLevel NUMERIC(12,2) DEFAULT 0,
    LastUpdated DATETIME,
    PRIMARY KEY (LocationID, ItemID)
);
-- Items on the national formulary list.
CREATE TABLE INVENTORY..tbInvPNFList (
    ItemID VARCHAR(20) NOT NULL PRIMARY KEY,
    DateListed DATETIME
);
-- Stock movements: issues, charges and returns; a return carries its credit memo number.
CREATE TABLE INVENTORY..tbInvStockCard (
    SequenceNumber IDENTITY PRIMARY KEY,
    HospNum VARCHAR(20),
    IDNum VARCHAR(20),
    ItemID VARCHAR(20),
    LocationID VARCHAR(10),
    RevenueID VARCHAR(10),
    TransDate DATETIME,
    RefNum VARCHAR(20),
    Quantity FLOAT,
    Amount MONEY,
    UserID VARCHAR(20),
    CreditMemoNum VARCHAR(20),
    PackageID VARCHAR(20),
    Remarks VARCHAR(500)
);
CREATE INDEX ix_tbInvStockCard_RefNum ON INVENTORY..tbInvStockCard (RefNum);
CREATE INDEX ix_tbInvStockCard_CreditMemo ON INVENTORY..tbInvStockCard (CreditMemoNum);
CREATE INDEX ix_tbInvStockCard_IDNum ON INVENTORY..tbInvStockCard (IDNum, ItemID);
-- Counters of the slips the inventory issues (credit memos, adjustment slips).
CREATE TABLE INVENTORY..tbInvSlipCounter (
    CounterID VARCHAR(20) NOT NULL PRIMARY KEY,
    Description VARCHAR(100),
    LastNumber INTEGER NOT NULL DEFAULT 0
);
-- Lines of a credit memo staged for its print, per user, admission and credit memo number.
CREATE TABLE INVENTORY..tbInvCMPrint (
    LineID IDENTITY PRIMARY KEY,
    UserID VARCHAR(10) NOT NULL,
    RefNum VARCHAR(10) NOT NULL,
    IDNum VARCHAR(10) NOT NULL,
    Description VARCHAR(90),
    Quantity FLOAT,
    Amount MONEY,
    ChargeSlip VARCHAR(10),
    QtyIssued INTEGER
);
CREATE INDEX ix_tbInvCMPrint_Memo ON INVENTORY..tbInvCMPrint (UserID, IDNum, RefNum);
-- The item master of medicines and supplies; ItemClassificationID marks, among others, the
-- regulated drugs.
CREATE TABLE INVENTORY..TBINVMASTER (
    ItemID VARCHAR(20) NOT NULL PRIMARY KEY,
    ItemName VARCHAR(200),
    GenericName VARCHAR(200),
    ItemClassificationID VARCHAR(10),
    UnitOfMeasure VARCHAR(20),
    Status CHAR(1) DEFAULT 'A'
);
-- Package prices by rate class A to E.
CREATE TABLE INVENTORY..tbInvPackage (
    PackageID VARCHAR(20) NOT NULL PRIMARY KEY,
    Description VARCHAR(200),
    RateA MONEY,
    RateB MONEY,
    RateC MONEY,
    RateD MONEY,
    RateE MONEY,
    Status CHAR(1) DEFAULT 'A'
);
-- Selling prices of stock items: in-patient and out-patient (cash) price.
CREATE TABLE INVENTORY..tbInvSellingPrice (
    ItemID VARCHAR(20) NOT NULL PRIMARY KEY,
    SellingPriceIn MONEY,
    SellingPriceOut MONEY
);
-- The stock-card line of one posted charge (admission, item, charge slip): the list of charges
-- entered reads its location and package code.
CREATE INDEX IF NOT EXISTS ix_tbInvStockCard_Charge ON INVENTORY..tbInvStockCard (IDNum, ItemID, RefNum);
-- What a charge's stock-card line carries besides the movement: dosage, requesting doctor, room
-- and patient type.
ALTER TABLE INVENTORY..tbInvStockCard ADD COLUMN DosageID VARCHAR(20);
ALTER TABLE INVENTORY..tbInvStockCard ADD COLUMN RequestDocID VARCHAR(10);
ALTER TABLE INVENTORY..tbInvStockCard ADD COLUMN RoomID VARCHAR(20);
ALTER TABLE INVENTORY..tbInvStockCard ADD COLUMN PatientType CHAR(1);
-- Generic names of the medicines, with their classification; a generic is requested by its code.
CREATE TABLE INVENTORY..tbInvGeneric (
    GenericID VARCHAR(20) NOT NULL PRIMARY KEY,
    GenericName VARCHAR(200),
    ClassificationName VARCHAR(100),
    Status CHAR(1) DEFAULT 'A'
);
-- The price that company accounts pay for an item taken from a location.
CREATE TABLE INVENTORY..tbInvCompanyPrice (
    ItemID VARCHAR(20) NOT NULL,
    LocationID VARCHAR(10) NOT NULL,
    CompanyPrice MONEY,
    PRIMARY KEY (ItemID, LocationID)
);
-- Items the nurse is warned about when they are requested.
ALTER TABLE INVENTORY..TBINVMASTER ADD COLUMN HighAlert BIT;
ALTER TABLE INVENTORY..TBINVMASTER ADD COLUMN Refrigerated BIT;
-- Each recorded use of an oxygen tank: the item, the tank, the readings before and after; the
-- latest use of a tank tells where its next use starts.
CREATE TABLE INVENTORY..tbCSROxygen (
    OxygenID IDENTITY PRIMARY KEY,
    ItemID VARCHAR(20) NOT NULL,
    TankNum VARCHAR(20) NOT NULL,
    TransDate DATETIME,
    InitialR FLOAT,
    LastR FLOAT,
    IDNum VARCHAR(20),
    RefNum VARCHAR(20),
    UserID VARCHAR(20),
    StationID VARCHAR(10)
);
CREATE INDEX ix_tbCSROxygen_Tank ON INVENTORY..tbCSROxygen (ItemID, TankNum, TransDate);
-- An admission's stock-card lines by its number as the key rule reads it (KeySql).
CREATE INDEX IF NOT EXISTS ix_tbInvStockCard_Key ON INVENTORY..tbInvStockCard (KEYTEXT(IDNum), ItemID);
-- Each index that holds a key column has a twin on the key as the data layer compares it
-- (blanks and letter case aside), so that the comparisons every statement makes by that rule
-- are found by an index as the plain ones were; the plain index stays for exact look-ups.
CREATE INDEX IF NOT EXISTS ix_tbInvLocation_PK_K ON INVENTORY..tbInvLocation (KEYTEXT(LocationID));
CREATE INDEX IF NOT EXISTS ix_tbInvLocationStock_PK_K ON INVENTORY..tbInvLocationStock (KEYTEXT(LocationID), KEYTEXT(ItemID));
CREATE INDEX IF NOT EXISTS ix_tbInvPNFList_PK_K ON INVENTORY..tbInvPNFList (KEYTEXT(ItemID));
CREATE INDEX IF NOT EXISTS ix_tbInvStockCard_RefNum_K ON INVENTORY..tbInvStockCard (KEYTEXT(RefNum));
CREATE INDEX IF NOT EXISTS ix_tbInvStockCard_IDNum_K ON INVENTORY..tbInvStockCard (KEYTEXT(IDNum), KEYTEXT(ItemID));
CREATE INDEX IF NOT EXISTS ix_tbInvCMPrint_Memo_K ON INVENTORY..tbInvCMPrint (UserID, KEYTEXT(IDNum), KEYTEXT(RefNum));
CREATE INDEX IF NOT EXISTS ix_TBINVMASTER_PK_K ON INVENTORY..TBINVMASTER (KEYTEXT(ItemID));
CREATE INDEX IF NOT EXISTS ix_tbInvPackage_PK_K ON INVENTORY..tbInvPackage (KEYTEXT(PackageID));
CREATE INDEX IF NOT EXISTS ix_tbInvSellingPrice_PK_K ON INVENTORY..tbInvSellingPrice (KEYTEXT(ItemID));
CREATE INDEX IF NOT EXISTS ix_tbInvStockCard_Charge_K ON INVENTORY..tbInvStockCard (KEYTEXT(IDNum), KEYTEXT(ItemID), KEYTEXT(RefNum));
CREATE INDEX IF NOT EXISTS ix_tbInvCompanyPrice_PK_K ON INVENTORY..tbInvCompanyPrice (KEYTEXT(ItemID), KEYTEXT(LocationID));
CREATE INDEX IF NOT EXISTS ix_tbCSROxygen_Tank_K ON INVENTORY..tbCSROxygen (KEYTEXT(ItemID), TankNum, TransDate);
-- The tank number and the credit memo number are read by the key rule as well.
CREATE INDEX IF NOT EXISTS ix_tbCSROxygen_Tank_KK ON INVENTORY..tbCSROxygen (KEYTEXT(ItemID), KEYTEXT(TankNum), TransDate);
CREATE INDEX IF NOT EXISTS ix_tbInvStockCard_CreditMemo_K ON INVENTORY..tbInvStockCard (KEYTEXT(CreditMemoNum));
-- One use per reading of an oxygen tank, whoever records it: a use that starts at the reading the
-- tank's latest use also started from, while that use left the tank partly full, is a second use
-- of one reading (1750 to 1500 and 1750 to 1600: 400 PSI charged for 250). A use that emptied the
-- tank leaves the next free, since a refilled tank starts again at its full reading. Item and tank
-- by the key rule; two uses of one tank at the same moment go one after the other.
CREATE RULE TRIGGER tr_tbCSROxygen_OneReading ON INVENTORY..tbCSROxygen
HELD BY KEYTEXT(NEW.ItemID) || '/' || KEYTEXT(NEW.TankNum)
REFUSED IF EXISTS (SELECT 1 FROM (SELECT L.InitialR, L.LastR FROM INVENTORY..tbCSROxygen L WHERE L.OxygenID <> NEW.OxygenID
AND KEYTEXT(L.ItemID) = KEYTEXT(NEW.ItemID) AND KEYTEXT(L.TankNum) = KEYTEXT(NEW.TankNum)
ORDER BY L.TransDate DESC, L.OxygenID DESC LIMIT 1) P WHERE P.InitialR = NEW.InitialR AND P.LastR > 0 AND P.InitialR > P.LastR);
-- One use per reading of an oxygen tank, as before, with the use compared to the tank's use just
-- before it (by date, then by the order written): rows stored before are read by the same rule.
CREATE RULE TRIGGER tr_tbCSROxygen_OneReading ON INVENTORY..tbCSROxygen
HELD BY KEYTEXT(NEW.ItemID) || '/' || KEYTEXT(NEW.TankNum)
REFUSED IF EXISTS (SELECT 1 FROM (SELECT L.InitialR, L.LastR FROM INVENTORY..tbCSROxygen L WHERE L.OxygenID <> NEW.OxygenID
AND KEYTEXT(L.ItemID) = KEYTEXT(NEW.ItemID) AND KEYTEXT(L.TankNum) = KEYTEXT(NEW.TankNum)
AND (L.TransDate < NEW.TransDate OR (L.TransDate = NEW.TransDate AND L.OxygenID < NEW.OxygenID))
ORDER BY L.TransDate DESC, L.OxygenID DESC LIMIT 1) P WHERE P.InitialR = NEW.InitialR AND P.LastR > 0 AND P.InitialR > P.LastR);
-- A return within what was issued, whoever records it: what comes back of an item issued under a
-- slip to an admission (a positive quantity on the stock card) never makes the slip's item net
-- above zero at its location. Quantities in hundredths; held by the admission and the slip.
CREATE RULE TRIGGER tr_tbInvStockCard_Returns ON INVENTORY..tbInvStockCard
ROWS NEW.Quantity > 0 AND TRIM(COALESCE(NEW.IDNum, '')) <> ''
HELD BY KEYTEXT(NEW.IDNum) || '/' || COALESCE(KEYTEXT(NEW.RefNum), '')
REFUSED IF EXISTS (SELECT 1 FROM INVENTORY..tbInvStockCard S WHERE KEYTEXT(S.IDNum) = KEYTEXT(NEW.IDNum)
AND KEYTEXT(S.RefNum) = KEYTEXT(NEW.RefNum) AND KEYTEXT(S.ItemID) = KEYTEXT(NEW.ItemID)
AND COALESCE(KEYTEXT(S.LocationID), '') = COALESCE(KEYTEXT(NEW.LocationID), '')
GROUP BY KEYTEXT(S.IDNum)
HAVING SUM(CASE WHEN S.Quantity < 0 THEN 1 ELSE 0 END) > 0 AND SUM(ROUND(S.Quantity * 100)) > 0);
-- One use per reading of an oxygen tank, compared with every use of the tank, whatever time each
-- carries (another program's use stamped before the latest, a slow save's start): a tank is read
-- down from its fill, each use starting where one that left it partly full ended, and it starts
-- afresh (refilled, at any reading) only after a use that did not leave it partly full (emptied
-- it), and at its first use. So every use that starts at a reading no use ended at is a fresh
-- start, and the tank's fresh starts never outnumber its uses that emptied it, plus one: tank 105
-- read 1750 to 1500 and 1500 to 1400 refuses 1500 to 1300, stamped before either. A use is
-- refused only where its own start (or, for a use changed or removed, the end it took away) is a
-- reading more uses start from than end at: a tank whose stored uses broke the rule before (named
-- at sign-in) still takes its next use from where the last one ended. Readings in hundredths; held
-- by item and tank.
CREATE RULE TRIGGER tr_tbCSROxygen_OneReading ON INVENTORY..tbCSROxygen
ON DELETE
HELD BY KEYTEXT(NEW.ItemID) || '/' || KEYTEXT(NEW.TankNum)
REFUSED IF (SELECT COALESCE(SUM(CASE WHEN R.Starts > R.Ends THEN R.Starts - R.Ends ELSE 0 END), 0)
FROM (SELECT U.Reading, SUM(U.Starts) AS Starts, SUM(U.Ends) AS Ends
FROM (SELECT ROUND(L.InitialR * 100) AS Reading, 1 AS Starts, 0 AS Ends FROM INVENTORY..tbCSROxygen L
WHERE KEYTEXT(L.ItemID) = KEYTEXT(NEW.ItemID) AND KEYTEXT(L.TankNum) = KEYTEXT(NEW.TankNum) AND L.InitialR IS NOT NULL
UNION ALL SELECT ROUND(L.LastR * 100), 0, 1 FROM INVENTORY..tbCSROxygen L
WHERE KEYTEXT(L.ItemID) = KEYTEXT(NEW.ItemID) AND KEYTEXT(L.TankNum) = KEYTEXT(NEW.TankNum) AND L.LastR > 0 AND L.InitialR > L.LastR) U
GROUP BY U.Reading) R)
> 1 + (SELECT COUNT(*) FROM INVENTORY..tbCSROxygen L WHERE KEYTEXT(L.ItemID) = KEYTEXT(NEW.ItemID) AND KEYTEXT(L.TankNum) = KEYTEXT(NEW.TankNum)
AND NOT (COALESCE(L.LastR, 0) > 0 AND COALESCE(L.InitialR, 0) > COALESCE(L.LastR, 0)))
AND ((SELECT COUNT(*) FROM INVENTORY..tbCSROxygen L WHERE KEYTEXT(L.ItemID) = KEYTEXT(NEW.ItemID) AND KEYTEXT(L.TankNum) = KEYTEXT(NEW.TankNum) AND ROUND(L.InitialR * 100) = ROUND(NEW.InitialR * 100))
> (SELECT COUNT(*) FROM INVENTORY..tbCSROxygen L WHERE KEYTEXT(L.ItemID) = KEYTEXT(NEW.ItemID) AND KEYTEXT(L.TankNum) = KEYTEXT(NEW.TankNum) AND ROUND(L.LastR * 100) = ROUND(NEW.InitialR * 100)
AND L.LastR > 0 AND L.InitialR > L.LastR)
OR (SELECT COUNT(*) FROM INVENTORY..tbCSROxygen L WHERE KEYTEXT(L.ItemID) = KEYTEXT(NEW.ItemID) AND KEYTEXT(L.TankNum) = KEYTEXT(NEW.TankNum) AND ROUND(L.InitialR * 100) = ROUND(NEW.LastR * 100))
> (SELECT COUNT(*) FROM INVENTORY..tbCSROxygen L WHERE KEYTEXT(L.ItemID) = KEYTEXT(NEW.ItemID) AND KEYTEXT(L.TankNum) = KEYTEXT(NEW.TankNum) AND ROUND(L.LastR * 100) = ROUND(NEW.LastR * 100)
AND L.LastR > 0 AND L.InitialR > L.LastR));
-- A return takes back only what was issued to its admission under its slip from the stock room
-- it comes back to: a positive stock-card line of an admission is refused when the slip's item
-- at that room nets above zero, whether or not it was ever issued there (a return of nothing, or
-- into another room than it left). Lines read as they stand, the row itself counted or, for a
-- line removed, not (an issue deleted, or moved by an update, while a return of it stands is
-- checked over what stays); a slip number left empty is a slip of its own.
CREATE RULE TRIGGER tr_tbInvStockCard_Returns ON INVENTORY..tbInvStockCard
ROWS NEW.Quantity > 0 AND TRIM(COALESCE(NEW.IDNum, '')) <> ''
ON DELETE ROWS OLD.Quantity < 0 AND TRIM(COALESCE(OLD.IDNum, '')) <> ''
AND EXISTS (SELECT 1 FROM INVENTORY..tbInvStockCard R WHERE KEYTEXT(R.IDNum) = KEYTEXT(OLD.IDNum)
AND KEYTEXT(R.RefNum) = KEYTEXT(OLD.RefNum) AND KEYTEXT(R.ItemID) = KEYTEXT(OLD.ItemID)
AND COALESCE(KEYTEXT(R.LocationID), '') = COALESCE(KEYTEXT(OLD.LocationID), '') AND R.Quantity > 0)
HELD BY KEYTEXT(NEW.IDNum) || '/' || COALESCE(KEYTEXT(NEW.RefNum), '')
REFUSED IF (SELECT COALESCE(SUM(ROUND(S.Quantity * 100)), 0) FROM INVENTORY..tbInvStockCard S WHERE KEYTEXT(S.IDNum) = KEYTEXT(NEW.IDNum)
AND COALESCE(KEYTEXT(S.RefNum), '') = COALESCE(KEYTEXT(NEW.RefNum), '') AND KEYTEXT(S.ItemID) = KEYTEXT(NEW.ItemID)
AND COALESCE(KEYTEXT(S.LocationID), '') = COALESCE(KEYTEXT(NEW.LocationID), '')) > 0;
-- A return credits back no more than its issue charged, in money as in quantity: the lines that
-- come back of the slip's item to the admission at the room (positive quantities) credit no more
-- centavos than the lines issued there charged, whichever sign each writer gives an amount (this
-- program keeps an issue's positive and its return's negative; another program both with the
-- quantity's sign). Each line's amount in centavos as written, as the program reads it: another
-- program's 1.005, which SQLite keeps as a REAL that times 100 is 100.49999..., is 101 centavos, as
-- the return credits 1.01. Each return's credit rounded once: three returns of one of three issued
-- for 1,000.00 credit 333.33, 333.33 and 333.34. A return within the quantity whose credit is above
-- the charge is refused, and so is an issue's amount changed, or the issue removed, below what its
-- returns credited. The rule's rows, deletes and key stand as its step above made them.
ALTER RULE TRIGGER tr_tbInvStockCard_Returns
REFUSED IF EXISTS (SELECT 1 FROM (SELECT SUM(ROUND(S.Quantity * 100)) AS Hundredths,
SUM(CASE WHEN S.Quantity > 0 THEN ABS(ROUND(S.Amount * 100 + CASE WHEN S.Amount < 0 THEN -0.0001 ELSE 0.0001 END)) ELSE 0 END) AS Credited,
SUM(CASE WHEN S.Quantity < 0 THEN ABS(ROUND(S.Amount * 100 + CASE WHEN S.Amount < 0 THEN -0.0001 ELSE 0.0001 END)) ELSE 0 END) AS Charged
FROM INVENTORY..tbInvStockCard S WHERE KEYTEXT(S.IDNum) = KEYTEXT(NEW.IDNum)
AND COALESCE(KEYTEXT(S.RefNum), '') = COALESCE(KEYTEXT(NEW.RefNum), '') AND KEYTEXT(S.ItemID) = KEYTEXT(NEW.ItemID)
AND COALESCE(KEYTEXT(S.LocationID), '') = COALESCE(KEYTEXT(NEW.LocationID), '')) G
WHERE G.Hundredths > 0 OR G.Credited > G.Charged);
