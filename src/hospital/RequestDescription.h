#pragma once
// The name a request to a department goes by in the lists: the description the requesting station
// wrote, else the department's catalogue name of its item, else the item code. The request is F;
// the expression needs the catalogue join.
namespace RequestDescription {
inline constexpr const char* kName = "COALESCE(NULLIF(F.Description, ''), O.OtherRevenue, F.ItemID)";
inline constexpr const char* kCatalogueJoin =
    "LEFT JOIN BUILD_FILE..TBCOOTHERREVENUE O ON O.OtherSectionID = F.RevenueID AND O.OtherRevenueID = F.ItemID ";
} // namespace RequestDescription
