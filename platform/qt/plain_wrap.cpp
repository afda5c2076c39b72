#include "platform/qt/plain_wrap.h"

#include <QFontMetricsF>
#include <QString>
#include <QStringList>
#include <QTextBoundaryFinder>

namespace qtfront {

namespace {

bool isBlank(QChar c) {
    return c == ' ' || c == '\t';
}

// A line's words, each with the blanks after it; blanks before the first word are a word of
// their own.
QStringList words(const QString& line) {
    QStringList out;
    qsizetype start = 0;
    for (qsizetype i = 1; i < line.size(); ++i)
        if (isBlank(line[i - 1]) && !isBlank(line[i])) {
            out << line.mid(start, i - start);
            start = i;
        }
    if (start < line.size()) out << line.mid(start);
    return out;
}

class Measure {
public:
    Measure(const QFontMetricsF& metrics, int width) : metrics_(metrics), width_(width) {}
    // Trailing blanks take no room on a line, and no text is no wider than any line.
    bool fits(const QString& s) const {
        qsizetype end = s.size();
        while (end > 0 && isBlank(s[end - 1])) --end;
        return end == 0 || metrics_.horizontalAdvance(s.left(end)) <= width_;
    }

    // Where a run too long for a line is cut: after the last slash that leaves a piece that fits,
    // else after the last character that does, one at least.
    qsizetype cut(const QString& run) const {
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, run);
        qsizetype fitting = characters.toNextBoundary();
        qsizetype afterSlash = 0;
        for (qsizetype at = characters.toNextBoundary(); at > 0 && fits(run.left(at));
             at = characters.toNextBoundary()) {
            fitting = at;
            if (run[at - 1] == '/') afterSlash = at;
        }
        return afterSlash > 0 ? afterSlash : fitting;
    }

private:
    const QFontMetricsF& metrics_;
    int width_;
};

QString wrappedLine(const QString& line, const Measure& measure) {
    QStringList lines;
    QString current;
    for (QString word : words(line)) {
        if (measure.fits(current + word)) {
            current += word;
            continue;
        }
        if (!current.isEmpty()) lines << current;
        while (!measure.fits(word)) {
            const qsizetype at = measure.cut(word);
            lines << word.left(at);
            word.remove(0, at);
        }
        current = word;
    }
    lines << current;
    return lines.join('\n');
}

} // namespace

QString wrappedAsPlainText(const QString& text, const QFontMetricsF& metrics, int width) {
    const Measure measure(metrics, width);
    QStringList lines = text.split('\n');
    for (QString& line : lines) line = wrappedLine(line, measure);
    return lines.join('\n');
}

} // namespace qtfront
