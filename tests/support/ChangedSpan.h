#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <limits>

// Which part of a text an edit changed, told from the text before the edit and the text after it:
// the characters (or lines) both start with, then those both end with behind them. The two never
// overlap, so what stood in the text before between them gave way to what stands in the text after
// between them: "aaa" to "aa" keeps a start of 2 and an end of 0, and lost the last "a".
class ChangedSpan
{
public:
    static ChangedSpan Between(QStringView before, QStringView after);
    // The common start taken no further than startAtMost: where a run of equal characters lets the
    // edit stand at several places, the place where it is known to have begun.
    static ChangedSpan Between(QStringView before, QStringView after, qsizetype startAtMost);
    static ChangedSpan Between(const QStringList& before, const QStringList& after);

    // The characters two texts start (end) with alike, each counted on its own: where a run of
    // equal characters lets an edit stand at several places the two overlap ("aaa" and "aa" start
    // with 2 and end with 2), and text put in (or taken out) could stand at any place from the
    // shorter text's size less the common end up to the common start.
    static qsizetype CommonStart(QStringView a, QStringView b);
    static qsizetype CommonEnd(QStringView a, QStringView b);

    // Where the changed part of a text of that size ends: its size less the common end.
    qsizetype end(qsizetype size) const { return size - tail; }
    qsizetype end(QStringView text) const { return end(text.size()); }
    // What the text (before or after) holds between the common start and the common end.
    QString middle(const QString& text) const { return text.mid(head, text.size() - head - tail); }

    qsizetype head = 0; // characters (lines) both texts start with
    qsizetype tail = 0; // characters (lines) both end with, behind the head

private:
    static constexpr qsizetype kAnyStart = std::numeric_limits<qsizetype>::max();
};
