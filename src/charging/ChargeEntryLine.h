#pragma once
// A charge row of the charging entry as the save posts it: the entry grid is its view, and the
// window reads each complete row into one line, its numbers and amounts read once, here. The late
// charges of the receivable update (same columns) are read the same way.
#include "platform/text/Money.h"

#include <QString>
#include <QStringList>

class FlexGrid;

struct ChargeEntryLine {
    QString dept, itemCode, description; // as the row holds them
    double quantity = 0;
    Money unitPrice, amount;
    QString location;   // the stock location of a medicine or supply; "" for a service
    QString arCode;     // the department's receivable code
    QString requestNum; // always "" from the charging entry
    Money basePrice;    // the unit price before over-time, on-call, mark-up and international factors
    // An oxygen row read in PSI keeps its tank's readings.
    bool readInPSI = false;
    double initialReading = 0, lastReading = 0;
    // the tank number as the reading dialog looked it up (as the tank is stored: "007" stays "007"),
    // and what it read of it
    QString tankText, tankRead;
    QString packageCode; // "" for a row outside packages
    Money packageAmount; // the package's own amount, on every row of the package
    double packageQty = 0; // the quantity of the item the package includes
    QString dosageID;    // a medicine's dosage; a package item: the package's own item it stands for
    QString fixRate;     // "N": the unit price may be edited

    bool isStock() const { return !location.trimmed().isEmpty(); }
    bool inPackage() const { return !packageCode.trimmed().isEmpty(); }

    // A row of cells by ChargeEntryRow column (the receivable update's rows have the same columns):
    // the leading number of a quantity or reading ("12abc" is 12), the leading amount of a price.
    static ChargeEntryLine fromCells(const QStringList& cells);
    // Row `row` of the charging entry grid.
    static ChargeEntryLine fromGrid(const FlexGrid& grid, int row);
};
