/*
 * Gives the profile grid its shape and moves members in and out of it. The blank data row made at
 * set-up is a placeholder: placing a member fills it first, and reading the grid skips it, so an
 * empty grid gives an empty list.
 */
#include "shared/orders/ProfileGrid.h"

#include "platform/ui/FlexGrid.h"

void SetUpProfileGrid(FlexGrid& grid)
{
    grid.setRows(2);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setFormatString(QStringLiteral(
        " |<ExamID|<ExamName                         |<ProfileID|<ProfileName                      "));
    const int widths[] = {1, 700, 2000, 700, 2000};
    for (int c = 0; c < 5; ++c) grid.setColWidth(c, widths[c]);
}

QList<ProfileMember> ProfileMembers(const FlexGrid& grid)
{
    QList<ProfileMember> out;
    for (int r = 1; r < grid.Rows(); ++r) {
        if (grid.TextMatrix(r, ProfileRow::ExamID).isEmpty()) continue;
        out << ProfileMember{grid.TextMatrix(r, ProfileRow::ExamID), grid.TextMatrix(r, ProfileRow::ExamName),
                             grid.TextMatrix(r, ProfileRow::ProfileID), grid.TextMatrix(r, ProfileRow::ProfileName)};
    }
    return out;
}

void PlaceProfileMember(FlexGrid& grid, const ProfileMember& member)
{
    int row = 1;
    // Row 1 must exist before this call. From the 2 rows of a new grid, the second member raises
    // the count to 3 and lands in row 2.
    if (!grid.TextMatrix(1, ProfileRow::ExamID).isEmpty()) {
        grid.setRows(grid.Rows() + 1);
        row = grid.Rows() - 1;
    }
    grid.setTextMatrix(row, ProfileRow::ExamID, member.examID);
    grid.setTextMatrix(row, ProfileRow::ExamName, member.examName);
    grid.setTextMatrix(row, ProfileRow::ProfileID, member.profileID);
    grid.setTextMatrix(row, ProfileRow::ProfileName, member.profileName);
}
