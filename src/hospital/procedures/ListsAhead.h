#pragma once

class Connection;
class QString;

// The statements of a list that a window reads once it is ready, sent to the server ahead of the
// list's call (Connection::sendAhead): the window asks them before it makes itself ready, and the
// list takes the answers the server read meanwhile. Each sends them in the order its list reads
// them.

// The list of an admission's charges (STATION..List_All_CLCharges: its lines, the stock card, the
// records paired with the lines).
void SendPostedChargesAhead(Connection& c, const QString& idNum);
// The workspace's list of an admission's assessments (STATION..sp_Nurse_Clinical_AssessmentStatus
// called with the admission alone).
void SendAssessmentStatusAhead(Connection& c, const QString& idNum);
