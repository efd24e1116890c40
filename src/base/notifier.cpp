/*
 * Hands out the one Notifier, made on first use and kept while the program runs.
 */
#include "base/notifier.h"

Notifier& Notifier::instance() {
    static Notifier n;
    return n;
}
