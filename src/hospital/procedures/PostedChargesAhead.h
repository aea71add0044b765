#pragma once

class Connection;
class QString;

// The first statement of the list of an admission's charges (STATION..List_All_CLCharges) sent to
// the server ahead of the list's call (Connection::sendAhead): a window handed the admission asks
// it before it makes itself ready, and its list takes the answer the server read meanwhile.
void SendPostedChargesAhead(Connection& c, const QString& idNum);
