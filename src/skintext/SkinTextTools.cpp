#include "skintext/SkinTextTools.h"
#include "platform/Strings.h"

#include "document/SkinTextFile.h"
#include "language/Language.h"
#include "skin/Module1.h"
#include "skin/TagExtent.h"

#include <cmath>

namespace {

using Strings::CI;

qsizetype count(const QString& text, const QString& what)
{
    return text.count(what, CI);
}

// A host is the maker's when it is the given host or one of its sub-domains.
bool onHost(const QString& host, const QString& allowed)
{
    if (allowed.isEmpty())
        return false;
    return host.compare(allowed, CI) == 0 || host.endsWith(QLatin1Char('.') + allowed, CI);
}

QString withoutWww(const QString& host)
{
    return host.startsWith(QLatin1String("www."), CI) ? host.mid(4) : host;
}

// A comment may not hold "--" nor end with "-". Inside the comment the toggle puts around a
// text, a "~" follows every "-" that a "-", a "~" or the end follows; taking the comment off
// takes exactly those out again, so comments in a commented selection come back byte for byte.
QString escapedDashes(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8 + 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        out += text.at(i);
        if (text.at(i) != QLatin1Char('-'))
            continue;
        if (i + 1 == text.size() || text.at(i + 1) == QLatin1Char('-') || text.at(i + 1) == QLatin1Char('~'))
            out += QLatin1Char('~');
    }
    return out;
}

QString unescapedDashes(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        out += text.at(i);
        if (text.at(i) != QLatin1Char('-') || i + 1 >= text.size() || text.at(i + 1) != QLatin1Char('~'))
            continue;
        if (i + 2 == text.size() || text.at(i + 2) == QLatin1Char('-') || text.at(i + 2) == QLatin1Char('~'))
            ++i;
    }
    return out;
}

// The start tags of elements named name, letter case ignored: "<name" followed by a blank, a
// "/" or a ">", so "<browserinfo" is no browser.
qsizetype elementCount(const QString& text, QLatin1String name)
{
    qsizetype n = 0;
    const QString opener = QLatin1Char('<') + name;
    for (qsizetype at = text.indexOf(opener, 0, CI); at >= 0; at = text.indexOf(opener, at + 1, CI)) {
        const qsizetype end = at + opener.size();
        if (end == text.size() || text.at(end).isSpace() || text.at(end) == QLatin1Char('/') ||
            text.at(end) == QLatin1Char('>'))
            ++n;
    }
    return n;
}

// Whether the text, blanks aside, is one comment: "<!--" first and the first "-->" at its end.
bool isOneComment(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.size() >= 7 && trimmed.startsWith(QLatin1String("<!--")) &&
           trimmed.indexOf(QLatin1String("-->"), 4) == trimmed.size() - 3;
}

// The comment's markers (and the marks put into it when it was switched on) taken out; the
// blanks around it stay.
QString uncommented(const QString& text)
{
    const qsizetype open = text.indexOf(QLatin1String("<!--"));
    const qsizetype close = text.lastIndexOf(QLatin1String("-->"));
    return text.left(open) + unescapedDashes(text.mid(open + 4, close - open - 4)) + text.mid(close + 3);
}

} // namespace

namespace SkinTextTools {

QString ToggleComment(const QString& text)
{
    if (isOneComment(text))
        return uncommented(text);
    // Lines that are each one comment (blank lines between them aside) are switched off line by
    // line, as a Toggle Comment does, rather than put into a comment of their own.
    if (text.contains(QLatin1Char('\n'))) {
        QStringList lines = text.split(QLatin1Char('\n'));
        bool eachOne = true;
        for (const QString& line : std::as_const(lines))
            eachOne = eachOne && (line.trimmed().isEmpty() || isOneComment(line));
        if (eachOne) {
            for (QString& line : lines)
                if (!line.trimmed().isEmpty())
                    line = uncommented(line);
            return lines.join(QLatin1Char('\n'));
        }
    }
    // A selection of whole lines ends with its last line end: the comment closes before it, so
    // the next line keeps its own start.
    qsizetype body = text.size();
    if (text.endsWith(QLatin1String("\r\n")))
        body -= 2;
    else if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        body -= 1;
    return QStringLiteral("<!--") + escapedDashes(text.left(body)) + QStringLiteral("-->") + text.mid(body);
}

QString StatisticsReport(const StatisticsInput& input)
{
    static const std::pair<const char*, const char*> rows[] = {
        {"browser", " Browser"},
        {"button", " Button"},
        {"dropzone", " Dropzone"},
        {"grabzone", " Grabzone"},
        {"logo", " Logo"},
        {"multibutton", " Multibutton"},
        {"pannel", " Pannel"},
        {"panel", " Panel"},
        {"rhythm", " Rhythm"},
        {"scratch", " Scratch"},
        {"scratchwave", " Scratchwave"},
        {"slider", " Slider"},
        {"songpos", " Songpos"},
        {"textzone", " Textzone"},
        {"video", " Video"},
        {"visual", " Visual"},
    };
    // What is commented out is not part of the skin.
    const QString text = TagExtent::BlankComments(input.text);
    const QString& rc = Module1::RC;
    const QString width = Language::Lng(QStringLiteral("Width"));
    const QString height = Language::Lng(QStringLiteral("Height"));
    QString report;
    report += QStringLiteral("Skin ") + width + QStringLiteral(", ") + height + QStringLiteral(" : ") +
              QString::number(input.skinWidth) + QLatin1Char('x') + QString::number(input.skinHeight) + rc;
    report += Language::Lng(QStringLiteral("Picture")) + QLatin1Char(' ') + width + QStringLiteral(", ") +
              height + QStringLiteral(" : ") + QString::number(input.pictureWidth) + QLatin1Char('x') +
              QString::number(input.pictureHeight) + rc;
    report += QString::number(input.lineCount) + QStringLiteral(" lines in XML") + rc;
    report += rc;
    for (const auto& [sought, label] : rows)
        report += QLatin1Char('-') + QString::number(elementCount(text, QLatin1String(sought))) +
                  QLatin1String(label) + rc;
    report += rc;
    report += QLatin1Char('-') + QString::number(count(text, QStringLiteral("os=\"mac"))) +
              QStringLiteral(" Mac OS elements") + rc;
    report += QLatin1Char('-') + QString::number(count(text, QStringLiteral("os=\"pc"))) +
              QStringLiteral(" PC elements") + rc;
    if (input.project) {
        const qint64 seconds = input.totalSeconds + input.openDate.secsTo(input.now);
        const qint64 hours = static_cast<qint64>(std::floor(seconds / 3600.0));
        const qint64 minutes = static_cast<qint64>(std::floor((seconds % 3600) / 60.0));
        report += QStringLiteral("Project work time: ") + QString::number(hours) + QStringLiteral("h ") +
                  QString::number(minutes) + QStringLiteral("m ") + QString::number(seconds % 60) +
                  QLatin1Char('s');
    }
    return report;
}

QUrl TutorialListUrl(const QString& server)
{
    QUrl url(server);
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), CI) != 0 || url.host().isEmpty())
        return QUrl();
    url.setPath(QStringLiteral("/Vexlor/videotutorial.txt"));
    return url;
}

QString DefaultTutorialAddress()
{
    return QStringLiteral("https://www.youtube.com/watch?v=vexlor-tutorial");
}

QString TutorialAddress(const QString& reply, const QString& language, const QString& server)
{
    if (reply.isEmpty() || reply.contains(QLatin1String("302 Found"), CI))
        return DefaultTutorialAddress();
    const QString makerHost = withoutWww(QUrl(server).host());
    const QString tutorialHost = withoutWww(QUrl(DefaultTutorialAddress()).host());
    for (const QString& line : SkinTextFile::Lines(reply)) {
        const QStringList fields = line.split(QLatin1Char('*'));
        const QString name = fields.at(0);
        const QString address = fields.size() > 1 ? fields.at(1) : QString();
        if (name.compare(language, CI) != 0 || !address.contains(QLatin1String("http"), CI))
            continue;
        // The list comes over the network: only a web page on the maker's hosts is opened.
        const QUrl url(address, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http")) &&
            (onHost(url.host(), makerHost) || onHost(url.host(), tutorialHost)))
            return address;
    }
    return DefaultTutorialAddress();
}

} // namespace SkinTextTools
