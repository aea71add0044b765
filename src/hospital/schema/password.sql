-- The PASSWORD database as the station sees it. House SQL: DATABASE..table names; IDENTITY, DATETIME,
-- MONEY and BIT are mapped per engine. Statements end with ';' at the end of a line.

CREATE TABLE PASSWORD..tbPasswordMain (
    EmployeeID VARCHAR(20) NOT NULL PRIMARY KEY,
    LastName VARCHAR(50),
    FirstName VARCHAR(50),
    MiddleName VARCHAR(50),
    Initial VARCHAR(10),
    OriginalDepartment VARCHAR(10),
    Position VARCHAR(50),
    AccessCode VARCHAR(100),
    Status CHAR(1) DEFAULT 'A'
);
-- The departments (stations) each employee may act for.
CREATE TABLE PASSWORD..tbPasswordDepartment (
    EmployeeID VARCHAR(20) NOT NULL,
    DeptCode VARCHAR(10) NOT NULL,
    PRIMARY KEY (EmployeeID, DeptCode)
);
-- Each index that holds a key column has a twin on the key as the data layer compares it
-- (blanks and letter case aside), so that the comparisons every statement makes by that rule
-- are found by an index as the plain ones were; the plain index stays for exact look-ups.
CREATE INDEX IF NOT EXISTS ix_tbPasswordDepartment_PK_K ON PASSWORD..tbPasswordDepartment (EmployeeID, KEYTEXT(DeptCode));
