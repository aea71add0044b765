#pragma once
// What kind of stock a location holds, as the stock cards and the pick lists need to know.
#include <QString>

class Connection;

// The inventory type of a location (trimmed): its own, else "C" when its stock cards are held
// under "CS" and "P" under "PH". Failures reach the caller.
QString GetInventoryType(Connection& c, const QString& locationID);
// The revenue code under which a location (trimmed) holds its stock cards. Failures reach the caller.
QString GetStockCardRevenueID(Connection& c, const QString& locationID);
