#pragma once
// A routine of the hospital's that the program calls by its C++ name: the compiler checks its
// arguments, and its statements are told as sent from its caller, as a call by name tells them.
// The procedure registry keeps the same routine by its house name for what calls it by name
// (report definitions, pickers), unpacking the positional arguments into this one.
//   header:  namespace StationDb { extern const Routine<const QString&> sp_X; }
//   source:  const Routine<const QString&> StationDb::sp_X{&run};
//            CATHLAB_PROCEDURE("STATION..sp_X", [](Connection& c, const ProcedureArgs& a) { return StationDb::sp_X.run(c, a.text(0)); });
//   caller:  StationDb::sp_X(conn, idNum);
#include "platform/db/Connection.h"

#include <source_location>
#include <utility>

template <class... Args>
struct Routine {
    Recordset (*run)(Connection&, Args...);

    Recordset operator()(Connection& c, Args... args, std::source_location from = std::source_location::current()) const
    {
        const Connection::RoutineCall call(c, from);
        return run(c, std::forward<Args>(args)...);
    }
};
