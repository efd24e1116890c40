/*
 * Defines the three trace categories, each showing only warnings and above by default.
 */
#include "base/logging.h"

Q_LOGGING_CATEGORY(lcBus, "vestrum.bus", QtWarningMsg)
Q_LOGGING_CATEGORY(lcDateien, "vestrum.dateien", QtWarningMsg)
Q_LOGGING_CATEGORY(lcStart, "vestrum.start", QtWarningMsg)
