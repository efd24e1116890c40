#include "routes/vlfs.h"

#include "routes/fs.h"

#include <QLocale>
#include <cmath>

namespace {

// The largest address each memory can hold without cutting bits off: 15
// bits in an entry, address × 10 + state in a 16-bit LNCV.
constexpr long long VL1AdresseGrenze = 0x7FFF;
constexpr long long VL2AdresseGrenze = (65535 - 1) / 10;

VLZeile unuebertragbar() {
    VLZeile z;
    z.art = VLZeile::Unuebertragbar;
    return z;
}

VLZeile schaltZeile(const FSBefehl& b, long long grenze) {
    // An address of 0 (the state word at the first character, no digits)
    // names no accessory, and a VL2 value of 0 would end the route.
    if (b.adresse < 1 || b.adresse > grenze) return unuebertragbar();
    VLZeile z;
    z.art = VLZeile::Wert;
    z.adr = int32_t(b.adresse);
    z.stat = b.zustand;
    z.wert = z.adr * 10 + z.stat;
    return z;
}

} // namespace

VLZeile VL1FSZeile(const QString& zeile) {
    const FSBefehl b = FS_Befehl_lesen(zeile);
    switch (b.art) {
    case FSBefehl::Leer:
        return {};
    case FSBefehl::Schalten:
        return schaltZeile(b, VL1AdresseGrenze);
    default:
        return unuebertragbar(); // pauses run only in the second generation
    }
}

VLZeile VL2FSZeile(const QString& zeile) {
    const FSBefehl b = FS_Befehl_lesen(zeile);
    switch (b.art) {
    case FSBefehl::Leer:
        return {};
    case FSBefehl::Schalten:
        return schaltZeile(b, VL2AdresseGrenze);
    case FSBefehl::Pause: {
        // The seconds must be a number, not merely begin with one.
        bool ok = false;
        const double s = QLocale::c().toDouble(zeile.mid(1).trimmed(), &ok);
        if (!ok || !(s > 0 && s < FSPauseMax + 1)) return unuebertragbar();
        VLZeile z;
        z.art = VLZeile::Wert;
        z.pause = true;
        z.wert = int32_t(std::nearbyint(s * 20 + 5));
        return z;
    }
    default:
        return unuebertragbar();
    }
}

int32_t VL2FSAusloeser(int16_t ausloesen) {
    const int32_t v = (ausloesen & 0xFFFF) + VL2AusloeserVersatz;
    return v > 0xFFFF ? -1 : v;
}
