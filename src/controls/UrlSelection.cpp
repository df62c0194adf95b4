/*
 * Parses the address strictly: a malformed one becomes an invalid QUrl.
 */
#include "controls/UrlSelection.h"

#include "skin/LinkOpening.h"

#include <QUrl>

bool UrlSelection::Show(QWidget* parent) const
{
    return LinkOpening::open(QUrl(UrlText, QUrl::StrictMode), parent);
}
