/*
 * Builds a repeatable skin text as input for the editor benchmarks. The lines are collected in a
 * list, first a fixed header, then numbered panel groups up to a line target, then the closing
 * tag, and are joined once before the copies are appended. Nothing in it is random, so the same
 * argument gives the same text on every call and timings stay comparable. Each copy is a whole
 * document with its own XML declaration and root element, so a text with several copies is not one
 * well-formed XML document.
 */
#pragma once

#include <QString>
#include <QStringList>

// A skin written the way published skins are: a header comment over several lines, tab
// indents, CR LF line ends, blank lines between the groups, decks of panels with buttons,
// sliders, text zones and visuals carrying their state pictures, colours and bare "&" in
// values, about 4,800 lines; the whole text repeated `times` times.
inline QString publishedSkin(int times)
{
    QStringList lines;
    lines << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") << QStringLiteral("<!--")
          << QStringLiteral("\tNight Club Pro skin for two decks")
          << QStringLiteral("\tdesigned by DJ Example & friends, 2024")
          << QStringLiteral("\tfree to use, do not sell") << QStringLiteral("-->")
          << QStringLiteral("<skin name=\"Night Club Pro\" version=\"8\" width=\"1920\" height=\"1080\" "
                            "nbdecks=\"2\" author=\"DJ Example\">")
          << QStringLiteral("\t<copyright>Night Club Pro & co</copyright>") << QString();
    int n = 0;
    // The size is tested only between groups, so no group is cut short and the list ends slightly
    // past the target. The header gives 9 entries and each group 34: 140 groups reach 4,769, the
    // 141st brings 4,803, and the two closing entries make 4,805.
    while (lines.size() < 4'800) {
        const int deck = n % 2 + 1;
        // The remainder keeps x between 20 and 1819, and y below between 40 and 1039. Group 50
        // gives 1850 % 1800 = 50, so its x is 70.
        const int x = 20 + (n * 37) % 1800;
        const int y = 40 + (n * 23) % 1000;
        // Each arg call fills every place of the lowest-numbered marker left, so one deck argument
        // serves all the repeated markers of the button line.
        lines << QStringLiteral("\t<!-- deck %1 : group %2 -->").arg(deck).arg(n)
              << QStringLiteral("\t<panel name=\"deck%1_group%2\" visible=\"yes\">").arg(deck).arg(n)
              << QStringLiteral("\t\t<button action=\"deck %1 play_pause\" deck=\"%1\" rightclick=\"deck %1 "
                                "cue_stop\" shape=\"round\">")
                     .arg(deck)
              << QStringLiteral("\t\t\t<tooltip>Play & pause</tooltip>")
              << QStringLiteral("\t\t\t<pos x=\"%1\" y=\"%2\"/>").arg(x).arg(y)
              << QStringLiteral("\t\t\t<size width=\"64\" height=\"32\"/>")
              << QStringLiteral("\t\t\t<up x=\"%1\" y=\"1200\"/>").arg(x)
              << QStringLiteral("\t\t\t<over x=\"%1\" y=\"1240\"/>").arg(x)
              << QStringLiteral("\t\t\t<down x=\"%1\" y=\"1280\"/>").arg(x)
              << QStringLiteral("\t\t\t<selected x=\"%1\" y=\"1320\"/>").arg(x)
              << QStringLiteral("\t\t</button>")
              << QStringLiteral("\t\t<slider action=\"deck %1 pitch_slider\" orientation=\"vertical\" "
                                "reverse=\"yes\">")
                     .arg(deck)
              << QStringLiteral("\t\t\t<pos x=\"%1\" y=\"%2+40\"/>").arg(x + 70).arg(y)
              << QStringLiteral("\t\t\t<size width=\"24\" height=\"180\"/>")
              << QStringLiteral(
                     "\t\t\t<fader><pos x=\"0\" y=\"0\"/><size width=\"24\" height=\"16\"/></fader>")
              << QStringLiteral("\t\t\t<up x=\"%1\" y=\"1400\"/>").arg(x) << QStringLiteral("\t\t</slider>")
              << QStringLiteral("\t\t<textzone action=\"deck %1 get_title\" scroll=\"yes\">").arg(deck)
              << QStringLiteral("\t\t\t<pos x=\"%1\" y=\"%2\"/>").arg(x).arg(y + 200)
              << QStringLiteral("\t\t\t<size width=\"300\" height=\"20\"/>")
              << QStringLiteral("\t\t\t<text color=\"#FF8000\" colorloaded=\"#FFFFFF\" font=\"Arial Black\" "
                                "size=\"14\" align=\"left\" format=\"`get_title` - `get_artist`\"/>")
              << QStringLiteral("\t\t</textzone>")
              << QStringLiteral("\t\t<visual source=\"deck %1 get_vu_meter\" type=\"linear\">").arg(deck)
              << QStringLiteral("\t\t\t<pos x=\"%1\" y=\"%2\"/>").arg(x + 100).arg(y)
              << QStringLiteral("\t\t\t<size width=\"8\" height=\"120\"/>")
              << QStringLiteral("\t\t\t<on x=\"1800\" y=\"1200\"/>")
              << QStringLiteral("\t\t\t<off x=\"1810\" y=\"1200\" color=\"#202020\"/>")
              << QStringLiteral("\t\t</visual>") << QStringLiteral("\t\t<!--")
              << QStringLiteral("\t\t\tspare loop buttons, kept for later")
              << QStringLiteral("\t\t\t<button action=\"loop 4\"><pos x=\"%1\" y=\"%2\"/></button>")
                     .arg(x)
                     .arg(y)
              << QStringLiteral("\t\t-->") << QStringLiteral("\t</panel>") << QString();
        ++n;
    }
    // The empty last entry makes the join end with a line break, so the next copy starts on its
    // own line.
    lines << QStringLiteral("</skin>") << QString();
    const QString once = lines.join(QStringLiteral("\r\n"));
    QString text;
    // Reserving the full length spares the loop repeated reallocation.
    text.reserve(once.size() * times);
    for (int i = 0; i < times; ++i)
        text += once;
    return text;
}
