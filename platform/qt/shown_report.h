// Start-up measurement: with QV_REPORT_SHOWN set, the first paint of a window prints
// "shown <ms since process start> rss <kB>" to stderr, once per process.
#pragma once

namespace qtfront {

void reportShownOnce();

} // namespace qtfront
