// Text wrapped as plain text is: at blanks, and a run without blanks that is too long for a line
// on lines of its own, broken after its slashes where it has them, anywhere else. Qt's own wrap
// also breaks a run that would fit a line, after a slash ("hall/" above "R240305-1407-09.csv").
#pragma once

class QFontMetricsF;
class QString;

namespace qtfront {

// `text` with a line break wherever a line of it would be wider than `width` as `metrics`
// measure it; the blanks stay at the ends of the lines they close, so nothing is lost.
QString wrappedAsPlainText(const QString& text, const QFontMetricsF& metrics, int width);

} // namespace qtfront
