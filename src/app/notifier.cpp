/*
 * Hands out the single Notifier, created on first use as a function-local static.
 */
#include "app/notifier.h"

Notifier& Notifier::instance() {
    static Notifier n;
    return n;
}
