#pragma once

#include <QString>
#include <QStringList>

// Line-based plausibility check of a skin text: deck counts, unbalanced angle brackets and
// quotes, and start tags that are never closed.
namespace XMLErrors {

// Messages of the last check, in the order found; each ends with "on line " and a 1-based number.
extern QStringList Error;

// Checks the text and returns its findings: all line findings first, then tag findings.
// Shows nothing.
QStringList Check(const QString& text);

// Checks the text into Error and shows the result: the confirmation when there are no
// findings; otherwise the editor selects the first finding's line and all messages are shown.
void Verify(const QString& text);

} // namespace XMLErrors
