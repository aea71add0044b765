#pragma once
#include <QStringList>

class Connection;

// The codes a package is billed and logged under: the code given, and for every package it is or
// is linked to (either link table) that package's own code and its linked items. Active: only
// links of status "A", as a charge of the package is known (an item of an old or inactive link is
// charged as a service, and its lines are no charge of the package); Any: every link, as what a
// package issued is logged.
enum class PackageLinks { Any, Active };
QStringList CodesOfPackage(Connection& c, const QString& code, PackageLinks links = PackageLinks::Any);
