/*
 * Routes each question to the installed handler and counts it; without a handler a box answers
 * with its default button, and once the program ends it answers, unshown and uncounted, with the
 * button that gives up.
 */
#include "base/dialoge.h"

#include "base/warten.h"

namespace {
MsgBoxHandler& handler() {
    static MsgBoxHandler h;
    return h;
}
quint64 g_gefragt = 0;
} // namespace

int msgBoxStandardAntwort(int stil) {
    const int knoepfe = stil & 7;
    // Example: vbYesNoCancel | vbDefaultButton2 is 3 + 256, so row 3, column 1, which is vbNo.
    const int standard = (stil & vbDefaultButton3) ? 2 : (stil & vbDefaultButton2) ? 1 : 0;
    static const int reihen[6][3] = {
        {vbOK, vbOK, vbOK},      {vbOK, vbCancel, vbCancel}, {vbAbort, vbRetry, vbIgnore},
        {vbYes, vbNo, vbCancel}, {vbYes, vbNo, vbNo},        {vbRetry, vbCancel, vbCancel},
    };
    // Button codes 6 and 7 fall back to the OK row.
    return reihen[knoepfe <= 5 ? knoepfe : 0][standard];
}

int msgBoxAbbruchAntwort(int stil) {
    static const int antworten[6] = {vbOK, vbCancel, vbAbort, vbCancel, vbNo, vbCancel};
    const int knoepfe = stil & 7;
    return antworten[knoepfe <= 5 ? knoepfe : 0];
}

int MsgBox(const QString& text, int stil, const QString& titel) {
    // Once the program ends nobody is there to answer: the box is not shown,
    // and the unwinding command takes it as cancelled.
    if (Programmende()) return msgBoxAbbruchAntwort(stil);
    // Counted before the handler runs, so the count already includes the box the handler is
    // showing.
    ++g_gefragt;
    if (handler()) return handler()(text, stil, titel);
    return msgBoxStandardAntwort(stil);
}

quint64 MsgBoxGefragt() {
    return g_gefragt;
}

MsgBoxHandler setMsgBoxHandler(MsgBoxHandler h) {
    MsgBoxHandler alt = std::move(handler());
    handler() = std::move(h);
    return alt;
}
