#pragma once

#include <QString>
#include <QStringList>

// Plausibility check of a skin text: deck counts, angle brackets that belong to no tag, quotes
// that are never closed, start tags that are never closed or closed by another name, and
// elements or text before the root element or after its end.
// Tags are read whole, so a start tag whose attributes continue over several lines is one
// tag; comments, CDATA sections, declarations and a bare "&" (which skins use freely) give
// no finding.
namespace XMLErrors {

// Messages of the last check, in the order found; each ends with "on line " and a 1-based number.
extern QStringList Error;

// Checks the text and returns its findings: all findings about brackets, quotes and deck
// counts first, in line order, then those about close tags. Shows nothing.
QStringList Check(const QString& text);

// Checks the text into Error and shows the result: the confirmation when there are no
// findings; otherwise the editor selects the first finding's line and all messages are shown.
void Verify(const QString& text);

} // namespace XMLErrors
