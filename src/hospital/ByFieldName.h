#pragma once
// The first member of a posting's struct, so that the struct is filled by field name only:
// `S{.idNum = id, .amount = a}` leaves it as it is, `S{id, a}` finds no conversion to it and does
// not compile. Two fields of one type sent in each other's place cannot be written by position.
struct ByFieldName {
    constexpr ByFieldName() = default; // declared, so the tag itself is no aggregate to elide
};
