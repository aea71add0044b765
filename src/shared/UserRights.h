#pragma once
#include <QString>

class Connection;

// Rights are kept per employee as one text in which every right number is preceded by "|"
// (STATION..tbNurseUserRights). A validated user's (an employee named) are read afresh at each
// check. The workstation user's are kept (KeptReads) until the main window is activated again or
// left (another program, a dialog or message come and gone), or rights are saved here: a change
// made elsewhere takes effect from then on, without a new log-in.

// True when the employee holds the right. A blank employee means the workstation user (the log-in
// component's EmployeeCode). Database errors reach the caller as DbError.
bool HasUserRight(Connection& c, const QString& rightID, const QString& employeeID = QString());

// A right checked on the shared connection at the moment of use, as a window's action meets it: true
// when held; else the window's refusal is shown (`refusal`, information icon, under `title`). A read
// that fails is shown as the common error notice and stops the action too, never told as a right the
// user lacks.
bool RightHeldOrRefused(const QString& rightID, const QString& refusal, const QString& title, const QString& employeeID = QString());

// The employee's rights text as stored; no row or a null column gives "". Errors reach the caller.
QString ReadUserRightsText(Connection& c, const QString& employeeID);

// Whether a rights text holds the right: the text is split at "|", whatever stands before the
// first "|" is skipped, and whole elements are compared, each trimmed, case-sensitively.
bool RightsTextHolds(const QString& rightsText, const QString& rightID);
