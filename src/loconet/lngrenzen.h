#pragma once
// Time limits and try counts of the LocoNet link, in one place. The values
// in force live in LnGrenzen; tests shorten the waits there so that paths
// which end by a time limit run in a fraction of a second.

struct LnGrenzwerte {
    int sendeGrenzeMs = 5000;     // a message or a text command must be out by then
    int zentraleAntwortMs = 5000; // the command station's "]" must have come by then
    int breakMs = 1000;           // break that wakes the command station
    int nachBreakMs = 300;        // pause after the break
    int nachAntwortMs = 300;      // pause after the command station's first answer
    int progOnWarteMs = 200;      // wait for the answer to a session start, per try
    int progOnVersuche = 5;       // tries of a session start
    int lncvWarteMs = 500;        // wait for the answer to a read or write, per try
    int lncvVersuche = 10;        // tries of a read or a write
    int vlWarteMs = 500;          // wait for the command station's route answer, per try
    int vlVersuche = 10;          // tries of a route memory exchange
    int magWarteMs = 500;         // wait for the answer to a switch-state query, per try
    int magVersuche = 10;         // tries of a switch-state query
    int magPauseMs = 300;         // between the "on" and the "off" message of a switch request
    int pollMs = 150;             // interval of the receive poll timer
};

inline constexpr LnGrenzwerte LnStandardGrenzwerte{};

extern LnGrenzwerte LnGrenzen;
