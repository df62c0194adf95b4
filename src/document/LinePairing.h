#pragma once

#include <QList>
#include <QStringView>

// The lines of a text paired with those of an earlier version of it, as a text comparison pairs
// them: the lines kept whole wherever lines were added or removed around them, and a changed
// line with the line that stood in its place. Lines are compared by their digests, so a version
// can be kept as its digests alone.
namespace LinePairing {

// A line's digest; the line without its line end.
size_t Digest(QStringView line);
// The digests of a text's lines, split as TextFile::SplitLineViews splits it.
QList<size_t> Digests(QStringView text);
// For each new line, the old line it continues: the same line kept (found by its digest), or the
// line that stood in its place when it was changed; -1 for a line added. The lines kept whole
// are found as a text comparison finds them: the common lines at both ends, then the lines that
// stand once in the old and once in the new text, in order, as anchors, and the same again
// between the anchors; a small stretch without anchors is compared line by line.
QList<qsizetype> Continued(const QList<size_t>& olds, const QList<size_t>& news);

} // namespace LinePairing
