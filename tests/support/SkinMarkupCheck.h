#pragma once

#include "element/SkinMarkup.h"

#include <QString>

// What the markup reader promises for any text, checked markup by markup; an empty result when
// every promise holds, else what broke. Shared by the reader's tests and its fuzz target.
namespace SkinMarkupCheck {

inline QString Check(const QString& text)
{
    const SkinMarkup reader(text);
    // The text with its comments blanked reads alike but for them: the same closed markups where
    // they were, only blanks where the comments and sections were, no other character changed.
    // (A markup left unclosed before a comment may read on once the comment is blanked.)
    const QString blanked = reader.blankedComments();
    if (blanked.size() != text.size())
        return QStringLiteral("a text with its comments blanked of another length");
    const SkinMarkup blankedReader(blanked);
    qsizetype pos = 0;
    for (std::optional<SkinMarkup::Markup> m = reader.next(0); m; m = reader.next(m->end)) {
        using Kind = SkinMarkup::Kind;
        const QString at = QStringLiteral(" (markup at %1)").arg(m->start);
        if (m->start < pos || m->end <= m->start || m->end > text.size() ||
            text.at(m->start) != QLatin1Char('<'))
            return QStringLiteral("a markup out of order or empty") + at;
        // Nothing between two markups holds a "<".
        if (text.indexOf(QLatin1Char('<'), pos) != m->start)
            return QStringLiteral("a \"<\" passed over") + at;
        if (QStringView(blanked).mid(pos, m->start - pos) != QStringView(text).mid(pos, m->start - pos))
            return QStringLiteral("a text between markups changed once the comments are blanked") + at;
        pos = m->end;
        const bool comment = m->kind == SkinMarkup::Kind::Comment || m->kind == SkinMarkup::Kind::CData;
        for (qsizetype k = m->start; k < m->end; ++k)
            if (blanked.at(k) !=
                (comment && text.at(k) != QLatin1Char('\n') && text.at(k) != QLatin1Char('\r')
                     ? QChar(QLatin1Char(' '))
                     : text.at(k)))
                return QStringLiteral("a comment not blanked or other markup changed") + at;
        if (!comment && m->closed) {
            const SkinMarkup::Markup kept = blankedReader.at(m->start);
            if (kept.end != m->end || kept.kind != m->kind || !kept.closed)
                return QStringLiteral("a closed markup read otherwise once the comments are blanked") + at;
        }
        // The same markup is read from a text that ends where it ends.
        const QString cut = QString::fromRawData(text.constData(), m->end);
        const SkinMarkup::Markup again = SkinMarkup(cut).at(m->start);
        if (m->closed && (again.end != m->end || again.kind != m->kind || again.closed != m->closed ||
                          again.attributes.size() != m->attributes.size()))
            return QStringLiteral("a closed markup read otherwise once the text ends after it") + at;
        if (!m->isTag())
            continue;
        if (m->nameStart <= m->start || m->nameEnd < m->nameStart || m->nameEnd > m->end ||
            (m->kind != Kind::EndTag && m->nameEnd == m->nameStart))
            return QStringLiteral("a tag's name outside its tag") + at;
        if (m->closed) {
            if (text.at(m->end - 1) != QLatin1Char('>') || m->closeAt < m->nameEnd)
                return QStringLiteral("a closed tag that ends on no \">\"") + at;
            if ((m->kind == Kind::EmptyTag) != (text.mid(m->closeAt, 2) == QLatin1String("/>")))
                return QStringLiteral("a tag that closes itself without \"/>\"") + at;
        } else if (m->end != text.size() && text.at(m->end) != QLatin1Char('<')) {
            return QStringLiteral("an unclosed tag that stops before no \"<\"") + at;
        }
        qsizetype after = m->nameEnd;
        for (const SkinMarkup::Attribute& attribute : m->attributes) {
            if (attribute.start < after || attribute.nameEnd <= attribute.start ||
                attribute.end < attribute.nameEnd || attribute.end > m->end)
                return QStringLiteral("an attribute out of its tag or order") + at;
            if (attribute.valueStart >= 0) {
                if (attribute.valueStart < attribute.nameEnd || attribute.valueEnd < attribute.valueStart ||
                    attribute.valueEnd > attribute.end)
                    return QStringLiteral("a value outside its attribute") + at;
                if (!attribute.quote.isNull() && (text.at(attribute.valueStart - 1) != attribute.quote ||
                                                  text.at(attribute.valueEnd) != attribute.quote ||
                                                  reader.raw(attribute).contains(attribute.quote)))
                    return QStringLiteral("a quoted value not between its quotes") + at;
            }
            // Outside the quoted values, a tag holds no "<".
            if (text.mid(after, attribute.start - after).contains(QLatin1Char('<')))
                return QStringLiteral("a \"<\" inside a tag") + at;
            after = attribute.end;
        }
        if (text.mid(after, m->end - after).contains(QLatin1Char('<')))
            return QStringLiteral("a \"<\" inside a tag") + at;
    }
    if (text.indexOf(QLatin1Char('<'), pos) >= 0)
        return QStringLiteral("a \"<\" after the last markup");
    if (QStringView(blanked).mid(pos) != QStringView(text).mid(pos))
        return QStringLiteral("the text after the last markup read otherwise once the comments are blanked");
    return QString();
}

} // namespace SkinMarkupCheck
