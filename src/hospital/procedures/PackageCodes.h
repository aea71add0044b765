#pragma once
#include <QStringList>

class Connection;

// The codes a package is billed and logged under: the code given, and for every package it is or
// is linked to (either link table, any status) that package's own code and its linked items.
QStringList CodesOfPackage(Connection& c, const QString& code);
