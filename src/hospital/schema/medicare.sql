-- The MEDICARE database as the station sees it. House SQL: DATABASE..table names; IDENTITY, DATETIME,
-- MONEY and BIT are mapped per engine. Statements end with ';' at the end of a line.

-- The PHIC procedure list: one row per RVS code (read only by the station).
CREATE TABLE MEDICARE..TBMED_PROCEDURES (
    RVSCODE VARCHAR(20) NOT NULL PRIMARY KEY,
    DESCRIPTION VARCHAR(500),
    PACKAGEID VARCHAR(20)
);
-- The relative value scale: units per RVS code (read only by the station).
CREATE TABLE MEDICARE..TBMEDRVS (
    NODE_KEY VARCHAR(20) NOT NULL PRIMARY KEY,
    UNIT NUMERIC(10,2),
    DESCRIPTION VARCHAR(500)
);
-- The PHIC membership found for an admission; Status A while valid.
CREATE TABLE MEDICARE..tbPHICMembership (
    IDNum VARCHAR(20) NOT NULL PRIMARY KEY,
    PHICNumber VARCHAR(20),
    MemberType VARCHAR(20),
    Status CHAR(1) DEFAULT 'A'
);
CREATE INDEX ix_tbMed_Procedures_Description ON MEDICARE..TBMED_PROCEDURES (DESCRIPTION);
-- Each index that holds a key column has a twin on the key as the data layer compares it
-- (blanks and letter case aside), so that the comparisons every statement makes by that rule
-- are found by an index as the plain ones were; the plain index stays for exact look-ups.
CREATE INDEX IF NOT EXISTS ix_TBMED_PROCEDURES_PK_K ON MEDICARE..TBMED_PROCEDURES (KEYTEXT(RVSCODE));
CREATE INDEX IF NOT EXISTS ix_tbPHICMembership_PK_K ON MEDICARE..tbPHICMembership (KEYTEXT(IDNum));
-- The scale's code read by the key rule as well.
CREATE INDEX IF NOT EXISTS ix_TBMEDRVS_PK_K ON MEDICARE..TBMEDRVS (KEYTEXT(NODE_KEY));
