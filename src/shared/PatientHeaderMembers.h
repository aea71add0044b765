#pragma once
// The boxes of the entry windows' patient header under the names the windows use: a window that
// shows a PatientHeader takes them from it in one assignment.
class QLabel;
class QLineEdit;

struct PatientHeaderMembers {
    QLineEdit *txtPatient = nullptr, *txtDoctor1 = nullptr, *txtDoctor2 = nullptr, *txtDoctor3 = nullptr, *txtID = nullptr,
              *txtPno = nullptr, *txtDateAdmitted = nullptr, *txtDateDischarged = nullptr, *txtDob = nullptr,
              *txtRoom = nullptr, *txtAge = nullptr, *txtSex = nullptr, *txtBloodType = nullptr, *txtStatus = nullptr,
              *txtAdiet = nullptr, *txtDiagnosis = nullptr;
    QLabel* lblDeptCode = nullptr; // under the first caption
};
