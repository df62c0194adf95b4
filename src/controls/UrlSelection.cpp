#include "controls/UrlSelection.h"

#include "platform/Host.h"

#include <QUrl>

bool UrlSelection::Show() const
{
    return Host::instance().openUrl(QUrl(UrlText, QUrl::StrictMode));
}
