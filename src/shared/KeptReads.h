#pragma once
// What the windows would read again and again unchanged while the user works on: the hospital's
// record, the nursing settings and the station's set-up as the charging entry follows them
// (FollowHospitalInfo), the workstation user's rights (HasUserRight), the departments the station
// charges. Each is kept from its reading until
// the main window is activated again or left (the user back from another program, or a dialog or
// message of this one come and gone: the moments the lists read again what another workstation
// changed), the sign-in, or a save of this station's settings or of user rights; then it is read
// again at its next use.
#include <QtGlobal>
#include <utility>

namespace KeptReads {
// The age of what is kept now; a value kept at another age is read again.
quint64 age();
// Everything kept is read again at its next use.
void forget();

template <class T>
struct Kept {
    quint64 at = 0; // never kept
    T value{};
    bool fresh() const { return at == age(); }
    const T& keep(T v)
    {
        value = std::move(v);
        at = age();
        return value;
    }
};
} // namespace KeptReads
