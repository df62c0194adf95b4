#pragma once

#include <QList>
#include <QString>
#include <optional>

// The editor's state kept beside a recovery copy ("<copy>.state"): what a project keeps of the
// editor (the first visible row, the bookmarks, the folded lines) as it stood when the copy
// was written, plus the caret, so that a recovered project comes back where the user was. The
// lines are the project file's own notation ("<bookmarks value="2|5" />"); the first names the
// copy it belongs to by the digest of the copy's bytes, so a state left from an older copy is
// known and not applied.
namespace RecoveryStateFile {

struct State
{
    // SHA-1 of the recovery copy's bytes, in lower-case hexadecimal.
    QString copyDigest;
    // The first visible row, as a project saves it.
    int scrollPosition = 0;
    // The caret's offset in the editor's text.
    int caret = 0;
    QList<int> bookmarks;
    QList<int> foldedLines;
};

// The side file of a copy.
QString PathOf(const QString& copyPath);

// The file's text.
QString Write(const State& state);

// The state a file's text holds; nullopt when the text is not such a file (a line it does not
// know, a value that is no whole number from 0 up, a line missing or given twice).
std::optional<State> Read(const QString& text);

} // namespace RecoveryStateFile
