#pragma once

class Connection;
class QString;

// The statements of the list of an admission's charges (STATION..List_All_CLCharges: its lines, the
// stock card, the records paired with the lines) sent to the server ahead of the list's call
// (Connection::sendAhead): a window handed the admission asks them before it makes itself ready,
// and its list takes the answers the server read meanwhile.
void SendPostedChargesAhead(Connection& c, const QString& idNum);
