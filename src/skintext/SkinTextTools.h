#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

// The small tools on a skin text, as pure functions: the comment toggle, the statistics report
// and the reading of the video-tutorial list.
namespace SkinTextTools {

// The text with its comment switched off when, trimmed, it is one comment (its markers and the
// marks put into it when it was switched on are taken out, the blanks around it stay), or
// switched on around it otherwise: "<!--" before and "-->" after (before its final line end, if
// it ends with one), with every "--" inside the
// text (comments it holds) broken by a "~", so the result is one comment and switching it off
// again gives back the text byte for byte. Several lines that are each one comment (blank lines
// aside) are switched off each on its own.
QString ToggleComment(const QString& text);

// What the statistics report is made of.
struct StatisticsInput
{
    QString text;
    int lineCount = 0;
    int skinWidth = 0;
    int skinHeight = 0;
    int pictureWidth = 0;
    int pictureHeight = 0;
    // Only a project has a work time: the seconds stored in it and the time it was opened.
    bool project = false;
    qint64 totalSeconds = 0;
    QDateTime openDate;
    QDateTime now;
};

// The report's 23 lines, each ended by the program's line end, then a project's work time.
QString StatisticsReport(const StatisticsInput& input);

// The tutorial list's address on the maker's server; invalid when the server is no https
// address.
QUrl TutorialListUrl(const QString& server);
// The tutorial opened when the list gives no usable answer.
QString DefaultTutorialAddress();
// The address for a language from the list's reply, or the default address when the reply is
// empty, is a redirection, or has no usable line for the language. An address is used only
// when it is a valid http or https address on the maker's server or the tutorial site.
QString TutorialAddress(const QString& reply, const QString& language, const QString& server);

} // namespace SkinTextTools
